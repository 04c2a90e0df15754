/*
 * Asks the scene's navigation mesh for a path between two points on the plane y = 0 and writes it
 * as one flushed line of JSON; only a scene without navigation is an error.
 */
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/actions/DriverActions.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationWorld.h"

bool DriverActions::Path(engine::Scene& scene, float fromX, float fromZ, float toX, float toZ,
                         std::ostream& out, std::string& error) {
    engine::NavigationWorld* world = engine::NavigationWorld::Of(&scene);
    if (!world) {
        error = "the scene has no navigation";
        return false;
    }
    const std::vector<engine::Vector3> corners =
        world->Mesh().FindPath({fromX, 0, fromZ}, {toX, 0, toZ});
    // The ordered type keeps the keys in the order they are added.
    nlohmann::ordered_json path;
    path["from"] = {fromX, fromZ};
    path["to"] = {toX, toZ};
    path["corners"] = nlohmann::json::array();
    float length = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        path["corners"].push_back({corners[i].x, corners[i].z});
        // The first corner has no leg before it: corners (0,0), (3,4), (3,10) at one height give 5
        // + 6 = 11.
        if (i > 0) length += (corners[i] - corners[i - 1]).Magnitude();
    }
    path["length"] = length;
    out << nlohmann::ordered_json{{"path", path}}.dump() << '\n';
    out.flush();
    return true;
}
