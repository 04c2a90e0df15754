/*
 * Checks that a store saves a copy of its whole database file before a write or delete destroys a
 * value it could not use, and that ordinary traffic leaves no copy. A test with such a value
 * plants it in a file, opens a store, reads or rejects the key there, then changes the key through
 * that same store object. The copy and the live file are then read back apart from that object, so
 * the results come from disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "StorageTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveStore.h"

using engine::LogCapture;
using engine::PreferencesStore;
using engine::SaveStore;
using storage_test::RunSql;
using storage_test::TempDirectory;

namespace {

// What `sql` yields on `file`, read by a connection of its own, as text ("" when nothing).
std::string Query(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    // Opened without the create flag, so asking about a copy that was never made does not bring it
    // into being. A failed open or prepare, or no row, leaves the result empty and shows up as a
    // failed comparison.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement and dies with the finalize below, so it is copied
            // into the string first. An SQL NULL comes back as a null pointer.
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
    }
    // SQLite hands out a handle even when opening fails, so the close stands outside the check. It
    // follows the finalize because a connection with a live statement refuses to close.
    sqlite3_close(db);
    return result;
}

class UnreadableValueCopyTest : public testing::Test {
  protected:
    TempDirectory dir;
    std::filesystem::path file = dir / "save.db";
    std::filesystem::path copy = dir / "save.db.damaged-1";
};

TEST_F(UnreadableValueCopyTest, TheStoreIsCopiedBeforeTheFirstWriteReplacesTheValue) {
    { SaveStore(file).SetIntArray("ShopPrice", {7, 8}); }
    // 5000000000 is past 2147483647, the largest 32-bit int, so the GetInt below gives its
    // default.
    ASSERT_TRUE(RunSql(file, "INSERT INTO save VALUES('GoldCoinNum', 'int', 5000000000)"));

    SaveStore store(file);
    LogCapture log;
    EXPECT_EQ(store.GetInt("GoldCoinNum", 0), 0);
    EXPECT_FALSE(std::filesystem::exists(copy)) << "reading alone keeps everything as it is";

    ASSERT_TRUE(store.SetInt("GoldCoinNum", 0));  // what the game's set-up does next
    EXPECT_EQ(Query(copy, "SELECT value FROM save WHERE key = 'GoldCoinNum'"), "5000000000");
    // The prices 7 and 8 are stored as 32-bit integers, low byte first. Finding this untouched key
    // in the copy shows that the whole store was copied, not just the bad row.
    EXPECT_EQ(Query(copy, "SELECT hex(value) FROM save WHERE key = 'ShopPrice'"),
              "0700000008000000");
    EXPECT_EQ(log.Count("kept a copy"), 1) << log.Text();
    EXPECT_EQ(log.Count("save.db.damaged-1"), 1) << log.Text();

    // One copy holds the original; later writes make none.
    ASSERT_TRUE(store.SetInt("GoldCoinNum", 12));
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db.damaged-2"));
    EXPECT_EQ(SaveStore(file).GetInt("GoldCoinNum", 0), 12);
}

TEST_F(UnreadableValueCopyTest, AValueOfAnotherTypeIsKeptTooEvenInsideABatch) {
    {
        SaveStore store(file);
        store.SetIntArray("Shop", {1, 2, 3});  // an int[] where the game reads bool[]
    }
    SaveStore store(file);
    LogCapture log;
    EXPECT_EQ(store.GetBoolArray("Shop", {false}), std::vector<bool>{false});
    {
        SaveStore::Batch batch(store);
        store.SetInt("GoldCoinNum", 3);
        store.SetBoolArray("Shop", {true});
        ASSERT_TRUE(batch.Commit());
    }
    EXPECT_EQ(Query(copy, "SELECT type FROM save WHERE key = 'Shop'"), "int[]");
    // The coins were set earlier in the same batch, yet the copy lacks them: it holds the store as
    // it was before the batch.
    EXPECT_EQ(Query(copy, "SELECT count(*) FROM save WHERE key = 'GoldCoinNum'"), "0");
}

TEST_F(UnreadableValueCopyTest, AValueTheGameRejectsIsKeptBeforeItIsReplaced) {
    { SaveStore(file).SetInt("GoldCoinNum", -40); }
    SaveStore store(file);
    LogCapture log;
    EXPECT_EQ(store.GetInt("GoldCoinNum", 0), -40);  // reads well; the game cannot use it
    store.RejectStoredValue("GoldCoinNum");
    EXPECT_FALSE(std::filesystem::exists(copy)) << "rejecting alone keeps everything as it is";
    ASSERT_TRUE(store.SetInt("GoldCoinNum", 12));
    EXPECT_EQ(Query(copy, "SELECT value FROM save WHERE key = 'GoldCoinNum'"), "-40");
    EXPECT_EQ(log.Count("kept a copy"), 1) << log.Text();
    EXPECT_EQ(SaveStore(file).GetInt("GoldCoinNum", 0), 12);
}

TEST_F(UnreadableValueCopyTest, OrdinaryWritesAndReadsKeepNoCopy) {
    SaveStore store(file);
    store.SetInt("GoldCoinNum", 1);
    store.GetInt("GoldCoinNum", 0);
    // An absent key also yields the default, but there is no stored value to lose.
    store.GetIntArray("Absent", {});
    store.SetInt("GoldCoinNum", 2);
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(UnreadableValueCopyTest, ThePreferencesStoreKeepsACopyBeforeDeletingOne) {
    std::filesystem::path prefsFile = dir / "prefs.db";
    { PreferencesStore(prefsFile).SetString("Attend", "many"); }
    PreferencesStore prefs(prefsFile);
    LogCapture log;
    // The stored text is no int, so the read falls back to 0 and the delete has something to
    // preserve.
    EXPECT_EQ(prefs.GetInt("Attend", 0), 0);
    ASSERT_TRUE(prefs.DeleteKey("Attend"));  // a new day clears the counters
    EXPECT_EQ(Query(dir / "prefs.db.damaged-1", "SELECT value FROM prefs WHERE key = 'Attend'"),
              "many");
}

}  // namespace
