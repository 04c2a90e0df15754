/*
 * Tests the store that keeps the saved game as typed values, ints, int arrays and bool arrays, in
 * an SQLite file. Shared samples and the helpers that set and get them by type drive the round
 * trips, while a second store or a raw SQLite connection on the same path shows what is really on
 * disk. Further fixtures build on the first one to plant undecodable rows, run batches, hold the
 * write lock, or make the disk refuse. Besides the values, the tests count log lines, because a
 * fault should be told once per key or per run of failures and not at each call.
 */
#include "engine/storage/SaveStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <thread>

#include "StorageTestSupport.h"
#include "engine/core/Log.h"
#include "tests/support/FailingDisk.h"

using engine::SaveEntry;
using engine::SaveStore;
using engine::SaveValue;
using storage_test::LineCount;
using storage_test::RunSql;
using storage_test::TempDirectory;
using testsupport::FailingDisk;

namespace {

// Runs from -3000 (i = 0) through 0 (i = 12) to 6750 (i = 39), so one array holds negative, zero
// and positive values.
std::vector<int32_t> FortyPrices() {
    std::vector<int32_t> prices;
    for (int32_t i = 0; i < 40; ++i) prices.push_back(i * 250 - 3000);
    return prices;
}

// Every kind of value the game stores, with the edges of each.
const std::vector<SaveEntry>& Samples() {
    // Sorted by key, because the listing test compares Entries() with it position by position.
    // "IntMin" comes before "IntMinusOne" as its prefix. A new sample has to keep this order.
    static const std::vector<SaveEntry> samples = {
        {"BoolEmpty", std::vector<bool>{}},
        {"GoldCoinNum", int32_t{1234}},
        {"IntArrayEmpty", std::vector<int32_t>{}},
        {"IntArrayExtremes", std::vector<int32_t>{0, -1, 1, INT32_MIN, INT32_MAX}},
        {"IntMax", int32_t{INT32_MAX}},
        {"IntMin", int32_t{INT32_MIN}},
        {"IntMinusOne", int32_t{-1}},
        {"IntZero", int32_t{0}},
        {"Shop", std::vector<bool>{true, false, false, true}},
        {"ShopPrice", FortyPrices()},
    };
    return samples;
}

// Picks the setter from the type held in the variant and passes on its result. Each of the three
// value types returns from its own branch; a fourth type would need a branch here as well as cases
// in DefaultOf and Get.
bool Set(SaveStore& store, const SaveEntry& entry) {
    return std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int32_t>) return store.SetInt(entry.key, value);
            if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
                return store.SetIntArray(entry.key, value);
            }
            if constexpr (std::is_same_v<T, std::vector<bool>>) {
                return store.SetBoolArray(entry.key, value);
            }
        },
        entry.value);
}

// A default of the type of `like` that differs from every sample.
SaveValue DefaultOf(const SaveValue& like) {
    // Cases go by the position of the type in SaveValue: 0 is int, 1 is the int array, and the
    // rest is the bool array. Reordering the variant would break this switch and the one in Get.
    switch (like.index()) {
        case 0:
            return int32_t{777};
        case 1:
            return std::vector<int32_t>{7, 7, 7};
        default:
            return std::vector<bool>{false, true, false, true, true};
    }
}

// Loads the key as the type of `like`.
SaveValue Get(const SaveStore& store, const std::string& key, const SaveValue& like) {
    // Has the same alternative as `like`, so the std::get in the matching case cannot throw.
    SaveValue def = DefaultOf(like);
    switch (like.index()) {
        case 0:
            return store.GetInt(key, std::get<0>(def));
        case 1:
            return store.GetIntArray(key, std::get<1>(def));
        default:
            return store.GetBoolArray(key, std::get<2>(def));
    }
}

class SaveStoreTest : public testing::Test {
  protected:
    TempDirectory dir;
    std::filesystem::path file = dir / "save.db";
};

TEST_F(SaveStoreTest, EveryTypeRoundTripsAndSurvivesReopening) {
    {
        SaveStore store(file);
        ASSERT_TRUE(store.IsOpen());
        for (const SaveEntry& sample : Samples()) EXPECT_TRUE(Set(store, sample)) << sample.key;
        for (const SaveEntry& sample : Samples()) {
            // The defaults differ from each sample, so a missing key fails here even where the
            // stored value is 0 or an empty array.
            EXPECT_EQ(Get(store, sample.key, sample.value), sample.value) << sample.key;
        }
    }
    SaveStore reopened(file);
    for (const SaveEntry& sample : Samples()) {
        // Checked apart from the value, as an empty array could be mistaken for a key that is not
        // there.
        EXPECT_TRUE(reopened.HasKey(sample.key)) << sample.key;
        EXPECT_EQ(Get(reopened, sample.key, sample.value), sample.value) << sample.key;
    }
}

TEST_F(SaveStoreTest, ManyWritesPastTheLogLimitAllArrive) {
    {
        SaveStore store(file);
        for (int32_t gold = 1; gold <= 20000; ++gold) {
            ASSERT_TRUE(store.SetInt("GoldCoinNum", gold));
            if (gold % 1000 == 0) {
                // Mixes a second key into the stream 20 times; the last pair written is {20000,
                // -20000}, which the reopened store must give.
                ASSERT_TRUE(store.SetIntArray("ShopPrice", {gold, -gold}));
                // The log is folded back and restarted instead of growing with every write: it
                // would hold over 20 MB by the end. While a background checkpoint waits for the
                // disk, the log may grow past its limit (4 MB) for a while.
                EXPECT_LT(std::filesystem::file_size(dir / "save.db-wal"), 12'000'000u);
            }
        }
        // Read while the store is still open, when the newest value may be partly in the log and
        // partly in the file.
        EXPECT_EQ(store.GetInt("GoldCoinNum", 0), 20000);
    }
    // A clean close folds the log into the file.
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db-wal"));
    SaveStore reopened(file);
    EXPECT_EQ(reopened.GetInt("GoldCoinNum", 0), 20000);
    EXPECT_EQ(reopened.GetIntArray("ShopPrice", {}), (std::vector<int32_t>{20000, -20000}));
}

TEST_F(SaveStoreTest, WritesNeverFailWhileAnotherConnectionReadsAndFolds) {
    // Only one game writes a data directory (it is locked); readers, such as a backup tool or
    // the store's own checkpointer, never make a write wait until it is dropped.
    SaveStore store(file);
    ASSERT_TRUE(store.SetInt("GoldCoinNum", 0));
    // Both are shared between the threads without a lock, hence atomic: the main thread sets done,
    // the reader counts its rounds.
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        sqlite3* db = nullptr;
        // A raw connection, so it shares no state with the store and behaves like a separate
        // program.
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        while (!done) {
            sqlite3_exec(db, "SELECT value FROM save WHERE key = 'GoldCoinNum'", nullptr, nullptr,
                         nullptr);
            // A passive checkpoint folds back what it can without waiting for other connections.
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            ++reads;
        }
        sqlite3_close(db);
    });
    // The writes go on until the reader has met them many times, however the two threads are
    // scheduled: on a fast disk 3,000 writes can end before a slow reader's first checkpoint.
    int failures = 0;
    int32_t gold = 0;
    while (gold < 3000 || reads.load() < 50) failures += !store.SetInt("GoldCoinNum", ++gold);
    done = true;
    // Joined before any check, so the reader's connection is closed when the file is opened again
    // below.
    reader.join();
    EXPECT_EQ(failures, 0);
    // The loop has no fixed end, so the last value comes from gold itself: at least 3000, and
    // higher if the reader was slow.
    EXPECT_EQ(SaveStore(file).GetInt("GoldCoinNum", 0), gold);
}

TEST_F(SaveStoreTest, EntriesListEveryKeyWithItsValueInKeyOrder) {
    SaveStore store(file);
    // Written in reverse, so a listing in insertion order would fail; the sorted result has to
    // come from the store.
    for (auto it = Samples().rbegin(); it != Samples().rend(); ++it) Set(store, *it);
    std::vector<SaveEntry> entries = store.Entries();
    ASSERT_EQ(entries.size(), Samples().size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, Samples()[i].key);
        EXPECT_EQ(entries[i].value, Samples()[i].value) << entries[i].key;
        EXPECT_EQ(entries[i].Type(), Samples()[i].Type());
    }
}

TEST_F(SaveStoreTest, AbsentKeysGiveTheirDefaultsSilently) {
    SaveStore store(file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(store.GetInt("GoldCoinNum", 0), 0);
    EXPECT_EQ(store.GetInt("GoldCoinNum", -5), -5);
    // An absent array gives back the caller's whole default, here five elements, not an empty one.
    EXPECT_EQ(store.GetIntArray("AreaOne", {0, 1, 0, 0, 0}), (std::vector<int32_t>{0, 1, 0, 0, 0}));
    EXPECT_EQ(store.GetBoolArray("WaiterOne", {true}), std::vector<bool>{true});
    EXPECT_FALSE(store.HasKey("GoldCoinNum"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(SaveStoreTest, AnotherTypeGivesTheDefaultWithOneMessage) {
    SaveStore store(file);
    for (const SaveEntry& stored : Samples()) Set(store, stored);
    for (const SaveEntry& stored : Samples()) {
        // One message for the key, however often and as whatever it is read.
        testing::internal::CaptureStderr();
        for (const SaveEntry& asked : Samples()) {
            // Leaves only the wrong types. "GoldCoinNum", for example, is read five times, as the
            // three int array and two bool array samples, and still gives one line.
            if (asked.Type() == stored.Type()) continue;
            SaveValue value = Get(store, stored.key, asked.value);
            EXPECT_EQ(value, DefaultOf(asked.value)) << stored.key;
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LineCount(err), 1) << err;
        EXPECT_NE(err.find(stored.key), std::string::npos) << err;
        // The stored value is untouched by the wrong load.
        EXPECT_EQ(Get(store, stored.key, stored.value), stored.value) << stored.key;
    }
}

TEST_F(SaveStoreTest, MessagesQuoteKeysPrintably) {
    SaveStore store(file);
    // Holds a control byte and a byte that is not valid UTF-8. Storing an array under it makes the
    // int read below log the key.
    const std::string key = "Gold\x1b[2J\xff";
    store.SetIntArray(key, {1});
    testing::internal::CaptureStderr();
    EXPECT_EQ(store.GetInt(key, 4), 4);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"Gold\\x1b[2J\\xff\""), std::string::npos) << err;
    // The raw escape byte must not reach the output, where a terminal would act on it.
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
}

TEST_F(SaveStoreTest, ASetReplacesValueAndType) {
    SaveStore store(file);
    store.SetInt("Shop", 5);
    store.SetBoolArray("Shop", {true});
    EXPECT_EQ(store.GetBoolArray("Shop", {}), std::vector<bool>{true});
    testing::internal::CaptureStderr();
    EXPECT_EQ(store.GetInt("Shop", 0), 0);
    // The message shows that the key now counts as a bool array: the earlier 5 is gone, not hidden
    // beside the new value.
    EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 1);
}

// One row that the store cannot decode. The name becomes the test's suffix, and type and value are
// pasted into an INSERT as they stand, so the value carries its own SQL quoting.
struct BadBytes {
    const char* name;
    const char* type;
    const char* value;  // SQL literal
};

class UndecodableValueTest : public SaveStoreTest, public testing::WithParamInterface<BadBytes> {};

TEST_P(UndecodableValueTest, GivesTheDefaultWithOneMessageAndIsLeftOutOfTheListing) {
    {
        SaveStore store(file);
        // Creates the table that the INSERT below needs, and leaves one good entry that must still
        // be listed.
        store.SetInt("GoldCoinNum", 10);
    }
    const BadBytes& bad = GetParam();
    // Goes around the store, whose setters take typed values and so offer no way to write such a
    // row.
    ASSERT_TRUE(RunSql(file, std::string("INSERT INTO save VALUES('Bad', '") + bad.type + "', " +
                                 bad.value + ")"));
    SaveStore store(file);
    ASSERT_TRUE(store.IsOpen());
    // Asks for the type the row claims to have, so the failure comes from the value and not from a
    // type mismatch.
    SaveValue like = std::string(bad.type) == "int"     ? SaveValue{int32_t{}}
                     : std::string(bad.type) == "int[]" ? SaveValue{std::vector<int32_t>{}}
                                                        : SaveValue{std::vector<bool>{}};
    testing::internal::CaptureStderr();
    EXPECT_EQ(Get(store, "Bad", like), DefaultOf(like));
    EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 1);

    // Listed after the read, the key is left out without a second message; a store that lists
    // it first says it there, once.
    testing::internal::CaptureStderr();
    std::vector<SaveEntry> entries = store.Entries();
    EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 0);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "GoldCoinNum");
    // A new store has reported nothing yet. Its first listing logs the bad row and the second
    // stays silent, so one line comes from two calls.
    SaveStore lister(file);
    testing::internal::CaptureStderr();
    lister.Entries();
    lister.Entries();
    EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 1);
}

// Each value breaks its type in another way: seven bytes are no whole number of 4-byte ints, the
// third bool byte is 2, and 4294967296 is 2^32, which would turn into 0 if cut to 32 bits. The
// others have the wrong SQL storage type.
INSTANTIATE_TEST_SUITE_P(SaveStore, UndecodableValueTest,
                         testing::Values(BadBytes{"IntArrayTornBlob", "int[]", "X'01020304050607'"},
                                         BadBytes{"IntArrayAsText", "int[]", "'1,2,3'"},
                                         BadBytes{"BoolArrayByteTwo", "bool[]", "X'000102'"},
                                         BadBytes{"IntAsText", "int", "'12'"},
                                         BadBytes{"IntBeyond32Bits", "int", "4294967296"},
                                         BadBytes{"IntAsReal", "int", "1.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fixture that reads the file through a second connection, as a crash-restarted game would.
class SaveBatchTest : public SaveStoreTest {
  protected:
    // The starting state that abandoned batches must fall back to: 100 gold and prices {50, 0}.
    void SetUp() override {
        ASSERT_TRUE(store.SetInt("GoldCoinNum", 100));
        ASSERT_TRUE(store.SetIntArray("ShopPrice", {50, 0}));
    }
    // What another connection sees on disk right now.
    int32_t GoldOnDisk() const { return SaveStore(file).GetInt("GoldCoinNum", -1); }

    // Uses file from the base fixture, which is built before this member.
    SaveStore store{file};
};

TEST_F(SaveBatchTest, CommitWritesBothValuesTogether) {
    {
        SaveStore::Batch batch(store);
        store.SetInt("GoldCoinNum", 70);
        store.SetIntArray("ShopPrice", {20, 0});
        EXPECT_EQ(GoldOnDisk(), 100);  // nothing is visible before the commit
        EXPECT_TRUE(batch.Commit());
        // The batch is already finished, so a second commit reports false and changes nothing.
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(GoldOnDisk(), 70);
    EXPECT_EQ(SaveStore(file).GetIntArray("ShopPrice", {}), (std::vector<int32_t>{20, 0}));
}

TEST_F(SaveBatchTest, AnAbandonedBatchLeavesNothing) {
    {
        SaveStore::Batch batch(store);
        store.SetInt("GoldCoinNum", 70);
        store.SetIntArray("ShopPrice", {20, 0});
        store.SetBoolArray("Shop", {true});
        EXPECT_EQ(store.GetInt("GoldCoinNum", 0), 70);  // the batch reads its own writes
    }
    // The batch's destructor has run by now and undone its writes, the new key "Shop" included.
    EXPECT_EQ(store.GetInt("GoldCoinNum", 0), 100);
    EXPECT_EQ(store.GetIntArray("ShopPrice", {}), (std::vector<int32_t>{50, 0}));
    EXPECT_FALSE(store.HasKey("Shop"));
    EXPECT_EQ(GoldOnDisk(), 100);
}

TEST_F(SaveBatchTest, NestedBatchesCommitOnlyWithTheOutermost) {
    {
        SaveStore::Batch outer(store);
        {
            SaveStore::Batch inner(store);
            store.SetInt("GoldCoinNum", 1);
            // True only says that the inner part joined the outer batch; the next check shows that
            // the disk still has 100.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(GoldOnDisk(), 100);
    }  // outer abandoned: the inner commit goes too
    EXPECT_EQ(store.GetInt("GoldCoinNum", 0), 100);

    {
        SaveStore::Batch outer(store);
        store.SetInt("GoldCoinNum", 2);
        {
            SaveStore::Batch inner(store);
            store.SetIntArray("ShopPrice", {9});
        }  // inner abandoned: only its own write goes
        // Keeps the 2 written by the outer batch, while {9} went with the inner one, so the prices
        // stay {50, 0}.
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(GoldOnDisk(), 2);
    EXPECT_EQ(store.GetIntArray("ShopPrice", {}), (std::vector<int32_t>{50, 0}));
}

TEST_F(SaveStoreTest, ACommittedWriteSurvivesACrashOfTheGame) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = new SaveStore(file);  // never closed: the process dies with it open
        bool ok = store->SetInt("GoldCoinNum", 4242);
        {
            SaveStore::Batch batch(*store);
            store->SetInt("GoldCoinNum", 5000);
            store->SetIntArray("ShopPrice", {1});
            ok = ok && batch.Commit();
        }
        // Left open on purpose when the process ends. Its -1 was never committed, so the parent
        // must find 5000.
        SaveStore::Batch pending(*store);
        store->SetInt("GoldCoinNum", -1);
        // Ends the process without running destructors, so neither the store nor the pending batch
        // is closed in an orderly way. The exit status tells the parent whether the writes
        // reported success.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    SaveStore store(file);
    EXPECT_EQ(store.GetInt("GoldCoinNum", 0), 5000);
    EXPECT_EQ(store.GetIntArray("ShopPrice", {}), std::vector<int32_t>{1});
}

// Another program holds the write lock, so every write fails as on a full or read-only disk.
class SaveWriteFailureTest : public SaveStoreTest {
  protected:
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. Reads by
    // the store still work, as the log lets them go on beside a writer.
    void Lock() {
        ASSERT_EQ(sqlite3_open(file.c_str(), &locker), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Setting locker to null lets TearDown call this again after a test has unlocked, since
    // sqlite3_close accepts null.
    void Unlock() {
        sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(locker);
        locker = nullptr;
    }
    // Releases the lock even if a failed ASSERT ended the test while it was held.
    void TearDown() override { Unlock(); }

    SaveStore store{file};
    sqlite3* locker = nullptr;
};

TEST_F(SaveWriteFailureTest, FailingWritesReturnFalseAndAreReportedOncePerRun) {
    ASSERT_TRUE(store.SetInt("GoldCoinNum", 1));
    Lock();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.SetInt("GoldCoinNum", 2));
    // Fails like the write before it but adds no line: the two belong to one run of failures.
    EXPECT_FALSE(store.SetIntArray("ShopPrice", {3}));
    EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 1);
    Unlock();

    // A write that succeeds ends the run, so the next failure is reported afresh.
    EXPECT_TRUE(store.SetInt("GoldCoinNum", 4));
    Lock();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.SetInt("GoldCoinNum", 5));
    EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 1);
    Unlock();
    // The last accepted write was 4; the refused 2 and 5 left no trace.
    EXPECT_EQ(store.GetInt("GoldCoinNum", 0), 4);
}

TEST_F(SaveWriteFailureTest, ABatchWithAFailedWriteCommitsNothing) {
    ASSERT_TRUE(store.SetInt("GoldCoinNum", 1));
    Lock();
    testing::internal::CaptureStderr();
    {
        SaveStore::Batch batch(store);
        // The results of both writes are ignored here, as a caller might do; Commit has to
        // remember the failure and return false.
        store.SetInt("GoldCoinNum", 2);
        store.SetIntArray("ShopPrice", {3});
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 1);
    Unlock();
    EXPECT_EQ(store.GetInt("GoldCoinNum", 0), 1);
    EXPECT_FALSE(store.HasKey("ShopPrice"));

    // Shows that the failed batch left no transaction open that would block later ones.
    SaveStore::Batch batch(store);  // the store is usable again
    EXPECT_TRUE(store.SetInt("GoldCoinNum", 6));
    EXPECT_TRUE(batch.Commit());
}

// The disk itself refuses: every write of the file fails with an I/O error or "disk full".
class SaveOnAFailingDisk : public ::testing::TestWithParam<FailingDisk::Fault> {
  protected:
    // Being the first member, it is in place before SQLite opens the file and outlasts the store's
    // closing.
    FailingDisk disk;  // made before the store, gone after it
    TempDirectory dir;
    SaveStore store{dir / "save.db"};
};

// Two rounds of three failing batches, with a good one after each. The balance goes 1, then 2
// after round 0 and 3 after round 1, so each check after Recover expects 1 + run and the reopened
// file holds 3.
TEST_P(SaveOnAFailingDisk, EachRunOfFailingBatchesIsReportedOnceAndNothingOfThemIsKept) {
    ASSERT_TRUE(store.SetInt("GoldCoinNum", 1));
    engine::LogCapture log;
    for (int run = 0; run < 2; ++run) {
        disk.Fail(GetParam());
        for (int i = 0; i < 3; ++i) {
            SaveStore::Batch batch(store);
            store.SetInt("GoldCoinNum", 100 + i);
            store.SetIntArray("ShopPrice", {i});
            EXPECT_FALSE(batch.Commit());
        }
        // One line per round, not per batch: 1 after the first three failures and 2 after the next
        // three. The good batch between them starts a new run.
        EXPECT_EQ(log.LineCount(), run + 1) << log.Text();
        disk.Recover();
        EXPECT_EQ(store.GetInt("GoldCoinNum", 0), 1 + run);
        EXPECT_FALSE(store.HasKey("ShopPrice"));
        SaveStore::Batch batch(store);
        EXPECT_TRUE(store.SetInt("GoldCoinNum", 2 + run));
        EXPECT_TRUE(batch.Commit()) << "the store works again once the disk does";
    }
    // Proves that the disk really refused something, so the failures above did not come from
    // elsewhere.
    EXPECT_GT(disk.Refused(), 0);
    SaveStore reopened(dir / "save.db");
    EXPECT_EQ(reopened.GetInt("GoldCoinNum", 0), 3);
}

INSTANTIATE_TEST_SUITE_P(SaveStore, SaveOnAFailingDisk,
                         ::testing::Values(FailingDisk::Fault::IoError, FailingDisk::Fault::Full),
                         [](const auto& info) {
                             // Gives the two cases readable names in place of index numbers.
                             return info.param == FailingDisk::Fault::Full ? "DiskFull" : "IoError";
                         });

TEST(SaveStoreUnavailable, GivesDefaultsAndRefusesWrites) {
    TempDirectory dir;
    testing::internal::CaptureStderr();
    // The parent folder does not exist and the store does not create it, so opening fails with one
    // message.
    SaveStore store(dir / "missing-folder" / "save.db");
    EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 1);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.GetInt("GoldCoinNum", 3), 3);
    EXPECT_FALSE(store.SetInt("GoldCoinNum", 4));
    SaveStore::Batch batch(store);
    // A batch on a store that is not open can be made and dropped, but its commit reports false,
    // so a caller learns that nothing was saved.
    EXPECT_FALSE(batch.Commit());
    EXPECT_TRUE(store.Entries().empty());
}

}  // namespace
