#pragma once

#include <optional>
#include <string>

#include "engine/platform/UtcTime.h"

// How the sign-in stores the moment of its last claim: UTC, "yyyyMMddHH:mm:ss" on a 24-hour
// clock, every field zero-padded (2023-05-07 14:03:09 UTC is "2023050714:03:09").
namespace SignInTime {
std::string Format(engine::UtcSeconds moment);
// Nothing for a text that is not exactly in that format or names no real moment.
std::optional<engine::UtcSeconds> Parse(const std::string& text);
// The UTC day of a moment as "yyyyMMdd".
std::string DayText(engine::UtcSeconds moment);
}  // namespace SignInTime
