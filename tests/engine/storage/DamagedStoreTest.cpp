/*
 * Damages a store file in several ways and checks that opening it still gives a working, empty
 * store, with the old bytes kept beside it under a numbered name. A damage function fills the path
 * that the fixture supplies; the parameterised test then reads the bytes, opens a store over them
 * and compares the copy. The bytes must be read before the store opens, because opening moves the
 * file away. The plain fixture covers an empty file, earlier copies, journal companions and the
 * preferences store.
 */
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveStore.h"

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
    // 37 and 251 share no divisor, so the bytes run through 251 different values (11, 48, 85, ...)
    // before they repeat. The first one already differs from the "S" that starts a SQLite header.
    for (int i = 0; i < 3000; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) % 251));
    WriteBytes(file, bytes);
}

void TextFile(const std::filesystem::path& file) {
    WriteBytes(file, "GoldCoinNum=5\n");
}

void ForeignDatabase(const std::filesystem::path& file) {
    // This is a sound SQLite database, so refusing it takes more than finding out whether SQLite
    // can open it.
    ASSERT_TRUE(RunSql(file, "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT)"));
}

void OurTableNameOtherLayout(const std::filesystem::path& file) {
    // A save row has a type between key and value. This table lacks that column, so the name alone
    // does not make it a store.
    ASSERT_TRUE(RunSql(file, "CREATE TABLE save(key TEXT, value INTEGER)"));
}

void NewerVersion(const std::filesystem::path& file) {
    { SaveStore store(file); }
    // The store above is closed by now, so the file is complete and differs from a good one only
    // in its version number.
    ASSERT_TRUE(RunSql(file, "PRAGMA user_version = 2"));
}

void PreferencesFileInItsPlace(const std::filesystem::path& file) {
    PreferencesStore prefs(file);
    // The preferences store closes on return, before the test reads the bytes.
    prefs.SetInt("Music", 1);
}

// A store file whose table pages were overwritten after the header: SQLite opens it, the
// integrity check does not pass.
void TornPages(const std::filesystem::path& file) {
    {
        SaveStore store(file);
        for (int i = 0; i < 400; ++i) store.SetIntArray("Key" + std::to_string(i), {i, i, i, i});
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Starts at byte 4104, inside the second 4096-byte page, and hits every seventh byte from
    // there. The first page, which holds the SQLite header, stays whole.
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
    const std::string damagedBytes = ReadBytes(file);
    ASSERT_FALSE(damagedBytes.empty());

    testing::internal::CaptureStderr();
    // The move happens while the store opens, so the capture surrounds just this line.
    SaveStore store(file);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LineCount(err), 1) << err;
    EXPECT_NE(err.find("save.db.damaged-1"), std::string::npos) << err;

    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetInt("GoldCoinNum", 0), 0);
    // TornPages had stored {1, 1, 1, 1} under this key. Getting {8} back shows that nothing of the
    // old content came through.
    EXPECT_EQ(store.GetIntArray("Key1", {8}), std::vector<int32_t>{8});
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_EQ(ReadBytes(dir / "save.db.damaged-1"), damagedBytes);

    EXPECT_TRUE(store.SetInt("GoldCoinNum", 9));
    // A second store on the same path reads the 9, so the write reached the file and not just the
    // first object.
    EXPECT_EQ(SaveStore(file).GetInt("GoldCoinNum", 0), 9);
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(SaveStore, DamagedSaveFileTest,
                         testing::Values(Damage{"Garbage", Garbage}, Damage{"TextFile", TextFile},
                                         Damage{"ForeignDatabase", ForeignDatabase},
                                         Damage{"OurTableNameOtherLayout", OurTableNameOtherLayout},
                                         Damage{"NewerVersion", NewerVersion},
                                         Damage{"PreferencesFileInItsPlace",
                                                PreferencesFileInItsPlace},
                                         Damage{"TornPages", TornPages}),
                         [](const auto& info) { return std::string(info.param.name); });

class DamagedFileTest : public testing::Test {
  protected:
    TempDirectory dir;
    std::filesystem::path file = dir / "save.db";
};

TEST_F(DamagedFileTest, AnEmptyFileIsAFreshStoreNotDamage) {
    // SQLite takes a file of zero length for a new, empty database.
    WriteBytes(file, "");
    testing::internal::CaptureStderr();
    SaveStore store(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(store.SetInt("GoldCoinNum", 1));
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db.damaged-1"));
}

TEST_F(DamagedFileTest, EarlierDamagedCopiesAreKept) {
    // Number 1 is taken, so the next damaged file must get number 2 and leave the first copy
    // alone.
    WriteBytes(dir / "save.db.damaged-1", "first");
    WriteBytes(file, "second damaged file");
    testing::internal::CaptureStderr();
    SaveStore store(file);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("save.db.damaged-2"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir / "save.db.damaged-1"), "first");
    EXPECT_EQ(ReadBytes(dir / "save.db.damaged-2"), "second damaged file");
}

TEST_F(DamagedFileTest, JournalCompanionsMoveWithTheFile) {
    WriteBytes(file, "not a database at all");
    // SQLite pairs a log with a database by name, so a log left here would belong to the fresh
    // store. Under its new name it still matches the moved database.
    WriteBytes(dir / "save.db-wal", "log");
    WriteBytes(dir / "save.db-shm", "index");
    testing::internal::CaptureStderr();
    SaveStore store(file);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.IsOpen());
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
