#pragma once

// Which ad network serves the ads.
enum class AdsType {
    Admob = 0,
    Pangolin = 1,  // reserved: nothing is loaded for it
};
