#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/storage/SaveEntry.h"
#include "engine/storage/StoreAccess.h"

namespace engine {

// The game's typed save store: 32-bit integers, integer arrays and bool arrays by key, each
// kept with its type in one SQLite file. Every Set is committed at once (or with its Batch).
// A load names the type and a default; an absent key, a value of another type or undecodable
// bytes give the default (the last two with one line in the log, and a copy of the store is
// kept before such a value is first replaced). A damaged file is moved aside when the store
// opens. Writes return false on failure, reported once per run of failures. Main thread only.
class SaveStore {
  public:
    // Makes several writes one transaction. Commit() commits; a Batch destroyed without a
    // successful Commit() rolls its writes back. Batches nest: an inner Commit() folds into the
    // enclosing batch, which alone makes them durable; an inner batch abandoned undoes only its
    // own writes. Batches must end in reverse order of creation.
    class Batch {
      public:
        explicit Batch(SaveStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // False when the batch could not start, a write inside it failed (everything is then
        // rolled back) or the commit failed. Later calls return false.
        bool Commit();

      private:
        SaveStore& store_;
        int depth_ = 0;  // the store's batch depth with this one open; 0 when not active
        uint64_t failuresAtStart_ = 0;
    };

    explicit SaveStore(const std::filesystem::path& file,
                       StoreAccess access = StoreAccess::ReadWrite);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // False when the file could not be opened or created; loads then give their defaults.
    bool IsOpen() const;
    // False when no write can ever succeed: the store is not open, or opened read-only.
    bool IsWritable() const;
    const std::filesystem::path& File() const;

    int32_t GetInt(std::string_view key, int32_t def) const;
    std::vector<int32_t> GetIntArray(std::string_view key, const std::vector<int32_t>& def) const;
    std::vector<bool> GetBoolArray(std::string_view key, const std::vector<bool>& def) const;

    // A Set replaces the key's value and its type.
    bool SetInt(std::string_view key, int32_t value);
    bool SetIntArray(std::string_view key, const std::vector<int32_t>& values);
    bool SetBoolArray(std::string_view key, const std::vector<bool>& values);

    bool HasKey(std::string_view key) const;
    // Every key with its value, sorted by key. A value that cannot be decoded is reported and
    // left out.
    std::vector<SaveEntry> Entries() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
