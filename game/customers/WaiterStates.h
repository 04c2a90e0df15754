#pragma once

#include <cstdint>
#include <string_view>

// What a waiter is walking to, and what it does when it gets there.
enum class WaiterStates : int32_t {
    Wait = 0,            // idle at home: turns to its home rotation and looks for work
    HangOut = 1,         // to a hang-out spot
    Hug = 2,             // to a queued customer's waiting spot, to pick it up
    Go = 3,              // to the reserved bed's stand spot, carrying the customer
    Inquiry = 4,         // to a seated customer's stand spot, to read its need
    TakeCargo = 5,       // to the station's pick point, to take one commodity
    DeliverGoods = 6,    // to the bed's stand spot, carrying the commodity
    Return = 7,          // sets off home from wherever it stands
    ReadyWait = 8,       // home
    ReturnCargo = 9,     // sets off to give its commodity back
    ReturnCargoPos = 10  // to the station's pick point, to give the commodity back
};

constexpr std::string_view WaiterStatesName(WaiterStates state) {
    switch (state) {
        case WaiterStates::Wait:
            return "Wait";
        case WaiterStates::HangOut:
            return "HangOut";
        case WaiterStates::Hug:
            return "Hug";
        case WaiterStates::Go:
            return "Go";
        case WaiterStates::Inquiry:
            return "Inquiry";
        case WaiterStates::TakeCargo:
            return "TakeCargo";
        case WaiterStates::DeliverGoods:
            return "DeliverGoods";
        case WaiterStates::Return:
            return "Return";
        case WaiterStates::ReadyWait:
            return "ReadyWait";
        case WaiterStates::ReturnCargo:
            return "ReturnCargo";
        case WaiterStates::ReturnCargoPos:
            return "ReturnCargoPos";
    }
    return "Wait";
}
