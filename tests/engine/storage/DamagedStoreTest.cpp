/*
 * Damages a store file in many ways and checks that a SaveStore still opens on it: the bad file is
 * moved aside under a numbered name with its bytes unchanged, one log line is written, and an
 * empty working store takes its place. Small functions produce the damage, and the parameterized
 * test runs once for each of them. The remaining tests cover what lies around the file: a first
 * launch, a half-made fresh store, a folder, leftover journal files, earlier damaged copies and
 * the preferences store.
 */
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveStore.h"

using engine::LogCapture;
using engine::PreferencesStore;
using engine::SaveStore;
using storage_test::LineCount;
using storage_test::ReadBytes;
using storage_test::RunSql;
using storage_test::TempDirectory;
using storage_test::WriteBytes;

namespace {

// Fills `file` with one kind of damage.
using MakeDamage = void (*)(const std::filesystem::path& file);

struct Damage {
    const char* name;
    MakeDamage make;
};

void Garbage(const std::filesystem::path& file) {
    std::string bytes;
    // A fixed pattern, 11, 48, 85 and so on, so that each run damages the file alike; the bytes do
    // not form a SQLite header.
    for (int i = 0; i < 3000; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) % 251));
    WriteBytes(file, bytes);
}

void TextFile(const std::filesystem::path& file) {
    WriteBytes(file, "GoldCoinNum=5\n");
}

void ForeignDatabase(const std::filesystem::path& file) {
    // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(RunSql(file, "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT)"));
}

void OurTableNameOtherLayout(const std::filesystem::path& file) {
    // The table name matches and the columns do not, so a check of the name alone would let this
    // file through.
    ASSERT_TRUE(RunSql(file, "CREATE TABLE save(key TEXT, value INTEGER)"));
}

void NewerVersion(const std::filesystem::path& file) {
    { SaveStore store(file); }
    // The store above is closed by then, so the file is complete and has the right layout, and its
    // version number is what makes it unusable.
    ASSERT_TRUE(RunSql(file, "PRAGMA user_version = 2"));
}

void PreferencesFileInItsPlace(const std::filesystem::path& file) {
    PreferencesStore prefs(file);
    prefs.SetInt("Music", 1);
}

// A store as the game leaves it on a clean quit: a balance and the plot arrays.
void PlayedStore(const std::filesystem::path& file) {
    SaveStore store(file);
    store.SetInt("GoldCoinNum", 1234);
    for (int i = 0; i < 40; ++i) store.SetIntArray("Key" + std::to_string(i), {i, i, i, i});
}

// Sets one byte of a played store's header.
template <size_t At, char Value>
void PlayedStoreWithHeaderByte(const std::filesystem::path& file) {
    PlayedStore(file);
    std::string bytes = ReadBytes(file);
    // If the byte already had this value the file would stay undamaged and the test would prove
    // nothing.
    ASSERT_NE(bytes[At], Value);
    bytes[At] = Value;
    WriteBytes(file, bytes);
}

void PlayedStoreCutInHalf(const std::filesystem::path& file) {
    PlayedStore(file);
    std::string bytes = ReadBytes(file);
    WriteBytes(file, bytes.substr(0, bytes.size() / 2));
}

void EmptyFile(const std::filesystem::path& file) {
    // SQLite itself takes an empty file for a new database; here it is expected to count as
    // damage.
    WriteBytes(file, "");
}

void OneByte(const std::filesystem::path& file) {
    WriteBytes(file, "S");
}

// A store file whose table pages were overwritten after the header: SQLite opens it, the
// integrity check does not pass.
void TornPages(const std::filesystem::path& file) {
    {
        SaveStore store(file);
        for (int i = 0; i < 400; ++i) store.SetIntArray("Key" + std::to_string(i), {i, i, i, i});
    }
    std::string bytes = ReadBytes(file);
    // The 400 entries must make the file longer than three 4096-byte pages, so that the loop has
    // pages to spoil. It starts at 4104, past the first page with its header, and overwrites each
    // seventh byte: 4104, 4111, 4118.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    for (size_t i = 4096 + 8; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(file, bytes);
}

class DamagedSaveFileTest : public testing::TestWithParam<Damage> {
  protected:
    TempDirectory dir;
    std::filesystem::path file = dir / "save.db";
};

TEST_P(DamagedSaveFileTest, IsMovedAsideWithItsBytesAndAFreshStoreStarts) {
    GetParam().make(file);
    // Read before the store opens, because opening moves the file away.
    const std::string damagedBytes = ReadBytes(file);

    LogCapture log;
    SaveStore store(file);
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_EQ(log.Count("is damaged"), 1) << log.Text();
    EXPECT_EQ(log.Count("save.db.damaged-1"), 1) << log.Text();

    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetInt("GoldCoinNum", 0), 0);
    // The played stores held {1, 1, 1, 1} under Key1, so getting the default {8} shows that
    // nothing was carried over.
    EXPECT_EQ(store.GetIntArray("Key1", {8}), std::vector<int32_t>{8});
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_EQ(ReadBytes(dir / "save.db.damaged-1"), damagedBytes);

    EXPECT_TRUE(store.SetInt("GoldCoinNum", 9));
    // A second store reads the file while the first is still open, so the value must already have
    // been written out.
    EXPECT_EQ(SaveStore(file).GetInt("GoldCoinNum", 0), 9);
}

// The lambda makes each name the suffix of its test, so names have to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SaveStore, DamagedSaveFileTest,
    testing::Values(Damage{"Garbage", Garbage}, Damage{"TextFile", TextFile},
                    Damage{"ForeignDatabase", ForeignDatabase},
                    Damage{"OurTableNameOtherLayout", OurTableNameOtherLayout},
                    Damage{"NewerVersion", NewerVersion},
                    Damage{"PreferencesFileInItsPlace", PreferencesFileInItsPlace},
                    Damage{"TornPages", TornPages}, Damage{"EmptyFile", EmptyFile},
                    Damage{"OneByte", OneByte},
                    // SQLite would open it read-only.
                    Damage{"WriteVersionByte18", PlayedStoreWithHeaderByte<18, 3>},
                    Damage{"ReadVersionByte19", PlayedStoreWithHeaderByte<19, 9>},
                    // SQLite would call it an unsupported file format.
                    Damage{"SchemaFormatByte47", PlayedStoreWithHeaderByte<47, 5>},
                    Damage{"CutInHalf", PlayedStoreCutInHalf}),
    [](const auto& info) { return std::string(info.param.name); });

class DamagedFileTest : public testing::Test {
  protected:
    TempDirectory dir;
    std::filesystem::path file = dir / "save.db";
};

TEST_F(DamagedFileTest, AFirstLaunchMakesTheStoreSilentlyAndWhole) {
    LogCapture log;
    {
        SaveStore store(file);
        EXPECT_TRUE(store.SetInt("GoldCoinNum", 1));
    }
    EXPECT_EQ(log.LineCount(), 0) << log.Text();
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db.damaged-1"));
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db.new"));
    EXPECT_EQ(SaveStore(file).GetInt("GoldCoinNum", 0), 1);
}

TEST_F(DamagedFileTest, AHalfMadeFreshStoreFromACrashIsSimplyMadeAgain) {
    WriteBytes(dir / "save.db.new", "SQLite format 3");  // never renamed into place
    LogCapture log;
    SaveStore store(file);
    EXPECT_TRUE(store.SetInt("GoldCoinNum", 2));
    EXPECT_EQ(log.LineCount(), 0) << log.Text();
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db.new"));
}

TEST_F(DamagedFileTest, AFolderInItsPlaceIsMovedAsideWithWhatItHolds) {
    std::filesystem::create_directories(file);
    WriteBytes(file / "inside.txt", "kept");
    LogCapture log;
    SaveStore store(file);
    EXPECT_EQ(log.Count("a folder, not a file"), 1) << log.Text();
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_EQ(ReadBytes(dir / "save.db.damaged-1" / "inside.txt"), "kept");
    EXPECT_TRUE(store.SetInt("GoldCoinNum", 3));
}

TEST_F(DamagedFileTest, ALogLeftWithoutItsDatabaseIsMovedAsideNotReplayed) {
    {
        SaveStore store(file);
        store.SetInt("GoldCoinNum", 50);
    }
    // To SQLite a -wal file beside a database is its write-ahead log, so a new save.db must not
    // come to stand next to this one. The default of -1 read below shows that the old 50 did not
    // return either.
    WriteBytes(dir / "save.db-wal", std::string(4096, '\x37'));
    std::filesystem::remove(file);
    LogCapture log;
    SaveStore store(file);
    EXPECT_EQ(log.LineCount(), 1) << log.Text();
    EXPECT_EQ(ReadBytes(dir / "save.db.damaged-1-wal"), std::string(4096, '\x37'));
    EXPECT_EQ(store.GetInt("GoldCoinNum", -1), -1);
    EXPECT_TRUE(store.SetInt("GoldCoinNum", 4));
}

TEST_F(DamagedFileTest, EarlierDamagedCopiesAreKept) {
    WriteBytes(dir / "save.db.damaged-1", "first");
    WriteBytes(file, "second damaged file");
    testing::internal::CaptureStderr();
    SaveStore store(file);
    // The number 1 is taken, so the next free one is used and the earlier copy is not overwritten.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("save.db.damaged-2"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir / "save.db.damaged-1"), "first");
    EXPECT_EQ(ReadBytes(dir / "save.db.damaged-2"), "second damaged file");
}

TEST_F(DamagedFileTest, JournalCompanionsMoveWithTheFile) {
    WriteBytes(file, "not a database at all");
    WriteBytes(dir / "save.db-wal", "log");
    WriteBytes(dir / "save.db-shm", "index");
    testing::internal::CaptureStderr();
    SaveStore store(file);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.IsOpen());
    // The -wal ending stays last, so by SQLite's naming the log still belongs to the moved
    // database.
    EXPECT_EQ(ReadBytes(dir / "save.db.damaged-1-wal"), "log");
    // The -shm file is only an index that SQLite rebuilds from the log; it may be rewritten.
    EXPECT_TRUE(std::filesystem::exists(dir / "save.db.damaged-1-shm"));
}

TEST_F(DamagedFileTest, ADamagedPreferencesFileIsMovedAsideToo) {
    std::filesystem::path prefsFile = dir / "prefs.db";
    Garbage(prefsFile);
    testing::internal::CaptureStderr();
    PreferencesStore prefs(prefsFile);
    EXPECT_EQ(LineCount(testing::internal::GetCapturedStderr()), 1);
    EXPECT_EQ(prefs.GetInt("Music", 1), 1);
    EXPECT_TRUE(prefs.SetInt("Music", 0));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db.damaged-1"));
}

}  // namespace
