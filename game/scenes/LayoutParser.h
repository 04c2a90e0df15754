/*
 * Declares the reader for layout documents: one public static function, and behind it a private
 * member function for each kind of entry, which fill the structs from Layout.h and return false on
 * the first problem.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/scenes/Layout.h"

// A forward declaration is enough, since the reader is only passed by reference here.
class LayoutFieldReader;

// Turns the parsed layout document into a Layout. Every field is checked for its name, type and
// plain range here; a false return leaves the one problem found in `error` as
// "<entry>: <message>". How the entries fit together is LayoutValidator's job.
class LayoutParser {
  public:
    using Json = nlohmann::ordered_json;

    // Call LayoutValidator after this succeeds, and throw `layout` away if it fails, as it may be
    // partly filled.
    static bool Parse(const Json& root, std::string& error, layout::Layout& layout);

  private:
    // Private, so instances come from Parse alone. The parser keeps a reference to the caller's
    // string and must not outlive it.
    explicit LayoutParser(std::string& error) : error_(error) {}

    bool Part(const Json& value, const std::string& path, layout::Part& p);
    // Takes the reader of the enclosing object, as Agent does, because it reads one key of that
    // object.
    bool Parts(LayoutFieldReader& r, std::vector<layout::Part>& parts);
    bool Joint(const Json& value, const std::string& path, layout::Joint& j);
    bool Model(const Json& value, const std::string& path, layout::Model& m);
    bool Floor(const Json& value, const std::string& path, layout::Floor& f);
    bool Wall(const Json& value, const std::string& path, layout::Wall& w);
    bool Obstacle(const Json& value, const std::string& path, layout::Obstacle& o);
    bool Door(const Json& value, const std::string& path, layout::Door& d);
    bool World(const Json& value, const std::string& path, layout::World& w);
    bool Camera(const Json& value, const std::string& path, layout::FollowCamera& c);
    bool Layers(const Json& value, const std::string& path, layout::Layers& l);
    bool Agent(LayoutFieldReader& parent, layout::Agent& a);
    bool Keeper(const Json& value, const std::string& path, layout::Keeper& k);
    bool WaiterRig(const Json& value, const std::string& path, layout::WaiterRig& w);
    bool CustomerRig(const Json& value, const std::string& path, layout::CustomerRig& c);
    bool Template(const Json& value, const std::string& path, layout::CustomerTemplate& t);
    bool Face(const Json& value, const std::string& path, layout::FaceMaterial& f);
    bool Icon(const Json& value, const std::string& path, layout::Icon& i);
    bool GameManager(const Json& value, const std::string& path, layout::GameManagerData& g);
    bool BlindBox(const Json& value, const std::string& path, layout::BlindBox& b);
    bool DataManager(const Json& value, const std::string& path, layout::DataManagerData& d);
    bool Hud(const Json& value, const std::string& path, layout::Hud& h);
    bool Save(const Json& value, const std::string& path, layout::SaveDefaults& s);

    // Shared with the field readers that the member functions create, so a message from any depth
    // ends up in the caller's string.
    std::string& error_;
};
