#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/storage/KeyValueTable.h"

namespace engine {

// A store's table in its own types. Traits gives them and how a value is read:
//   using Type = <enum, values 0..n-1 in the order of Layout::typeNames>;
//   using Value = <the value type>; using Entry = <struct {std::string key; Value value;}>;
//   static constexpr KeyValueTable::Layout kLayout;
//   static std::optional<Value> Decode(Type, const SqliteStatement& row, int column);
template <typename Traits>
class TypedKeyValueTable : public KeyValueTable {
  public:
    using Type = typename Traits::Type;
    using Value = typename Traits::Value;
    using Entry = typename Traits::Entry;

    TypedKeyValueTable(const std::filesystem::path& file, StoreAccess access)
        : KeyValueTable(Traits::kLayout, file, access) {}

    std::optional<Value> Load(std::string_view key, Type wanted) const {
        return KeyValueTable::Load(key, Index(wanted),
                                   [wanted](const SqliteStatement& row, int column) {
                                       return Traits::Decode(wanted, row, column);
                                   });
    }

    bool StoreInt(std::string_view key, Type type, int64_t value) {
        return KeyValueTable::StoreInt(key, Index(type), value);
    }
    bool StoreText(std::string_view key, Type type, std::string_view value) {
        return KeyValueTable::StoreText(key, Index(type), value);
    }
    bool StoreBlob(std::string_view key, Type type, std::span<const uint8_t> value) {
        return KeyValueTable::StoreBlob(key, Index(type), value);
    }

    std::vector<Entry> Entries() const {
        return KeyValueTable::Entries<Entry>([](int type, const SqliteStatement& row, int column) {
            return Traits::Decode(static_cast<Type>(type), row, column);
        });
    }

  private:
    static int Index(Type type) { return static_cast<int>(type); }
};

}  // namespace engine
