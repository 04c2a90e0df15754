#pragma once

// The texts of the placeholder ad, by language: Simplified Chinese, English, Traditional
// Chinese. "{0}" stands for a number of seconds.
struct AdTexts {
    enum Language { CN = 0, EN = 1, TW = 2 };

    struct Entry {
        const char* text[3];
        const char* In(Language language) const { return text[language]; }
    };

    static constexpr Entry Title{{"示例广告", "Sample ad", "範例廣告"}};
    static constexpr Entry RewardIn{{"{0} 秒后获得奖励", "Reward in {0} s", "{0} 秒後獲得獎勵"}};
    static constexpr Entry RewardEarned{{"已获得奖励", "Reward earned", "已獲得獎勵"}};
    static constexpr Entry CloseLosesReward{
        {"现在关闭将没有奖励", "Closing now earns no reward", "現在關閉將沒有獎勵"}};
    static constexpr Entry CloseToGoOn{{"关闭以继续", "Close to go on", "關閉以繼續"}};
};
