#pragma once

#include <string>
#include <vector>

#include "game/scenes/Layout.h"

// Checks that the entries of a parsed layout fit together before the scene is built: every
// reference resolves to exactly one entry, ids lie inside the saved arrays that use them, ids and
// shopPrice slots are unique, counters stand apart, things stand on the floor, and the start
// states agree with one another. Stops at the first problem, naming the entry as the file does
// ("shops[1].areas[2].counters[0]: ...").
class LayoutValidator {
  public:
    static bool Validate(const layout::Layout& layout, std::string& error);

    // Counters of one shop must stand at least this far apart.
    static constexpr float kCounterSpacing = 3.0f;

  private:
    LayoutValidator(const layout::Layout& layout, std::string& error)
        : layout_(layout), error_(error) {}

    bool Fail(const std::string& path, const std::string& message);
    bool OnFloor(const layout::Vector3& p, const std::string& path, const char* what = nullptr);
    bool InShop(const layout::Shop& shop, const layout::Vector3& p, const std::string& path);
    bool HasModel(const std::string& name, const std::string& path);

    bool CheckWorld();
    bool CheckDoorInWall(const layout::Door& door, const layout::Wall& wall,
                         const std::string& doorPath);
    bool CheckModels();
    bool CheckJoints(const std::vector<layout::Joint>& joints,
                     const std::vector<layout::Part>& parts, const std::string& path);
    bool CheckCharacters();
    bool CheckShops();
    bool CheckShop(std::size_t s);
    bool CheckShopFurniture(std::size_t s);
    bool CheckAreas(std::size_t s);
    bool CheckCounters(std::size_t s);
    bool CheckAcrossShops();
    bool CheckSave();
    bool CheckSaveStates(const layout::Shop& shop, std::size_t s);
    bool CheckRest();

    const layout::Layout& layout_;
    std::string& error_;
};
