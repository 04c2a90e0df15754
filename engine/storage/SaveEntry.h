#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The declared type of a save-store value; the alternatives of SaveValue follow this order.
enum class SaveValueType { Int = 0, IntArray = 1, BoolArray = 2 };

using SaveValue = std::variant<int32_t, std::vector<int32_t>, std::vector<bool>>;

// One key of the save store with its value, as listed by SaveStore::Entries().
struct SaveEntry {
    std::string key;
    SaveValue value;

    SaveValueType Type() const { return static_cast<SaveValueType>(value.index()); }
};

// The type tag as stored in the file and shown in messages: "int", "int[]", "bool[]".
constexpr std::string_view SaveValueTypeName(SaveValueType type) {
    switch (type) {
        case SaveValueType::Int:
            return "int";
        case SaveValueType::IntArray:
            return "int[]";
        case SaveValueType::BoolArray:
            return "bool[]";
    }
    return "?";
}

}  // namespace engine
