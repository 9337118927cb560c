/*
 * Keeps string saves and typed preferences in two SQLite tables behind one connection. Opening
 * checks the file and replaces a damaged one; after that, SaveFile and Prefs run each statement
 * through a Query, which borrows a prepared statement from the Database's cache. Values are
 * validated on the way in and again on the way out, and a row that fails on reading is copied
 * aside by CopyAside within a Transaction. At the end, Storage holds the one installed database
 * with its SaveFile and Prefs, which refer to it and must be dropped before it.
 */
#include "engine/Storage.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Value columns carry no declared type, so SQLite keeps exactly what was bound (or what damage
// left there) and the readers below can tell text from anything else.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS saves(key TEXT PRIMARY KEY NOT NULL, value);"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);";

// Decodes one sequence at a time and checks the code point it yields. The bytes C3 A9 start with
// code 3 and become (3 << 6) | 0x29 = 0xE9, which is accepted; C0 80 decodes to 0, below the least
// value 0x80 for two bytes, and is refused. Empty text is valid.
bool IsUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((c & 0xE0) == 0xC0) {
      length = 2, code = c & 0x1F, least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, code = c & 0x0F, least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, code = c & 0x07, least = 0x10000;
    } else {
      // A continuation byte where a sequence should start, or a lead byte of F8 and above, ends up
      // here.
      return false;
    }
    // Must come before the loop below, which would otherwise read past the end when the text is
    // cut inside a sequence. i is less than n here, so the subtraction cannot wrap.
    if (n - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      code = (code << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

// to_chars writes the shortest text that reads back as the same float and ignores the locale, so a
// preference survives the trip through ParseWhole unchanged. It adds no terminating zero, hence
// the explicit end pointer.
std::string FloatText(float value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// Accepts the text only when the number uses all of it and fits T. "12x" stops before the x and
// fails, and so do a leading space or a '+'. out may already have been changed on failure, so use
// it only after true.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

const char* StorageClassName(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real number";
    case SQLITE_BLOB:
      return "a blob";
    case SQLITE_NULL:
      return "null";
    default:
      return "text";
  }
}

}  // namespace

// One use of a cached prepared statement; resets it and clears its bindings when done.
class Database::Query {
 public:
  // A statement that cannot be prepared leaves stmt_ null; Bind and Row then do nothing and ok()
  // is false, so callers need only check the final result. Type, Text and Integer have no such
  // check and may be called only after Row returned true.
  Query(Database& db, const char* sql) : db_(db), sql_(sql), stmt_(db.Statement(sql)) {}
  // The statement goes back to the cache, so it must not keep a read open or hold pointers to text
  // that is about to disappear. Queries with the same SQL text share one statement, so their
  // lifetimes must not overlap.
  ~Query() {
    if (stmt_ != nullptr) {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
    }
  }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // The text must outlive the query's steps.
  Query& Bind(int index, std::string_view text) {
    // After one failed bind the later ones are skipped, so the first error is the one that is
    // kept.
    if (stmt_ != nullptr && ok_)
      Check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    return *this;
  }

  // Steps once: true when a row is ready. False at the end or on an error (see ok()).
  bool Row() {
    if (stmt_ == nullptr || !ok_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Check(rc);
    return false;
  }
  // Runs a statement that returns no rows; true on success.
  bool Run() {
    // Row returns false both at the normal end and on an error, so the result comes from ok().
    Row();
    return ok();
  }

  bool ok() const { return stmt_ != nullptr && ok_; }
  int Type(int column) const { return sqlite3_column_type(stmt_, column); }
  // The view points into SQLite's own memory and ends with the next step or the reset in the
  // destructor; copy it to keep it. The text is fetched before its length because fetching may
  // convert the value and change the byte count.
  std::string_view Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text == nullptr ? std::string_view() : std::string_view(text, sqlite3_column_bytes(stmt_, column));
  }
  long long Integer(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  void Check(int rc) {
    if (rc == SQLITE_OK) return;
    ok_ = false;
    // SQLite keeps only the message of the latest call on the connection, so it is copied here
    // before another statement replaces it.
    db_.lastError_ = sqlite3_errmsg(db_.db_);
    if (db_.quiet_ > 0)
      LogDebug("SQLite error {} ({}) in: {}", rc, db_.lastError_, sql_);
    else
      LogError("SQLite error {} ({}) in: {}", rc, db_.lastError_, sql_);
  }

  Database& db_;
  const char* sql_;
  sqlite3_stmt* stmt_;
  bool ok_ = true;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back when left without a commit. Inside another transaction it
// is a savepoint of that one, and its writes reach the file with the outer commit.
class Database::Transaction {
 public:
  // Autocommit is off exactly while a transaction is open, which is how nesting is detected. open_
  // is computed from nested_, so nested_ must stay declared before it. BEGIN IMMEDIATE takes the
  // write lock at once, so a conflict with another connection shows up here and not halfway
  // through the writes.
  explicit Transaction(Database& db)
      : db_(db),
        nested_(sqlite3_get_autocommit(db.db_) == 0),
        open_(Query(db, nested_ ? "SAVEPOINT nested" : "BEGIN IMMEDIATE").Run()) {}
  ~Transaction() {
    if (!open_) return;
    if (nested_) {
      // ROLLBACK TO undoes the writes but leaves the savepoint in place; RELEASE then removes it,
      // so the outer transaction continues as if this one had never begun.
      Query(db_, "ROLLBACK TO nested").Run();
      Query(db_, "RELEASE nested").Run();
    } else {
      Query(db_, "ROLLBACK").Run();
    }
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool open() const { return open_; }
  bool Commit() {
    if (!open_) return false;
    if (!Query(db_, nested_ ? "RELEASE nested" : "COMMIT").Run()) return false;  // the destructor rolls back
    open_ = false;
    return true;
  }

 private:
  Database& db_;
  bool nested_;
  bool open_;
};

namespace {

// The SQL of one table that backups need.
struct TableSql {
  const char* exists;  // ?1 key
  const char* same;    // ?1 candidate key, ?2 source key: one row, 1 when both rows are equal
  const char* copy;    // ?1 new key, ?2 source key
};

// The comparison uses IS because it yields 1 for two nulls, where = would yield null. Text '1' and
// the integer 1 stay different, as the value column converts nothing. Both tables number their
// parameters alike, so CopyAside can work with either.
const TableSql kSaves{
    "SELECT 1 FROM saves WHERE key = ?1",
    "SELECT value IS (SELECT value FROM saves WHERE key = ?2) FROM saves WHERE key = ?1",
    "INSERT INTO saves(key, value) SELECT ?1, value FROM saves WHERE key = ?2",
};
const TableSql kPrefs{
    "SELECT 1 FROM prefs WHERE key = ?1",
    "SELECT type IS (SELECT type FROM prefs WHERE key = ?2) AND value IS (SELECT value FROM prefs WHERE key = ?2) "
    "FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, type, value) SELECT ?1, type, value FROM prefs WHERE key = ?2",
};

// Opens the file and checks that it is a sound database with our tables. On failure, code holds
// SQLite's primary result code and problem its message.
sqlite3* OpenChecked(const std::string& name, int& code, std::string& problem) {
  sqlite3* db = nullptr;
  code = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The single way out on failure. The message arrives as its own string, so it outlives the
  // connection that is closed here; a failed open can leave a handle that still needs closing. The
  // mask reduces an extended code to its primary one: SQLITE_IOERR_READ, 266, becomes 10,
  // SQLITE_IOERR. Open compares against primary codes.
  auto fail = [&](int rc, std::string message) -> sqlite3* {
    code = rc & 0xFF;
    problem = std::move(message);
    sqlite3_close_v2(db);
    return nullptr;
  };
  if (code != SQLITE_OK) return fail(code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
  // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(db, 2000);

  sqlite3_stmt* check = nullptr;
  // Opening alone does not read the file's contents, so a file that is no database is first
  // noticed here, at prepare or at the step.
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
  std::string verdict;
  // One step is enough: a sound database gives the single row "ok", and otherwise the first row
  // describes a problem. With no row at all the verdict stays empty and counts as damage.
  rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    verdict = text != nullptr ? text : "";
  }
  const int stepped = rc;
  // Finalized before any of the returns below, because an unfinished statement would keep the
  // connection alive after sqlite3_close_v2.
  sqlite3_finalize(check);
  if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) return fail(stepped, sqlite3_errmsg(db));
  if (verdict != "ok") {
    // The first finding is enough for the log; the check can list a hundred of them.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    if (verdict.size() > 200) verdict = verdict.substr(0, 200) + "...";
    return fail(SQLITE_CORRUPT, "integrity check: " + verdict);
  }

  char* message = nullptr;
  if (name != ":memory:") {
    // A write-ahead log: a commit is one append and one sync of the log, and a kill at any moment
    // leaves the last committed state. With full syncs a commit is on the disk when it returns.
    // Where the file system cannot keep a log beside the file, the database keeps its rollback journal.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
      LogWarning("The database {} keeps its rollback journal: {}", name,
                 message != nullptr ? message : sqlite3_errstr(rc));
      sqlite3_free(message);
      message = nullptr;
    }
  }
  // Creates only what is absent, so the same call serves a new file and an existing one.
  rc = sqlite3_exec(db, kSchema, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    std::string text = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return fail(rc, text);
  }
  code = SQLITE_OK;
  return db;
}

// += appends to the name itself, where / would add a path component: "game.db" and "-wal" give
// "game.db-wal", the way SQLite names its companion files.
fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// Moves the damaged file and its journal files to the first free "<file>.corrupt-<n>".
std::optional<fs::path> MoveAside(const fs::path& file) {
  static const char* const kCompanions[] = {"-journal", "-wal", "-shm"};
  std::error_code ec;
  for (int n = 1;; ++n) {
    const fs::path aside = WithSuffix(file, ".corrupt-" + std::to_string(n));
    // A number counts as free only if none of the four names exists, since a rename may replace an
    // existing file. If "game.db.corrupt-1-wal" alone is left over, the move uses
    // "game.db.corrupt-2".
    bool taken = fs::exists(aside, ec);
    for (const char* companion : kCompanions) taken = taken || fs::exists(WithSuffix(aside, companion), ec);
    if (taken) continue;
    // The main file goes first; if that fails, nothing has moved. If a companion fails later, the
    // result is still nullopt, and Open then starts no new database beside the leftover.
    fs::rename(file, aside, ec);
    if (ec) {
      LogError("Cannot move the damaged database {} aside: {}", file.string(), ec.message());
      return std::nullopt;
    }
    // A journal left beside a fresh database would be played back into it, so it goes along.
    for (const char* companion : kCompanions) {
      const fs::path from = WithSuffix(file, companion);
      if (!fs::exists(from, ec)) continue;
      fs::rename(from, WithSuffix(aside, companion), ec);
      if (ec) {
        LogError("Cannot move {} aside: {}", from.string(), ec.message());
        // Companions keep their suffix after the new name, so SQLite finds them again when someone
        // opens the moved file.
        return std::nullopt;
      }
    }
    return aside;
  }
}

}  // namespace

Database::Database(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

Database::~Database() {
  // The cached statements belong to the map, not to the queries that borrowed them, and are
  // finalized before their connection closes.
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  sqlite3_close_v2(db_);
}

// Tries at most twice: once on the file as it is and, if that proves damaged, once more after
// moving it away. A second failure gives up without another move.
std::unique_ptr<Database> Database::Open(const fs::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      LogError("Cannot create the folder of the database {}: {}", file.string(), ec.message());
      return nullptr;
    }
  }
  int code = SQLITE_OK;
  std::string problem;
  if (sqlite3* db = OpenChecked(file.string(), code, problem)) return std::unique_ptr<Database>(new Database(db, file));
  // Only these two codes speak about the contents. A locked file, missing rights or a full disk
  // may hide a sound database, so the file stays where it is.
  if (code != SQLITE_NOTADB && code != SQLITE_CORRUPT) {
    LogError("Cannot open the database {}: {}", file.string(), problem);
    return nullptr;
  }
  const auto aside = MoveAside(file);
  if (!aside) return nullptr;
  LogError("The database {} cannot be read ({}); moved it to {} and started a new one", file.string(), problem,
           aside->string());
  if (sqlite3* db = OpenChecked(file.string(), code, problem)) return std::unique_ptr<Database>(new Database(db, file));
  LogError("Cannot open the database {}: {}", file.string(), problem);
  return nullptr;
}

std::unique_ptr<Database> Database::OpenInMemory() {
  int code = SQLITE_OK;
  std::string problem;
  sqlite3* db = OpenChecked(":memory:", code, problem);
  if (db == nullptr) {
    LogError("Cannot open an in-memory database: {}", problem);
    return nullptr;
  }
  return std::unique_ptr<Database>(new Database(db, {}));
}

// Returns a statement owned by the cache; callers must not finalize it. The key is the SQL text,
// so values belong in parameters: text built per call would add an entry each time. A failed
// prepare is not stored and is tried again at the next use.
sqlite3_stmt* Database::Statement(const char* sql) {
  const auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    lastError_ = sqlite3_errmsg(db_);
    if (quiet_ > 0)
      LogDebug("SQLite cannot prepare: {} ({})", sql, lastError_);
    else
      LogError("SQLite cannot prepare: {} ({})", sql, lastError_);
    sqlite3_finalize(stmt);
    return nullptr;
  }
  statements_.emplace(sql, stmt);
  return stmt;
}

std::optional<std::string> Database::CopyAside(Table which, const std::string& key, const std::string& suffix) {
  const TableSql& table = which == Table::Saves ? kSaves : kPrefs;
  // Covers the search for a free name and the copy, so no other connection can take the name in
  // between. It is declared before the queries and thus destroyed after them: each early return
  // first resets its statement and then rolls back.
  Transaction transaction(*this);
  if (!transaction.open()) return std::nullopt;
  {
    Query source(*this, table.exists);
    if (!source.Bind(1, key).Row()) return std::nullopt;
  }
  // If "SaveData.unreadable-1" holds another value and "SaveData.unreadable-2" does not exist, the
  // first pass finds the name taken and the second copies the row there.
  for (int n = 1;; ++n) {
    const std::string candidate = key + suffix + std::to_string(n);
    bool taken = false;
    bool same = false;
    {
      Query probe(*this, table.same);
      if (probe.Bind(1, candidate).Bind(2, key).Row()) {
        taken = true;
        same = probe.Integer(0) == 1;
      }
      // No row means the name is free, but an error gives no row either; without this check a
      // failed probe would be taken for a free name.
      if (!probe.ok()) return std::nullopt;
    }
    // An earlier copy of the very same value is reused, so reading a damaged row again and again
    // does not pile up copies.
    if (same) return transaction.Commit() ? std::optional<std::string>(candidate) : std::nullopt;
    if (taken) continue;
    if (!Query(*this, table.copy).Bind(1, candidate).Bind(2, key).Run()) return std::nullopt;
    if (!transaction.Commit()) return std::nullopt;
    return candidate;
  }
}

// ---- SaveFile ----

bool SaveFile::Exists(const std::string& key) const {
  Database::Query query(db_, "SELECT 1 FROM saves WHERE key = ?1");
  // False covers a failed query as well as an absent key; the failure has been logged by then.
  return query.Bind(1, key).Row();
}

std::optional<std::string> SaveFile::Load(const std::string& key) const {
  std::string reason;
  {
    // The inner block ends the query before CopyAside starts its transaction. Whatever is needed
    // afterwards is copied into reason, because the text view dies with the query.
    Database::Query query(db_, "SELECT value FROM saves WHERE key = ?1");
    if (!query.Bind(1, key).Row()) return std::nullopt;
    const int type = query.Type(0);
    if (type == SQLITE_TEXT) {
      const std::string_view text = query.Text(0);
      // The string is built before the query's destructor resets the statement, so the view is
      // still valid.
      if (IsUtf8(text)) return std::string(text);
      reason = "not valid UTF-8 text";
    } else {
      reason = std::string("stored as ") + StorageClassName(type) + ", not text";
    }
  }
  if (const auto backup = db_.CopyAside(Database::Table::Saves, key, ".unreadable-"))
    LogError("Save value \"{}\" cannot be read ({}); kept a copy under \"{}\"", key, reason, *backup);
  else
    LogError("Save value \"{}\" cannot be read ({}) and no copy could be kept", key, reason);
  return std::nullopt;
}

bool SaveFile::Save(const std::string& key, const std::string& value) {
  std::string problem;
  if (!IsUtf8(value)) {
    problem = "it is not valid UTF-8 text";
  } else {
    // The failure is reported below, once, in place of a line per statement and per save.
    ++db_.quiet_;
    // Replaces any message left from an earlier error, so the report below never quotes an
    // unrelated one.
    db_.lastError_ = "the statement could not run";
    bool written = false;
    {
      Database::Query query(db_,
                            "INSERT INTO saves(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
      // The query ends inside this block, while quiet_ is still raised. The statement inserts a
      // new key or overwrites the value of an existing one.
      written = query.Bind(1, key).Bind(2, value).Run();
    }
    --db_.quiet_;
    if (written) {
      // erase returns 1 only if the key had been failing, so ordinary saves log nothing.
      if (failing_.erase(key) > 0) LogInfo("Save value \"{}\" is written again", key);
      return true;
    }
    problem = "SQLite: " + db_.lastError_;
  }
  NotWritten(key, problem);
  return false;
}

// insert reports true only for a key not yet in the set. Three failures in a row give one error
// line and two debug lines; after Save has erased the key, the next failure is an error again.
void SaveFile::NotWritten(const std::string& key, const std::string& problem) {
  if (failing_.insert(key).second)
    LogError(
        "Save value \"{}\" could not be written ({}); the game keeps trying at every save, and until one succeeds "
        "what was played since the last good save is lost when the game ends",
        key, problem);
  else
    LogDebug("Save value \"{}\" still not written ({})", key, problem);
}

bool SaveFile::Delete(const std::string& key) {
  return Database::Query(db_, "DELETE FROM saves WHERE key = ?1").Bind(1, key).Run();
}

// Calling this again while the value is unchanged returns the same backup key, because CopyAside
// recognises the equal row.
std::optional<std::string> SaveFile::Backup(const std::string& key, const std::string& reason) {
  const auto backup = db_.CopyAside(Database::Table::Saves, key, ".backup-");
  if (backup)
    LogError("Save value \"{}\" kept under \"{}\": {}", key, *backup, reason);
  else
    LogError("Save value \"{}\" could not be kept aside ({})", key, reason);
  return backup;
}

// ---- Prefs ----

struct Prefs::Value {
  // Tells which one of the three members below holds the value; the other two keep their defaults.
  enum class Type { Int, Float, String } type;
  int i = 0;
  float f = 0;
  std::string s;
};

// Checks a row in three stages: a known type name, a value stored as text, and text that parses as
// that type. A row failing at one of them is copied aside and reads as absent. Type "int" with
// text "12.5" fails at the last stage, because parsing stops at the point.
std::optional<Prefs::Value> Prefs::Read(const std::string& key) const {
  std::string reason;
  {
    Database::Query query(db_, "SELECT type, value FROM prefs WHERE key = ?1");
    if (!query.Bind(1, key).Row()) return std::nullopt;
    // A type column that is not text becomes an empty view, which matches none of the names below
    // and is reported as an unknown type.
    const std::string_view type = query.Type(0) == SQLITE_TEXT ? query.Text(0) : std::string_view();
    const bool isText = query.Type(1) == SQLITE_TEXT;
    const std::string_view text = isText ? query.Text(1) : std::string_view();
    Value value{};
    if (type != "int" && type != "float" && type != "string") {
      reason = "unknown type \"" + std::string(type) + "\"";
    } else if (!isText) {
      reason = std::string("value stored as ") + StorageClassName(query.Type(1)) + ", not text";
    } else if (type == "int") {
      value.type = Value::Type::Int;
      if (ParseWhole(text, value.i)) return value;
      reason = "value is not an int";
    } else if (type == "float") {
      value.type = Value::Type::Float;
      if (ParseWhole(text, value.f)) return value;
      reason = "value is not a float";
    } else {
      value.type = Value::Type::String;
      if (IsUtf8(text)) {
        value.s = std::string(text);
        return value;
      }
      reason = "value is not valid UTF-8 text";
    }
  }
  if (const auto backup = db_.CopyAside(Database::Table::Prefs, key, ".unreadable-"))
    LogError("Preference \"{}\" cannot be read ({}); kept a copy under \"{}\"", key, reason, *backup);
  else
    LogError("Preference \"{}\" cannot be read ({}) and no copy could be kept", key, reason);
  return std::nullopt;
}

int Prefs::GetInt(const std::string& key, int def) const {
  const auto value = Read(key);
  if (!value) return def;
  if (value->type == Value::Type::Int) return value->i;
  if (value->type == Value::Type::Float) {
    // Truncated toward zero like a cast; a float no int can hold gives the default.
    const float f = value->f;
    // Written as a negated range so that NaN, which fails both comparisons, also gives the
    // default. The upper bound is exclusive because a float cannot hold 2147483647 and would round
    // it to 2147483648. Inside the range 3.9 gives 3 and -3.9 gives -3.
    if (!(f >= -2147483648.0f && f < 2147483648.0f)) return def;
    return static_cast<int>(f);
  }
  return def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
  const auto value = Read(key);
  if (!value) return def;
  if (value->type == Value::Type::Float) return value->f;
  // Beyond 16777216 a float cannot hold every int: 16777217 comes back as 16777216.
  if (value->type == Value::Type::Int) return static_cast<float>(value->i);
  return def;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
  const auto value = Read(key);
  if (!value || value->type != Value::Type::String) return def;
  return value->s;
}

// Type and value change in one statement, so a key may switch type without ever pairing the new
// type with the old value. The text is bound without a copy; a temporary passed by the setters
// lives until this call returns.
void Prefs::Write(const std::string& key, const char* type, const std::string& text) {
  Database::Query query(db_,
                        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  if (!query.Bind(1, key).Bind(2, type).Bind(3, text).Run()) LogError("Preference \"{}\" could not be written", key);
}

void Prefs::SetInt(const std::string& key, int value) { Write(key, "int", std::to_string(value)); }

void Prefs::SetFloat(const std::string& key, float value) { Write(key, "float", FloatText(value)); }

void Prefs::SetString(const std::string& key, const std::string& value) {
  if (!IsUtf8(value)) {
    LogError("Preference \"{}\" not written: it is not valid UTF-8 text", key);
    return;
  }
  Write(key, "string", value);
}

bool Prefs::HasKey(const std::string& key) const {
  return Database::Query(db_, "SELECT 1 FROM prefs WHERE key = ?1").Bind(1, key).Row();
}

void Prefs::DeleteKey(const std::string& key) {
  // Deleting an absent key succeeds without a log line, since a statement that removes no rows
  // still completes normally.
  if (!Database::Query(db_, "DELETE FROM prefs WHERE key = ?1").Bind(1, key).Run())
    LogError("Preference \"{}\" could not be deleted", key);
}

void Prefs::DeleteAll() {
  if (!Database::Query(db_, "DELETE FROM prefs").Run()) LogError("Preferences could not be deleted");
}

// ---- Storage ----

namespace {

// Members are destroyed in reverse order, so save and prefs, which hold references to the
// database, go before db. Keep db first.
struct Installed {
  std::unique_ptr<Database> db;
  std::unique_ptr<SaveFile> save;
  std::unique_ptr<engine::Prefs> prefs;
};

Installed& Current() {
  static Installed installed;
  return installed;
}

// Drops the users of the old database before the assignment closes it. The new SaveFile starts
// with no failing keys.
void Install(std::unique_ptr<Database> db) {
  Installed& current = Current();
  current.save.reset();
  current.prefs.reset();
  current.db = std::move(db);
  if (!current.db) return;
  current.save = std::make_unique<SaveFile>(*current.db);
  current.prefs = std::make_unique<engine::Prefs>(*current.db);
}

void EnsureInstalled() {
  if (!Current().db) Storage::InitInMemory();
}

}  // namespace

bool Storage::Init(const fs::path& file) {
  // The new file is opened while the installed database is still in place. On failure that one is
  // replaced too, by the empty database in memory.
  auto db = Database::Open(file);
  if (db) {
    Install(std::move(db));
    return true;
  }
  // Open has logged why. An empty in-memory database keeps later calls safe; whether to go on without
  // keeping anything is the caller's choice, so nothing here claims the program runs on.
  InitInMemory();
  return false;
}

void Storage::InitInMemory() {
  auto db = Database::OpenInMemory();
  // An in-memory database can only fail when SQLite itself cannot run; there is nothing to keep.
  if (!db) std::abort();
  Install(std::move(db));
}

StorageTransaction::StorageTransaction() {
  EnsureInstalled();
  // If another transaction is open on this database, this one becomes a savepoint inside it, so
  // its Commit reaches the file only with the outer one.
  transaction_ = std::make_unique<Database::Transaction>(*Current().db);
  if (!transaction_->open()) LogError("The save database cannot start a transaction; the writes go one by one");
}

// Defined here because Database::Transaction is complete only in this file, and unique_ptr needs
// the complete type to delete it. Destroying an uncommitted transaction rolls it back.
StorageTransaction::~StorageTransaction() = default;

bool StorageTransaction::Commit() {
  // Also false, without a log line, on a second Commit or when the transaction never opened. In
  // the latter case the writes were made one by one, so false does not mean they are lost.
  if (!transaction_ || !transaction_->open()) return false;
  if (transaction_->Commit()) return true;
  LogError("The save database could not commit; the writes since the start of the transaction are lost");
  return false;
}

SaveFile& Storage::Save() {
  EnsureInstalled();
  return *Current().save;
}

engine::Prefs& Storage::Prefs() {
  EnsureInstalled();
  return *Current().prefs;
}

}  // namespace engine
