/*
 * Checks the SQLite-backed store: saves and preferences written and read through one Database,
 * plus what happens when a value, a table or the whole file is damaged. The in-memory fixture
 * serves value-level tests, where raw SQL plants damage the normal setters would not write. The
 * file fixture serves tests that close and reopen a database or overwrite its bytes. Damaged data
 * is expected to be copied or moved aside under a numbered name and reported in the log, not
 * dropped. Storage holds one process-wide database, so tests that use it initialise it first.
 */
#include "engine/Storage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

void Exec(engine::Database& db, const std::string& sql) {
  char* message = nullptr;
  // A failed ASSERT leaves only this helper, and the calling test runs on. The helper has to
  // return void for ASSERT to compile.
  ASSERT_EQ(sqlite3_exec(db.Handle(), sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
}

// "<storage class>:<hex bytes>" of a row's value, or "" when the row is absent.
std::string Raw(engine::Database& db, const std::string& table, const std::string& key) {
  // Storage class and bytes together tell apart values that look alike as text: the number 42
  // gives "integer:3432", the text '42' gives "text:3432" and NULL gives "null:". For preferences
  // the type column comes first, parted by a slash.
  const std::string sql = table == "prefs"
                              ? "SELECT typeof(type) || ':' || hex(type) || '/' || typeof(value) || ':' || "
                                "hex(value) FROM prefs WHERE key = ?1"
                              : "SELECT typeof(value) || ':' || hex(value) FROM saves WHERE key = ?1";
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
  sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::string result;
  // The text belongs to the statement and is gone after finalize, so it is copied into the string
  // first.
  if (sqlite3_step(stmt) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  return result;
}

int RowCount(engine::Database& db, const std::string& table) {
  sqlite3_stmt* stmt = nullptr;
  // A table name cannot be bound as a parameter, so it is joined into the SQL text.
  EXPECT_EQ(sqlite3_prepare_v2(db.Handle(), ("SELECT count(*) FROM " + table).c_str(), -1, &stmt, nullptr), SQLITE_OK);
  int count = -1;
  if (sqlite3_step(stmt) == SQLITE_ROW) count = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  return count;
}

// Returns a little over 1 MiB of multi-byte text. Whole pieces are appended, so no character is
// cut, and each piece carries its own offset, so a lost or swapped part would show. Two calls give
// equal text, which the reopening test relies on.
std::string BigText() {
  std::string text;
  text.reserve(1 << 20);
  while (text.size() < (1u << 20)) text += "{\"学院\":\"第" + std::to_string(text.size()) + "间教室\"},";
  return text;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The stream closes on return, so the bytes are in the file before a test opens it as a database.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class StorageTest : public ::testing::Test {
 protected:
  // Declared first because the two members below are built from it; being destroyed in reverse
  // order, they also go before it does.
  std::unique_ptr<engine::Database> db = engine::Database::OpenInMemory();
  engine::SaveFile save{*db};
  engine::Prefs prefs{*db};
};

// A fresh folder under the system's temporary folder, removed afterwards.
class StorageFileTest : public ::testing::Test {
 protected:
  StorageFileTest() {
    folder = fs::temp_directory_path() / ("academy-storage-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Only clears leftovers and does not create the folder. Tests that write a file themselves
    // create it, the others leave that to the database.
    fs::remove_all(folder);
  }
  ~StorageFileTest() override {
    engine::Storage::InitInMemory();  // lets go of any file the process-wide database holds
    // The overload with an error code reports failure without throwing, which matters inside a
    // destructor.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  fs::path folder;
};

}  // namespace

TEST_F(StorageTest, SaveRoundTripsValuesUnderAnyKey) {
  // Quotes, an SQL fragment, wildcard characters, non-ASCII text and the empty string must all
  // work as plain keys.
  const std::vector<std::string> keys = {"SaveData", "it's", "x\"); DROP TABLE saves; --", "%_*?[", "存档键", ""};
  const std::vector<std::string> values = {"", "{\"money\":150.0}", "学院的存档", BigText()};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Six keys share four values, so the index wraps: key 4 gets the empty string and key 5 the
    // JSON text.
    const std::string& value = values[i % values.size()];
    EXPECT_FALSE(save.Exists(keys[i]));
    ASSERT_TRUE(save.Save(keys[i], value));
    EXPECT_TRUE(save.Exists(keys[i]));
  }
  // Reading starts only after all keys are written, so a key that overwrote another one would be
  // noticed.
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(save.Load(keys[i]), values[i % values.size()]) << keys[i];

  ASSERT_TRUE(save.Save("it's", "second"));
  EXPECT_EQ(save.Load("it's"), "second");

  EXPECT_TRUE(save.Delete("it's"));
  EXPECT_FALSE(save.Exists("it's"));
  EXPECT_EQ(save.Load("it's"), std::nullopt);
  // Deleting a key that is already gone counts as success.
  EXPECT_TRUE(save.Delete("it's"));
  EXPECT_EQ(save.Load("SaveData"), "");  // other keys untouched
  EXPECT_EQ(RowCount(*db, "saves"), static_cast<int>(keys.size()) - 1);

  engine::LogCapture capture;
  // 0xC3 opens a two-byte character, but '(' cannot continue it. The save is refused and the
  // earlier empty value stays.
  EXPECT_FALSE(save.Save("SaveData", "bad \xC3("));
  EXPECT_TRUE(capture.Contains("not valid UTF-8"));
  EXPECT_EQ(save.Load("SaveData"), "");
}

TEST(StorageSaveFailureTest, ASaveThatKeepsFailingSaysSoOnceAndOnceMoreWhenItIsWrittenAgain) {
  // breakIt makes writing fail while the connection stays open, and mendIt undoes it. The log is
  // expected to speak on the change of state, not on every attempt.
  struct Case {
    const char* what;
    const char* breakIt;
    const char* mendIt;
  };
  const Case cases[] = {
      {"a saves table of another shape", "DROP TABLE saves; CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, other);",
       "DROP TABLE saves; CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, value);"},
      {"a trigger that aborts updates",
       "CREATE TRIGGER keep BEFORE UPDATE ON saves BEGIN SELECT RAISE(ABORT, 'kept'); END;", "DROP TRIGGER keep;"},
      {"a view in the table's place",
       "DROP TABLE saves; CREATE VIEW saves AS SELECT 'SaveData' AS key, 'old' AS value;",
       "DROP VIEW saves; CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, value);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto db = engine::Database::OpenInMemory();
    engine::SaveFile save(*db);
    // The row must exist beforehand, since the trigger case fires on updates only and a first
    // insert would get through.
    ASSERT_TRUE(save.Save("SaveData", "first"));
    Exec(*db, c.breakIt);
    engine::LogCapture capture;
    for (int hour = 0; hour < 3; ++hour) EXPECT_FALSE(save.Save("SaveData", "hour " + std::to_string(hour)));
    EXPECT_TRUE(save.failing());
    // Three failed attempts, one line.
    EXPECT_EQ(capture.Count("could not be written"), 1u) << ::testing::PrintToString(capture.Lines());
    EXPECT_TRUE(capture.Contains("Save value \"SaveData\" could not be written (SQLite: "));
    Exec(*db, c.mendIt);
    EXPECT_TRUE(save.Save("SaveData", "mended"));
    EXPECT_FALSE(save.failing());
    EXPECT_EQ(capture.Count("Save value \"SaveData\" is written again"), 1u);
    EXPECT_EQ(save.Load("SaveData"), "mended");
  }
}

TEST_F(StorageTest, PrefsRoundTripEveryType) {
  EXPECT_EQ(prefs.GetInt("CurMapID", 1), 1);
  EXPECT_EQ(prefs.GetFloat("OnlineTime", 2.5f), 2.5f);
  EXPECT_EQ(prefs.GetString("PlayerBehavior", "none"), "none");
  EXPECT_FALSE(prefs.HasKey("CurMapID"));

  // The fallback 99 is not among the values, so a lost write cannot pass for a good read.
  for (const int v : {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    prefs.SetInt("CurMapID", v);
    EXPECT_EQ(prefs.GetInt("CurMapID", 99), v);
  }
  for (const float v : {0.1f, -0.0f, 1e-45f, 3.4028235e38f, 1234.5678f, std::numeric_limits<float>::infinity()}) {
    prefs.SetFloat("CameraX-Tavrin", v);
    // Compared by bits because -0.0f == 0.0f holds, so a plain comparison would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat("CameraX-Tavrin", 99)), std::bit_cast<std::uint32_t>(v));
  }
  const std::string big = BigText();
  for (const std::string& v : {std::string(), std::string("还没存储过离线数据"), std::string("a'b\"c;--"), big}) {
    prefs.SetString("PlayerBehavior", v);
    EXPECT_EQ(prefs.GetString("PlayerBehavior", "x"), v);
  }

  prefs.SetString("x'; DELETE FROM prefs; --", "kept");
  EXPECT_EQ(prefs.GetString("x'; DELETE FROM prefs; --"), "kept");
  // Still present, so the DELETE inside the key above was stored as text and not run.
  EXPECT_TRUE(prefs.HasKey("CurMapID"));

  prefs.SetInt("isSoundOn", 1);
  prefs.SetString("isSoundOn", "on");  // a later write of another type replaces the value
  EXPECT_EQ(prefs.GetString("isSoundOn"), "on");
  // The text "on" is no integer, so the caller's default comes back.
  EXPECT_EQ(prefs.GetInt("isSoundOn", 7), 7);

  prefs.DeleteKey("isSoundOn");
  EXPECT_FALSE(prefs.HasKey("isSoundOn"));
  // Written before DeleteAll so that there is a save that could be lost.
  ASSERT_TRUE(save.Save("SaveData", "{}"));
  prefs.DeleteAll();
  prefs.Save();
  EXPECT_FALSE(prefs.HasKey("CurMapID"));
  EXPECT_EQ(RowCount(*db, "prefs"), 0);
  EXPECT_EQ(save.Load("SaveData"), "{}");  // saves are not preferences

  engine::LogCapture capture;
  prefs.SetString("name", "\xFF");
  EXPECT_TRUE(capture.Contains("not valid UTF-8"));
  EXPECT_FALSE(prefs.HasKey("name"));
}

TEST_F(StorageTest, PrefsOfAnotherTypeConvertNumbersAndOtherwiseGiveTheDefault) {
  prefs.SetInt("int", 7);
  prefs.SetFloat("float", 2.9f);
  prefs.SetFloat("negative", -2.9f);
  prefs.SetFloat("huge", 3e9f);
  prefs.SetString("text", "12");
  EXPECT_EQ(prefs.GetFloat("int", -1), 7.0f);
  EXPECT_EQ(prefs.GetString("int", "d"), "d");
  // Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2. 3e9 is above the int maximum of
  // 2147483647, so the default is returned.
  EXPECT_EQ(prefs.GetInt("float", -1), 2);
  EXPECT_EQ(prefs.GetInt("negative", -1), -2);
  EXPECT_EQ(prefs.GetInt("huge", -1), -1);
  EXPECT_EQ(prefs.GetString("float", "d"), "d");
  // Text is not parsed as a number, even when it reads "12".
  EXPECT_EQ(prefs.GetInt("text", -1), -1);
  EXPECT_EQ(prefs.GetFloat("text", -1), -1.0f);
  EXPECT_EQ(RowCount(*db, "prefs"), 5);  // a type mismatch is not damage: nothing is backed up
}

TEST_F(StorageTest, UnreadableSaveIsCopiedAsideAndReported) {
  // Text with a broken UTF-8 sequence, a blob, NULL and a number: a save is readable only as valid
  // text.
  const char* const damage[] = {"CAST(X'7B22C328' AS TEXT)", "X'00FF10'", "NULL", "42"};
  for (const char* value : damage) {
    SCOPED_TRACE(value);
    // Also removes the copy from the round before, so numbering starts at 1 again.
    Exec(*db, "DELETE FROM saves");
    Exec(*db, std::string("INSERT INTO saves(key, value) VALUES('SaveData', ") + value + ")");
    const std::string raw = Raw(*db, "saves", "SaveData");

    engine::LogCapture capture;
    EXPECT_EQ(save.Load("SaveData"), std::nullopt);
    EXPECT_TRUE(capture.Contains("Save value \"SaveData\" cannot be read"));
    EXPECT_TRUE(capture.Contains("kept a copy under \"SaveData.unreadable-1\""));
    EXPECT_EQ(Raw(*db, "saves", "SaveData.unreadable-1"), raw);
    EXPECT_TRUE(save.Exists("SaveData"));
    EXPECT_EQ(Raw(*db, "saves", "SaveData"), raw);  // the original stays until it is written

    // Reading it again reports the same copy instead of making another one.
    capture.Clear();
    EXPECT_EQ(save.Load("SaveData"), std::nullopt);
    EXPECT_TRUE(capture.Contains("\"SaveData.unreadable-1\""));
    // The original and one copy, although it was loaded twice.
    EXPECT_EQ(RowCount(*db, "saves"), 2);

    ASSERT_TRUE(save.Save("SaveData", "{\"fresh\":true}"));
    EXPECT_EQ(save.Load("SaveData"), "{\"fresh\":true}");
    EXPECT_EQ(Raw(*db, "saves", "SaveData.unreadable-1"), raw);
  }

  // Different damage under a key that already has a copy goes to the next free key.
  Exec(*db, "UPDATE saves SET value = X'01' WHERE key = 'SaveData'");
  // After the last round copy 1 holds the number 42, which differs from the blob 01, so a second
  // copy is made.
  EXPECT_EQ(save.Load("SaveData"), std::nullopt);
  EXPECT_EQ(Raw(*db, "saves", "SaveData.unreadable-2"), "blob:01");
}

TEST_F(StorageTest, UnreadablePrefIsCopiedAsideAndReported) {
  // Each row is a type and a value that do not go together: an unknown type, trailing letters,
  // numbers beyond the range of int or float, empty or broken text, blobs and NULL. The last one
  // is an SQL number where text is expected, and that counts as damage too.
  const char* const damage[] = {
      "'bool', '1'",     "'int', '12abc'", "'int', '99999999999'",          "'int', ''",      "'float', 'fast'",
      "'float', '1e50'", "'int', X'3132'", "'string', CAST(X'FF' AS TEXT)", "'string', NULL", "'float', 2.5",
  };
  for (const char* row : damage) {
    SCOPED_TRACE(row);
    Exec(*db, "DELETE FROM prefs");
    Exec(*db, std::string("INSERT INTO prefs(key, type, value) VALUES('OnlineTime', ") + row + ")");
    const std::string raw = Raw(*db, "prefs", "OnlineTime");

    engine::LogCapture capture;
    EXPECT_EQ(prefs.GetFloat("OnlineTime", 4.5f), 4.5f);
    EXPECT_EQ(prefs.GetInt("OnlineTime", 4), 4);
    EXPECT_EQ(prefs.GetString("OnlineTime", "d"), "d");
    EXPECT_TRUE(capture.Contains("Preference \"OnlineTime\" cannot be read"));
    // All three getters report the damage whatever type they ask for, yet they share a single
    // copy, hence two rows in the table.
    EXPECT_EQ(capture.Count("kept a copy under \"OnlineTime.unreadable-1\""), 3u);
    EXPECT_EQ(Raw(*db, "prefs", "OnlineTime.unreadable-1"), raw);
    EXPECT_EQ(Raw(*db, "prefs", "OnlineTime"), raw);
    EXPECT_TRUE(prefs.HasKey("OnlineTime"));
    EXPECT_EQ(RowCount(*db, "prefs"), 2);

    prefs.SetFloat("OnlineTime", 30.5f);
    EXPECT_EQ(prefs.GetFloat("OnlineTime"), 30.5f);
  }
}

TEST_F(StorageTest, BackupKeepsTheCurrentValueUnderANewKey) {
  // Broken JSON but valid UTF-8, so the store itself can read it. Setting it aside is the caller's
  // decision, made with Backup and a reason for the log.
  ASSERT_TRUE(save.Save("HeroData", "{\"mHeros\":["));
  engine::LogCapture capture;
  EXPECT_EQ(save.Backup("HeroData", "cannot parse"), "HeroData.backup-1");
  EXPECT_TRUE(capture.Contains("Save value \"HeroData\" kept under \"HeroData.backup-1\": cannot parse"));
  EXPECT_EQ(save.Backup("HeroData", "again"), "HeroData.backup-1");  // same text, same copy

  ASSERT_TRUE(save.Save("HeroData", "{}"));
  // The value has changed since the first backup, so it gets the next number and the first copy
  // stays as it was.
  EXPECT_EQ(save.Backup("HeroData", "second"), "HeroData.backup-2");
  EXPECT_EQ(save.Load("HeroData.backup-1"), "{\"mHeros\":[");
  EXPECT_EQ(save.Load("HeroData.backup-2"), "{}");
  EXPECT_EQ(save.Load("HeroData"), "{}");

  // With no value there is nothing to copy: the result is empty and the log says so.
  EXPECT_EQ(save.Backup("TroopsData", "absent"), std::nullopt);
  EXPECT_TRUE(capture.Contains("\"TroopsData\" could not be kept aside"));
}

TEST_F(StorageFileTest, ReopeningTheFileGivesBackWhatWasWritten) {
  // Neither folder exists yet, so Open has to create the missing parents.
  const fs::path file = folder / "nested" / "academy.db";
  {
    auto db = engine::Database::Open(file);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->File(), file);
    engine::SaveFile save(*db);
    engine::Prefs prefs(*db);
    ASSERT_TRUE(save.Save("SaveData", "学院"));
    ASSERT_TRUE(save.Save("TroopsData", BigText()));
    prefs.SetInt("CurMapID", 2);
    prefs.SetFloat("CameraZoom-Tavrin", 0.1f);
    prefs.SetString("IsNewUser", "旧");
  }
  // The first database went out of scope with the block above, so these values come from the file.
  auto db = engine::Database::Open(file);
  ASSERT_NE(db, nullptr);
  engine::SaveFile save(*db);
  engine::Prefs prefs(*db);
  EXPECT_EQ(save.Load("SaveData"), "学院");
  EXPECT_EQ(save.Load("TroopsData"), BigText());
  EXPECT_EQ(prefs.GetInt("CurMapID"), 2);
  EXPECT_EQ(prefs.GetFloat("CameraZoom-Tavrin"), 0.1f);
  EXPECT_EQ(prefs.GetString("IsNewUser"), "旧");
}

TEST_F(StorageFileTest, AFileThatIsNotADatabaseIsMovedAsideAndANewOneStarted) {
  fs::create_directories(folder);
  const fs::path file = folder / "academy.db";
  const std::string garbage = std::string(4096, 'x') + "not a database";
  // The second round shows that a new damaged file takes the next number instead of replacing the
  // first one.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // In round two this overwrites the working database that round one left. That one is closed by
    // then, as it lives inside the loop body.
    WriteBytes(file, garbage);
    const std::string aside = file.string() + ".corrupt-" + std::to_string(round);

    engine::LogCapture capture;
    auto db = engine::Database::Open(file);
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(capture.Contains("moved it to " + aside + " and started a new one"));
    EXPECT_EQ(ReadBytes(aside), garbage);

    engine::SaveFile save(*db);
    EXPECT_FALSE(save.Exists("SaveData"));
    ASSERT_TRUE(save.Save("SaveData", "{}"));
    EXPECT_EQ(save.Load("SaveData"), "{}");
  }
}

TEST_F(StorageFileTest, ADatabaseWithDamagedPagesIsMovedAside) {
  const fs::path file = folder / "academy.db";
  {
    auto db = engine::Database::Open(file);
    ASSERT_NE(db, nullptr);
    engine::SaveFile save(*db);
    // About 150000 bytes in all, which guarantees many pages behind the first. Leaving the block
    // closes the database, so the main file is complete when it is read below.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(save.Save("key" + std::to_string(i), std::string(3000, 'a' + i % 26)));
  }
  // Overwrite everything after the first page (the header stays valid, the tables do not).
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 8192u);
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
  WriteBytes(file, bytes);

  engine::LogCapture capture;
  auto db = engine::Database::Open(file);
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(capture.Contains("cannot be read"));
  // The damaged file is moved with its bytes unchanged, so its content can still be examined.
  EXPECT_EQ(ReadBytes(file.string() + ".corrupt-1"), bytes);
  EXPECT_FALSE(engine::SaveFile(*db).Exists("key1"));
}

TEST_F(StorageFileTest, AFileThatCannotBeOpenedGivesNoDatabase) {
  fs::create_directories(folder);
  WriteBytes(folder / "plain", "a file, not a folder");
  // The parent is a plain file, so no folder can be made there and Open has to give up.
  const fs::path file = folder / "plain" / "academy.db";

  engine::LogCapture capture;
  EXPECT_EQ(engine::Database::Open(file), nullptr);
  EXPECT_TRUE(capture.Contains("academy.db"));
  EXPECT_EQ(ReadBytes(folder / "plain"), "a file, not a folder");

  // The process-wide storage still answers, in memory, and says nothing the caller may contradict: the
  // program decides whether to run without keeping anything.
  capture.Clear();
  // False means the file is not in use, yet Save() below works on a database in memory.
  EXPECT_FALSE(engine::Storage::Init(file));
  EXPECT_TRUE(capture.Contains("academy.db"));
  EXPECT_FALSE(capture.Contains("falls back"));
  EXPECT_TRUE(engine::Storage::Save().Save("SaveData", "{}"));
  EXPECT_EQ(engine::Storage::Save().Load("SaveData"), "{}");
}

TEST_F(StorageFileTest, ProcessWideStorageUsesTheInitialisedDatabase) {
  // Starts from an empty store, whatever an earlier test in the same process left behind.
  engine::Storage::InitInMemory();
  EXPECT_FALSE(engine::Storage::Save().Exists("SaveData"));
  engine::Storage::Prefs().SetInt("CurMapID", 3);
  EXPECT_EQ(engine::Storage::Prefs().GetInt("CurMapID"), 3);

  const fs::path file = folder / "academy.db";
  ASSERT_TRUE(engine::Storage::Init(file));
  EXPECT_FALSE(engine::Storage::Prefs().HasKey("CurMapID"));  // a new database, not the memory one
  ASSERT_TRUE(engine::Storage::Save().Save("SaveData", "{\"a\":1}"));
  engine::Storage::Prefs().SetString("IsNewUser", "2");

  // Switching to memory lets go of the file, so the values read after the next Init must have been
  // stored on disk.
  engine::Storage::InitInMemory();
  EXPECT_FALSE(engine::Storage::Save().Exists("SaveData"));
  ASSERT_TRUE(engine::Storage::Init(file));
  EXPECT_EQ(engine::Storage::Save().Load("SaveData"), "{\"a\":1}");
  EXPECT_EQ(engine::Storage::Prefs().GetString("IsNewUser"), "2");
}

TEST_F(StorageFileTest, ATransactionWritesItsSavesTogetherOrNotAtAll) {
  const fs::path file = folder / "academy.db";
  ASSERT_TRUE(engine::Storage::Init(file));
  ASSERT_TRUE(engine::Storage::Save().Save("SaveData", "old"));
  {
    // Left without a commit: the inner one's commit only joins it, so nothing of either is kept.
    engine::StorageTransaction outer;
    engine::Storage::Save().Save("SaveData", "new");
    {
      engine::StorageTransaction inner;
      engine::Storage::Prefs().SetString("IsNewUser", "2");
      // True here only means that the inner transaction joined the outer one; its preference is
      // still lost when the outer one ends without a commit.
      EXPECT_TRUE(inner.Commit());
    }
  }
  EXPECT_EQ(engine::Storage::Save().Load("SaveData"), "old");
  EXPECT_FALSE(engine::Storage::Prefs().HasKey("IsNewUser"));
  {
    engine::StorageTransaction outer;
    engine::Storage::Save().Save("SaveData", "new");
    engine::Storage::Prefs().SetString("IsNewUser", "2");
    EXPECT_TRUE(outer.Commit());
  }
  // The file keeps a write-ahead log, and what was committed is there after reopening.
  EXPECT_TRUE(fs::exists(folder / "academy.db-wal"));
  // The log file is checked before this switch because SQLite normally merges it into the database
  // and deletes it when the last connection closes.
  engine::Storage::InitInMemory();
  ASSERT_TRUE(engine::Storage::Init(file));
  EXPECT_EQ(engine::Storage::Save().Load("SaveData"), "new");
  EXPECT_EQ(engine::Storage::Prefs().GetString("IsNewUser"), "2");
}
