/*
 * Checks how locale names and network interfaces are interpreted, using literal tables in place of
 * the real device. Locale names are mapped to the engine's language names, and an environment
 * lookup is turned into an ordered list of preferred locales. The last test decides reachability
 * from a list of interface records, so no result depends on the machine running it.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DeviceLocale.h"
#include "engine/platform/NetworkReachability.h"

using engine::DeviceLocale;

namespace {

TEST(DeviceLocale, NamesEachLocaleAsTheEngineNamesItsLanguage) {
    // For Chinese the script decides before the region, so zh-Hans-HK is simplified although zh_HK
    // is traditional. Encodings and modifiers after the dot or @ are ignored, as is letter case. A
    // Chinese locale with no listed script or region stays plain Chinese, and an unlisted language
    // gives Unknown.
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_Hans", "ChineseSimplified"},
        {"zh-Hans-HK", "ChineseSimplified"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh_MO", "ChineseTraditional"},
        {"zh_Hant", "ChineseTraditional"},
        {"zh_TW.Big5@stroke", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"zh_MY", "Chinese"},
        {"en_US", "English"},
        {"EN", "English"},
        {"fr_CA", "French"},
        {"ja_JP.UTF-8", "Japanese"},
        {"xx_YY", "Unknown"},
        {"", "Unknown"},
    };
    for (auto [locale, name] : cases) EXPECT_EQ(DeviceLocale::LanguageName(locale), name) << locale;
}

TEST(DeviceLocale, TheLocaleVariablesGiveTheListThenTheOneLocaleInTheirOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> expected;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG, and only the winner is used. The entries
    // of LANGUAGE go in front of it, and the encoding is cut off. C and POSIX name no language, so
    // they leave the list empty.
    const Case cases[] = {
        {{{"LANG", "zh_TW.UTF-8"}}, {"zh_TW"}},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, {"fr_FR"}},
        {{{"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, {"de_DE"}},
        {{{"LANGUAGE", "zh_Hant:en"}, {"LANG", "en_US.UTF-8"}}, {"zh_Hant", "en", "en_US"}},
        {{{"LANG", "C.UTF-8"}}, {}},
        {{{"LANG", "POSIX"}, {"LANGUAGE", ""}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Keeps an unset variable (nothing) apart from one set to an empty string, as the LANGUAGE
        // case needs.
        auto lookup = [&c](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(DeviceLocale::FromEnvironment(lookup), c.expected);
    }
}

TEST(NetworkReachability, OnlyALinkThatIsUpRunningAndAddressedCounts) {
    using I = engine::NetworkReachability::Interface;
    struct Case {
        const char* what;
        std::vector<I> interfaces;
        bool reachable;
    };
    // The three flags are up, running and loopback. One usable address is enough, but link-local
    // ones, 169.254.x.x and fe80::, do not count.
    const Case cases[] = {
        {"nothing", {}, false},
        {"loopback only",
         {{"lo", true, true, true, "127.0.0.1"}, {"lo", true, true, true, "::1"}},
         false},
        {"Wi-Fi with an address", {{"wlan0", true, true, false, "192.168.1.20"}}, true},
        {"IPv6 only", {{"eth0", true, true, false, "2001:db8::5"}}, true},
        {"cable unplugged", {{"eth0", true, false, false, "192.168.1.20"}}, false},
        {"switched off", {{"eth0", false, false, false, "192.168.1.20"}}, false},
        {"link-local only",
         {{"eth0", true, true, false, "169.254.3.4"}, {"eth0", true, true, false, "fe80::1"}},
         false},
        {"no IP on the link", {{"wlan0", true, true, false, ""}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::NetworkReachability::IsReachable(c.interfaces), c.reachable) << c.what;
}

}  // namespace
