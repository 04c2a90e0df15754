#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The type of a preferences value; the alternatives of PreferenceValue follow this order.
enum class PreferenceType { Int = 0, String = 1 };

using PreferenceValue = std::variant<int32_t, std::string>;

// One key of the preferences store with its value, as listed by PreferencesStore::Entries().
struct PreferenceEntry {
    std::string key;
    PreferenceValue value;

    PreferenceType Type() const { return static_cast<PreferenceType>(value.index()); }
};

// The type tag as stored in the file and shown in messages: "int", "string".
constexpr std::string_view PreferenceTypeName(PreferenceType type) {
    return type == PreferenceType::Int ? "int" : "string";
}

}  // namespace engine
