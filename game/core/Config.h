#pragma once

// Code-side tuning constants of the game. Scene data (prices, positions, templates) lives on the
// scene objects instead.
struct Config {
    // No-ads mode: ad buttons stay enabled and a rewarded-ad request with no ad ready pays at once.
    // Off in the shipped game; set once at start, before any scene is built, by "--ads none".
    static inline bool isNotAd = false;
    // Local height of the lowest carried commodity above the keeper's "Content" node.
    static constexpr float CommodityHeight = 0.015f;
    // Local height of the lowest carried animal above the keeper's "Content" node.
    static constexpr float CustomerHeight = 0.01f;
    // Coins dropped by one paying customer.
    static constexpr int CustomerDropMoneyNum = 4;
    // Seconds a plot's progress ring fills before paying starts.
    static constexpr float UseMoneyCountDownTime = 0.7f;
    // Seconds of one station production cycle, and of the fill before picking up a customer.
    static constexpr float CommodityCounterTime = 0.6f;
};
