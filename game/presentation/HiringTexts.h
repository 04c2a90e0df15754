#pragma once

// Every text the waiter-hiring dialog shows, in each of the game's languages. The dialog shows
// the English ones until the translation tables take these over by name.
struct HiringTexts {
    struct Text {
        const char* en;
        const char* cn;  // Simplified Chinese
        const char* tw;  // Traditional Chinese
    };

    // The dialog's title.
    static constexpr Text title{"Hire waiters", "雇佣服务员", "僱用服務員"};
    // The mark on a slot whose waiter works in the shop.
    static constexpr Text hired{"Hired", "已雇佣", "已僱用"};
};
