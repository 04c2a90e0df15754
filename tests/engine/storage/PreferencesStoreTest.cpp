/*
 * Exercises a key-value store of ints and strings kept in one file. The fixture gives each test a
 * fresh folder and path, and the tests open stores on that path, at times a second one, to see
 * what reached the file. Sample entries go in and come out through two helpers that pick the call
 * by the entry's type. The remaining tests pin down what a read gives when the key is absent, has
 * the other type, or the store is not open, and how many lines are logged for it.
 */
#include "engine/storage/PreferencesStore.h"

#include <gtest/gtest.h>

#include <climits>

#include "StorageTestSupport.h"

using engine::PreferenceEntry;
using engine::PreferencesStore;
using engine::PreferenceType;
using storage_test::LineCount;
using storage_test::TempDirectory;

namespace {

class PreferencesStoreTest : public testing::Test {
  protected:
    TempDirectory dir;
    // Built from dir, so it has to be declared after it.
    std::filesystem::path file = dir / "prefs.db";
};

// The order matters: the reopening test compares Entries() with this list index by index. It is
// byte order, with uppercase before lowercase, so "Text" comes before "language". A new sample
// must go in at its sorted place.
const std::vector<PreferenceEntry>& Samples() {
    static const std::vector<PreferenceEntry> samples = {
        {"Daily0", std::string("true")}, {"Empty", std::string()},
        {"Max", int32_t{INT32_MAX}},     {"Min", int32_t{INT32_MIN}},
        {"Music", int32_t{0}},           {"Text", std::string("简体 繁體 \"quoted\"\nsecond line")},
        {"language", int32_t{-1}},       {"signInTime", std::string("2024010113:05:09")},
    };
    return samples;
}

// Writes the entry with the setter of its own type and fails the running test, naming the key, if
// the store refuses.
void Set(PreferencesStore& prefs, const PreferenceEntry& entry) {
    if (entry.Type() == PreferenceType::Int) {
        EXPECT_TRUE(prefs.SetInt(entry.key, std::get<int32_t>(entry.value))) << entry.key;
    } else {
        EXPECT_TRUE(prefs.SetString(entry.key, std::get<std::string>(entry.value))) << entry.key;
    }
}

// Reads the key as the type of `like`. The defaults 12345 and "default" match no sample, so a lost
// key cannot pass for a stored one, not even for the samples holding 0 or an empty string.
engine::PreferenceValue Get(const PreferencesStore& prefs, const PreferenceEntry& like) {
    if (like.Type() == PreferenceType::Int) return prefs.GetInt(like.key, 12345);
    return prefs.GetString(like.key, "default");
}

TEST_F(PreferencesStoreTest, IntsAndStringsRoundTripAndSurviveReopening) {
    {
        PreferencesStore prefs(file);
        ASSERT_TRUE(prefs.IsOpen());
        for (const PreferenceEntry& sample : Samples()) Set(prefs, sample);
        for (const PreferenceEntry& sample : Samples()) {
            EXPECT_EQ(Get(prefs, sample), sample.value) << sample.key;
        }
    }
    PreferencesStore prefs(file);
    for (const PreferenceEntry& sample : Samples()) {
        EXPECT_EQ(Get(prefs, sample), sample.value) << sample.key;
    }
    std::vector<PreferenceEntry> entries = prefs.Entries();
    // Asserted rather than expected, since the loop below indexes both lists with the same i.
    ASSERT_EQ(entries.size(), Samples().size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, Samples()[i].key);
        EXPECT_EQ(entries[i].value, Samples()[i].value) << entries[i].key;
    }
}

TEST_F(PreferencesStoreTest, AbsentKeysReadAsTheDefaultSilently) {
    PreferencesStore prefs(file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(prefs.GetString("Daily0"), "");
    EXPECT_EQ(prefs.GetString("signInTime", "never"), "never");
    EXPECT_EQ(prefs.GetInt("Attend"), 0);
    EXPECT_EQ(prefs.GetInt("Music", 1), 1);
    EXPECT_EQ(prefs.GetInt("language", -1), -1);
    EXPECT_FALSE(prefs.HasKey("Music"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(PreferencesStoreTest, HasKeyAndDeleteKey) {
    PreferencesStore prefs(file);
    prefs.SetInt("Unlock", 1);
    prefs.SetString("Daily0", "true");
    prefs.SetInt("Music", 0);
    EXPECT_TRUE(prefs.HasKey("Unlock"));
    EXPECT_TRUE(prefs.HasKey("Daily0"));

    EXPECT_TRUE(prefs.DeleteKey("Unlock"));
    EXPECT_TRUE(prefs.DeleteKey("Daily0"));
    // Deleting a key that was never there counts as success.
    EXPECT_TRUE(prefs.DeleteKey("NeverWritten"));
    EXPECT_FALSE(prefs.HasKey("Unlock"));
    EXPECT_FALSE(prefs.HasKey("Daily0"));
    EXPECT_EQ(prefs.GetInt("Unlock"), 0);
    EXPECT_EQ(prefs.GetString("Daily0"), "");
    // A temporary second store opened while prefs is still open, so the value comes through the
    // file and not from prefs itself.
    EXPECT_EQ(PreferencesStore(file).GetInt("Music", 1), 0);  // the other keys remain
    EXPECT_FALSE(PreferencesStore(file).HasKey("Unlock"));
}

TEST_F(PreferencesStoreTest, TheOtherTypeGivesTheDefaultWithOneMessage) {
    PreferencesStore prefs(file);
    prefs.SetString("Daily1", "true");
    prefs.SetInt("Attend", 7);

    testing::internal::CaptureStderr();
    EXPECT_EQ(prefs.GetInt("Daily1", 3), 3);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LineCount(err), 1) << err;
    EXPECT_NE(err.find("Daily1"), std::string::npos) << err;

    // Once per key: a key read again, or listed, says nothing more.
    testing::internal::CaptureStderr();
    // The one line counted below comes from this first read of "Attend" as a string. The second
    // read is silent, and "Daily1" was already reported in the capture above.
    EXPECT_EQ(prefs.GetString("Attend"), "");
    EXPECT_EQ(prefs.GetString("Attend", "x"), "x");
    EXPECT_EQ(prefs.GetInt("Daily1", 3), 3);
    prefs.Entries();
    EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 1);

    prefs.SetInt("Daily1", 1);  // a set replaces the type
    EXPECT_EQ(prefs.GetInt("Daily1", 3), 1);
}

TEST(PreferencesStoreUnavailable, GivesDefaultsAndRefusesWrites) {
    // A store on no file is the caller's choice, said by the caller (no data directory).
    testing::internal::CaptureStderr();
    PreferencesStore prefs("");
    EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 0);
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_EQ(prefs.GetInt("Music", 1), 1);
    EXPECT_EQ(prefs.GetString("Daily0"), "");
    // The refused write must be visible in the return value, since reads go on giving defaults as
    // if nothing were stored.
    EXPECT_FALSE(prefs.SetInt("Music", 0));
    EXPECT_FALSE(prefs.DeleteKey("Music"));
    EXPECT_FALSE(prefs.HasKey("Music"));
}

}  // namespace
