#pragma once

#include <cstdint>
#include <string_view>

// Where a customer is in its visit.
enum class CustomerStates : int32_t {
    GoWaiting = 0,      // walking from the spawn point to the waiting spot
    WaitingHug = 1,     // at the waiting spot, waiting to be picked up
    Hug = 2,            // carried by the keeper or a waiter
    ReturnWaiting = 3,  // put down by the keeper, walking back to the waiting spot
    WaitingGoods = 4,   // seated on a bed or pot, showing its need
    CheckTheGoods = 5,  // the keeper's commodity is flying to it
    GoMoney = 6,        // served, walking to the till
    Leave = 7,          // paid, walking back to its spawn point
};

// Whether a waiter has claimed the customer.
enum class IsWaiter : int32_t { No = 0, Yes = 1 };

constexpr std::string_view CustomerStatesName(CustomerStates state) {
    switch (state) {
        case CustomerStates::GoWaiting:
            return "GoWaiting";
        case CustomerStates::WaitingHug:
            return "WaitingHug";
        case CustomerStates::Hug:
            return "Hug";
        case CustomerStates::ReturnWaiting:
            return "ReturnWaiting";
        case CustomerStates::WaitingGoods:
            return "WaitingGoods";
        case CustomerStates::CheckTheGoods:
            return "CheckTheGoods";
        case CustomerStates::GoMoney:
            return "GoMoney";
        case CustomerStates::Leave:
            return "Leave";
    }
    return "GoWaiting";
}
