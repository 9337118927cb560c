#pragma once
// Save files and preferences in one SQLite database file.
//
// Every write is a single transaction, so a crash never leaves half a value; statements are
// prepared once and take their values only through bound parameters. A stored value that cannot
// be read (a save that is not UTF-8 text, a preference whose type or value is damaged) is copied
// to a backup key beside it and reported, and the original row stays until the caller writes a
// new value. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One open database; owns the connection and its prepared statements.
class Database {
 public:
  // Opens (or creates) the file and its folder. A file that is not a readable database is moved
  // aside to "<file>.corrupt-<n>" and a new database is started in its place; nothing is deleted.
  // nullptr and a log line when the file cannot be opened at all.
  static std::unique_ptr<Database> Open(const std::filesystem::path& file);
  static std::unique_ptr<Database> OpenInMemory();

  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Empty for an in-memory database.
  const std::filesystem::path& File() const { return file_; }
  // The raw connection, for tests and tools that inspect or damage rows directly.
  sqlite3* Handle() const { return db_; }

 private:
  friend class SaveFile;
  friend class Prefs;
  friend class StorageTransaction;
  class Query;
  class Transaction;
  enum class Table { Saves, Prefs };

  Database(sqlite3* db, std::filesystem::path file);
  sqlite3_stmt* Statement(const char* sql);
  // Copies the row of key in table to the first free "<key><suffix><n>" (or finds an earlier copy
  // with the same contents); the backup key, or nullopt when the key is absent or the copy failed.
  std::optional<std::string> CopyAside(Table table, const std::string& key, const std::string& suffix);

  sqlite3* db_;
  std::filesystem::path file_;
  // While above 0, SQLite errors go to the debug log only and the last one is kept in lastError_, for a
  // caller that reports a failure itself.
  int quiet_ = 0;
  std::string lastError_;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;  // by SQL text
};

// String values by key: the game's saves ("SaveData", "HeroData", "TroopsData").
class SaveFile {
 public:
  explicit SaveFile(Database& db) : db_(db) {}

  bool Exists(const std::string& key) const;
  // nullopt when the key is absent or its value cannot be read (then it is backed up and logged).
  std::optional<std::string> Load(const std::string& key) const;
  // false on failure, including a value that is not valid UTF-8 text. A key's failure is logged once,
  // when its writes start failing (a later failure of the same key only at debug level), and once more
  // when a write succeeds again.
  bool Save(const std::string& key, const std::string& value);
  // Some key's last write failed: what it holds is older than what the game meant to store.
  bool failing() const { return !failing_.empty(); }
  // For a caller that must not write key (problem says why): counts and reports as a failed write.
  void NotWritten(const std::string& key, const std::string& problem);
  // true when the key is gone afterwards (also when it was never there).
  bool Delete(const std::string& key);
  // Keeps the current value of key under "<key>.backup-<n>" and logs why, so a caller that cannot
  // parse a stored value can start fresh without losing it. Returns the backup key; nullopt when
  // the key is absent or the copy failed.
  std::optional<std::string> Backup(const std::string& key, const std::string& reason);

 private:
  Database& db_;
  std::set<std::string> failing_;  // keys whose last write failed
};

// Small settings: int, float and string values by key.
class Prefs {
 public:
  explicit Prefs(Database& db) : db_(db) {}

  // A key stored as another numeric type is converted (int <-> float); a string read as a number,
  // a number read as a string, an absent or an unreadable key give the default.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  // A value that is not valid UTF-8 text is refused with a log line.
  void SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes are committed at once; kept for callers that flush at pause or quit.
  void Save() {}

 private:
  struct Value;
  std::optional<Value> Read(const std::string& key) const;
  void Write(const std::string& key, const char* type, const std::string& text);

  Database& db_;
};

// Groups the writes to the process-wide database (below) made while it lives into one transaction:
// they reach the file together at Commit, with one sync of the disk, or not at all (a transaction left
// without a commit rolls back). One made while another is open joins it. Main thread only; the
// database must not be replaced (Storage::Init) while one is open.
class StorageTransaction {
 public:
  StorageTransaction();
  ~StorageTransaction();
  StorageTransaction(const StorageTransaction&) = delete;
  StorageTransaction& operator=(const StorageTransaction&) = delete;
  // false and a log line when the writes could not be committed.
  bool Commit();

 private:
  std::unique_ptr<Database::Transaction> transaction_;
};

// The process-wide database of the game. Without Init, an in-memory database is made on first
// use, so headless runs and tests need no files. References from Save() and Prefs() stay valid
// until the next Init.
class Storage {
 public:
  // Opens the database file. On failure (logged by Database::Open) the process's storage is an empty
  // in-memory database, which keeps nothing after the process ends, and false comes back: a program that
  // must keep progress refuses to run on it.
  static bool Init(const std::filesystem::path& file);
  static void InitInMemory();
  static SaveFile& Save();
  static engine::Prefs& Prefs();
};

}  // namespace engine
