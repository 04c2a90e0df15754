#pragma once

#include <cstdint>

// The three random events; also the index into the event text tables (DataManager).
enum class EventType : int32_t { Accelerate = 0, Double = 1, GetCoin = 2 };

inline constexpr int kEventTypeCount = 3;

inline const char* EventTypeName(EventType type) {
    switch (type) {
        case EventType::Accelerate:
            return "Accelerate";
        case EventType::Double:
            return "Double";
        case EventType::GetCoin:
            return "GetCoin";
    }
    return "?";
}
