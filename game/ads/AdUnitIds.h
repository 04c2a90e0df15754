#pragma once

// The ad units the game asks the network for: one per kind of ad, in a release set and a test
// set (the network serves test ads for the latter and never pays for them).
struct AdUnitIds {
    const char* banner;
    const char* interstitial;
    const char* rewarded;

    static constexpr AdUnitIds Release() {
        return {"critter-clinic/banner", "critter-clinic/interstitial", "critter-clinic/rewarded"};
    }
    static constexpr AdUnitIds Test() {
        return {"test/banner", "test/interstitial", "test/rewarded"};
    }
    static constexpr AdUnitIds For(bool release) { return release ? Release() : Test(); }
};
