#pragma once

#include <optional>
#include <string_view>

// Where the game's ads come from (the command line's --ads).
enum class AdsMode {
    Sim,     // the simulated network: placeholder ads that fill most loads
    NoFill,  // the simulated network with every load failing
    None,    // no ads at all: no-ads mode, every reward is paid on the tap
};

inline const char* AdsModeName(AdsMode mode) {
    switch (mode) {
        case AdsMode::Sim:
            return "sim";
        case AdsMode::NoFill:
            return "nofill";
        case AdsMode::None:
            return "none";
    }
    return "?";
}

inline std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    for (AdsMode mode : {AdsMode::Sim, AdsMode::NoFill, AdsMode::None})
        if (text == AdsModeName(mode)) return mode;
    return std::nullopt;
}
