#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/PreferenceEntry.h"
#include "engine/storage/StoreAccess.h"

namespace engine {

// The small settings store: integers and strings by key in one SQLite file, every change
// committed at once. An absent key reads as the default (a string as the empty string unless
// another default is given); a key holding the other type reads as the default with one line
// in the log, and a copy of the store is kept before such a value is first replaced. A damaged
// file is moved aside when the store opens. Writes return false on failure, reported once per
// run of failures. Main thread only.
class PreferencesStore {
  public:
    explicit PreferencesStore(const std::filesystem::path& file,
                              StoreAccess access = StoreAccess::ReadWrite);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // False when the file could not be opened or created; reads then give their defaults.
    bool IsOpen() const;
    const std::filesystem::path& File() const;

    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    // A Set replaces the key's value and its type.
    bool SetInt(std::string_view key, int32_t value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // True when the key is absent afterwards (an absent key included).
    bool DeleteKey(std::string_view key);

    // Every key with its value, sorted by key. A value that cannot be read is reported and
    // left out.
    std::vector<PreferenceEntry> Entries() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
