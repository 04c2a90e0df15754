#pragma once

#include <string>
#include <utility>

namespace engine {

enum class QueryKinds { All, TriggersOnly, SolidsOnly };

// Which colliders an overlap query or a ray cast considers.
struct QueryFilter {
    QueryKinds kinds = QueryKinds::All;
    std::string tag;  // empty: any tag

    static QueryFilter Triggers() { return {QueryKinds::TriggersOnly, {}}; }
    static QueryFilter Solids() { return {QueryKinds::SolidsOnly, {}}; }
    static QueryFilter Tagged(std::string tag, QueryKinds kinds = QueryKinds::All) {
        return {kinds, std::move(tag)};
    }
};

}  // namespace engine
