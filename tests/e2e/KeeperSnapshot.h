#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Reading the keeper out of a driver snapshot.
struct FloorPoint {
    double x = 0, z = 0;
};

inline FloorPoint KeeperPos(const nlohmann::json& state) {
    const nlohmann::json& pos = state["keeper"]["pos"];
    return {pos[0].get<double>(), pos[1].get<double>()};
}

inline double Distance(FloorPoint a, FloorPoint b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The carried commodities by type name, bottom first.
inline std::vector<std::string> Carried(const nlohmann::json& state) {
    return state["keeper"]["commodities"].get<std::vector<std::string>>();
}

inline std::vector<std::string> Sounds(const nlohmann::json& state) {
    return state["sounds"].get<std::vector<std::string>>();
}
