/*
 * Keeps the league's nights in an SQLite file and loads them back as a League. Opening checks the
 * file's marks before anything may write to it, and creates the schema where that is allowed. Add,
 * Drop and Load each run in one transaction and roll back when anything throws. Prepared compiles
 * a statement once per connection and caches it; Statement borrows it for one use and resets it,
 * and Close finalizes the cache before the handle. Errors of SQLite reach the caller as
 * StoreError, mostly through Fail.
 */
#include "league/store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <zlib.h>

#include <chrono>
#include <ctime>
#include <thread>
#include <unordered_map>

// How this works: every statement is prepared once per use through Statement,
// which finalizes it on every path. A report goes in under BEGIN IMMEDIATE,
// so concurrent runs take turns at the write lock (the busy handler waits),
// and the look for the same night happens inside that transaction: two runs
// adding one report store it once. The frag matrix row of a result is kept
// as a blob of zigzag varints, a byte or two a cell, which keeps a league of
// ten thousand nights of sixteen players small.

namespace gibtal::league {

namespace {

// `position` holds the order of maps in a night and of players in a map, and cell j of a `kills`
// blob is about the player at position j, so that order must survive. AUTOINCREMENT keeps a
// dropped night's number from being given again. The digest index is not unique, because different
// nights may share a digest. Deleting a night cascades to its maps and results, while players
// stay.
constexpr const char* kSchema = R"(
CREATE TABLE nights(
  number INTEGER PRIMARY KEY AUTOINCREMENT,
  file TEXT NOT NULL,
  added TEXT NOT NULL,
  digest INTEGER NOT NULL,
  report_size INTEGER NOT NULL,
  report BLOB NOT NULL
);
CREATE INDEX nights_by_digest ON nights(digest);
CREATE TABLE players(
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  plain_name TEXT
);
CREATE TABLE maps(
  id INTEGER PRIMARY KEY,
  night INTEGER NOT NULL REFERENCES nights(number) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  title TEXT NOT NULL,
  UNIQUE(night, position)
);
CREATE TABLE results(
  map INTEGER NOT NULL REFERENCES maps(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  player INTEGER NOT NULL REFERENCES players(id),
  frags INTEGER NOT NULL,
  deaths INTEGER NOT NULL,
  suicides INTEGER NOT NULL,
  teamkills INTEGER NOT NULL,
  kills BLOB NOT NULL,
  PRIMARY KEY(map, position)
) WITHOUT ROWID;
CREATE INDEX results_by_player ON results(player);
)";

// Zigzag puts the sign in the lowest bit so that small negative cells stay short too: 0, -1, 1
// become 0, 1, 2, and -64 to 63 fit one byte. Then seven bits go out at a time, lowest first, with
// the top bit set while more follow: 64 becomes 128, written as 80 01.
std::string PackCells(const std::vector<std::int64_t>& cells) {
  std::string out;
  for (const std::int64_t cell : cells) {
    auto v = (static_cast<std::uint64_t>(cell) << 1) ^ static_cast<std::uint64_t>(cell >> 63);
    while (v >= 0x80) {
      out += static_cast<char>((v & 0x7F) | 0x80);
      v >>= 7;
    }
    out += static_cast<char>(v);
  }
  return out;
}

// The cells of a packed row; a damaged blob gives what it holds up to the
// damage.
std::vector<std::int64_t> UnpackCells(const unsigned char* p, std::size_t size) {
  std::vector<std::int64_t> cells;
  std::uint64_t v = 0;
  int shift = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // A 64-bit value takes ten bytes at most, the last at shift 63. Going on would shift by 64 or
    // more, which is undefined in C++.
    if (shift > 63) break;
    v |= static_cast<std::uint64_t>(p[i] & 0x7F) << shift;
    if ((p[i] & 0x80) != 0) {
      shift += 7;
      continue;
    }
    // Undoes the zigzag: v = 128 gives 64 ^ 0 = 64, and v = 1 gives 0 ^ -1 = -1. Bytes left
    // without a closing byte at the end never get here and are dropped.
    cells.push_back(static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1));
    v = 0;
    shift = 0;
  }
  return cells;
}

// The buffer starts at zlib's worst-case size; compress2 then sets `size` to the bytes written and
// the string is cut to that. The stream does not record the original length, which Add stores as
// report_size.
std::string Compress(std::string_view bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  // Level 1: the kept bytes are a record, read seldom; a faster level keeps
  // add well above its rate of nights.
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                1) != Z_OK) {
    throw StoreError("cannot compress the report");
  }
  out.resize(size);
  return out;
}

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// One use of a statement that the store keeps prepared: reset, its values
// cleared, on every path.
class Statement {
 public:
  // `stmt` is borrowed from the store's cache, so two live Statements with the same SQL would
  // share one cursor. `fail` is held by reference and must outlive this object.
  Statement(sqlite3_stmt* stmt, const std::function<void(std::string_view)>& fail)
      : stmt_(stmt), fail_(fail) {}
  ~Statement() { Reset(); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are numbered from 1, while the columns read below are numbered from 0.
  Statement& Bind(int i, std::int64_t v) {
    Check(sqlite3_bind_int64(stmt_, i, v));
    return *this;
  }
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary such as the text of Now()
  // may be bound.
  Statement& Bind(int i, std::string_view text) {
    Check(
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& BindBlob(int i, std::string_view bytes) {
    Check(sqlite3_bind_blob(stmt_, i, bytes.data(), static_cast<int>(bytes.size()),
                            SQLITE_TRANSIENT));
    return *this;
  }
  // The next row: true while there is one.
  bool Step() {
    // fail_ ends in Store::Fail, which throws, so false means only that the rows are used up.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail_("read or write");
    return false;
  }
  // Runs a statement whose rows do not matter. The values stay bound afterwards; only Reset clears
  // them.
  void Run() {
    while (Step()) {
    }
    sqlite3_reset(stmt_);
  }
  // An open cursor would hold its read open, and a value left bound would leak into the next use.
  // A cleared parameter is NULL, which PlayerId relies on.
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
  bool Null(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
  std::string Text(int col) const {
    // The text is fetched before its byte count, as SQLite may convert the value on the first
    // call. It is copied because the pointer dies with the next step or reset.
    const auto* p = sqlite3_column_text(stmt_, col);
    return p == nullptr ? std::string()
                        : std::string(reinterpret_cast<const char*>(p),
                                      static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)));
  }
  std::vector<std::int64_t> Cells(int col) const {
    // SQLite gives a null pointer for an empty blob; the size is then 0 and UnpackCells reads
    // nothing.
    const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, col));
    return UnpackCells(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)));
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) fail_("read or write");
  }
  sqlite3_stmt* stmt_ = nullptr;
  const std::function<void(std::string_view)>& fail_;
};

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

// The busy handler's state: when the wait began, and whether the waiting
// line was given.
struct Store::Wait {
  std::function<void()> Waiting;
  std::chrono::steady_clock::time_point Since;
  bool Told = false;

  // SQLite calls this while another connection holds a lock, with `count` the earlier calls for
  // the same wait. A count of 0 therefore starts the clock, while Told is never cleared, so the
  // line is given at most once per store.
  static int Handle(void* self, int count) {
    auto* w = static_cast<Wait*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) w->Since = now;
    if (!w->Told && now - w->Since >= std::chrono::seconds(1)) {
      w->Told = true;
      if (w->Waiting) w->Waiting();
    }
    // The first ten retries come 1 ms apart to catch short locks quickly, later ones 10 ms apart
    // to spare the processor.
    std::this_thread::sleep_for(std::chrono::milliseconds(count < 10 ? 1 : 10));
    return 1;  // wait on, as long as it takes
  }
};

void Store::Fail(std::string_view doing) {
  std::string line = path_ + ": ";
  if (db_ == nullptr) {
    line += "cannot open the database";
  } else {
    // SQLite opens files lazily, so a file that is no database shows up as SQLITE_NOTADB only when
    // a first statement reads it. The code belongs to the latest call on the handle, so Fail must
    // come right after the call that failed.
    const int rc = sqlite3_errcode(db_);
    line += rc == SQLITE_NOTADB ? std::string("not a database of gibtal-league")
                                : "cannot " + std::string(doing) + ": " + sqlite3_errmsg(db_);
  }
  throw StoreError(line);
}

Store::Marks Store::ReadMarks() {
  Marks marks;
  Statement a(Prepared("PRAGMA application_id"), fail_);
  if (a.Step()) marks.Id = a.Int(0);
  Statement v(Prepared("PRAGMA user_version"), fail_);
  if (v.Step()) marks.Version = v.Int(0);
  // sqlite_master lists indexes as well as tables, so 0 means a database with no schema at all.
  Statement t(Prepared("SELECT count(*) FROM sqlite_master"), fail_);
  if (t.Step()) marks.Tables = t.Int(0);
  return marks;
}

void Store::Exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("write");
}

Store::Store(const std::string& path, Use use, std::function<void()> waiting)
    : path_(path),
      wait_(std::make_unique<Wait>()),
      fail_([this](std::string_view doing) { Fail(doing); }) {
  // Set before Begin, which may already meet a lock and wait. fail_ captures `this` and SQLite
  // holds the address of *wait_, so both must stay valid while the handle is open.
  wait_->Waiting = std::move(waiting);
  // A constructor that throws runs no destructor: the handle is closed here.
  try {
    Begin(use);
  } catch (...) {
    Close();
    throw;
  }
}

void Store::Begin(Use use) {
  const std::string& path = path_;
  // SQLite's name of a database in memory, which no file backs.
  const bool memory = path == ":memory:";
  const bool exists = !memory && Exists(path);
  // Refused here so that a mistyped path is reported instead of leaving a new file behind.
  if (!exists && !memory && use != Use::Create) {
    throw StoreError(path + ": no such database (gibtal-league add makes one)");
  }
  bool fresh = !exists;
  if (exists) {
    // The marks are read before anything may change the file.
    Open(SQLITE_OPEN_READONLY);
    const auto [id, version, tables] = ReadMarks();
    if (id == 0 && version == 0 && tables == 0 && use == Use::Create) {
      fresh = true;  // an empty file: a database yet to be made
    } else if (version > kSchemaVersion && id == kApplicationId) {
      throw StoreError(path + ": made by a newer gibtal-league (schema " + std::to_string(version) +
                       ", this one knows " + std::to_string(kSchemaVersion) + ")");
    } else if (id != kApplicationId || version < kSchemaVersion) {
      throw StoreError(path + ": not a database of gibtal-league");
    }
    // A reader keeps the read-only handle. The other uses close it, and the statements cached on
    // it, and open the file again for writing.
    if (use == Use::Read) {
      Exec("PRAGMA foreign_keys = ON");
      return;
    }
    Close();
  }
  // Without the create flag, a file that vanished since the check is an error rather than a new
  // empty database.
  Open(SQLITE_OPEN_READWRITE | (use == Use::Create || memory ? SQLITE_OPEN_CREATE : 0));
  // WAL lets readers go on while one run writes. The mode is stored in the file, so it may be set
  // only after the marks are checked.
  Exec("PRAGMA journal_mode = WAL");
  // In WAL a commit with synchronous NORMAL survives a crash of the program
  // whole; only a loss of power may take the last nights, never the file.
  Exec("PRAGMA synchronous = NORMAL");
  // SQLite keeps this setting per connection and ignores a change inside a transaction. Drop's
  // cascades depend on it.
  Exec("PRAGMA foreign_keys = ON");
  if (fresh) CreateSchema();
}

void Store::CreateSchema() {
  Exec("BEGIN IMMEDIATE");
  try {
    // Begin judged the file without the write lock, so the marks are read again under it.
    const auto [id, version, tables] = ReadMarks();
    if (id == kApplicationId && version == kSchemaVersion) {
      Exec("COMMIT");  // another run made it meanwhile
      return;
    }
    if (id != 0 || version != 0 || tables != 0) {
      throw StoreError(path_ + ": not a database of gibtal-league");
    }
    Exec(kSchema);
    Exec(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
    Exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    Exec("COMMIT");
  } catch (...) {
    // Plain sqlite3_exec rather than Exec, whose throw would replace the error being passed on.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void Store::Open(int flags) {
  if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails. It holds the message, so the text
    // is copied before Close frees it.
    const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    Close();
    throw StoreError(path_ + ": cannot open: " + why);
  }
  // The handler belongs to the connection, so each Open installs it anew.
  sqlite3_busy_handler(db_, &Wait::Handle, wait_.get());
}

// `stmt` refers to the cache entry itself, so a success is stored at once, while a failure leaves
// it null and the next call tries again.
sqlite3_stmt* Store::Prepared(const char* sql) {
  sqlite3_stmt*& stmt = prepared_[sql];
  if (stmt == nullptr && sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    Fail("read");
  }
  return stmt;
}

void Store::Close() {
  // Statements go first, because sqlite3_close refuses a connection that still has some. With an
  // empty cache and a null handle all of this does nothing, so the constructor may call Close
  // again after Open already has.
  for (auto& entry : prepared_) sqlite3_finalize(entry.second);
  prepared_.clear();
  sqlite3_close(db_);
  db_ = nullptr;
}

Store::~Store() {
  Close();
}

// Finds or makes the player named r.Name, within Add's transaction. The first plain name a player
// gets is kept: both the update and the upsert fill it only while it is NULL.
std::int64_t Store::PlayerId(const Result& r) {
  if (const auto it = player_ids_.find(r.Name); it != player_ids_.end()) {
    if (r.PlainName) {
      Statement plain(
          Prepared("UPDATE players SET plain_name = ? WHERE id = ? AND plain_name IS NULL"), fail_);
      plain.Bind(1, *r.PlainName).Bind(2, it->second).Run();
    }
    return it->second;
  }
  Statement insert(
      Prepared("INSERT INTO players(name, plain_name) VALUES (?, ?) ON CONFLICT(name) DO "
               "UPDATE SET plain_name = coalesce(plain_name, excluded.plain_name)"),
      fail_);
  insert.Bind(1, r.Name);
  // Left unbound, the second parameter is NULL and coalesce keeps whatever the row has.
  if (r.PlainName) insert.Bind(2, *r.PlainName);
  insert.Run();
  // The id is looked up because sqlite3_last_insert_rowid does not report a row that the upsert
  // merely updated.
  Statement find(Prepared("SELECT id FROM players WHERE name = ?"), fail_);
  find.Bind(1, r.Name);
  if (!find.Step()) Fail("find a player");
  const std::int64_t id = find.Int(0);
  player_ids_.emplace(r.Name, id);
  return id;
}

// The stored night whose maps are those of `night`, by the digest first.
std::optional<std::int64_t> Store::SameNight(const Night& night, std::int64_t digest) {
  // Equal digests only nominate a night; SameMaps decides after its maps are rebuilt.
  Statement candidates(Prepared("SELECT number FROM nights WHERE digest = ? ORDER BY number"),
                       fail_);
  candidates.Bind(1, digest);
  // The left joins give a map without players one row with a null name, so it still counts as a
  // map. Two maps with two and no players come back as three rows.
  Statement maps(Prepared("SELECT m.position, m.title, p.name, r.frags, r.deaths, r.suicides, "
                          "r.teamkills, r.kills FROM maps m LEFT JOIN results r ON r.map = m.id "
                          "LEFT JOIN players p ON p.id = r.player WHERE m.night = ? "
                          "ORDER BY m.position, r.position"),
                 fail_);
  while (candidates.Step()) {
    const std::int64_t number = candidates.Int(0);
    Night stored;
    // A statement that has been stepped refuses new values until it is reset.
    maps.Reset();
    maps.Bind(1, number);
    // Positions start at 0, so -1 makes the first row open a map. Rows come sorted by position, so
    // each change of it opens the next.
    std::int64_t last = -1;
    while (maps.Step()) {
      if (maps.Int(0) != last) {
        last = maps.Int(0);
        stored.Maps.push_back(MapResults{maps.Text(1), {}});
      }
      if (maps.Null(2)) continue;
      Result r;
      r.Name = maps.Text(2);
      r.Frags = maps.Int(3);
      r.Deaths = maps.Int(4);
      r.Suicides = maps.Int(5);
      r.Teamkills = maps.Int(6);
      r.Kills = maps.Cells(7);
      stored.Maps.back().Players.push_back(std::move(r));
    }
    if (SameMaps(stored, night)) return number;
  }
  return std::nullopt;
}

Store::Added Store::Add(const Night& night, std::string_view file, std::string_view report) {
  // Compressing and digesting come before the transaction, so other runs are not kept waiting for
  // them.
  const std::string packed = Compress(report);
  const std::int64_t digest = MapsDigest(night);
  Exec("BEGIN IMMEDIATE");
  try {
    if (const auto same = SameNight(night, digest)) {
      // Nothing was written; the commit only gives up the write lock.
      Exec("COMMIT");
      return {true, *same};
    }
    Statement add(Prepared("INSERT INTO nights(file, added, digest, report_size, report) "
                           "VALUES (?, ?, ?, ?, ?)"),
                  fail_);
    add.Bind(1, file).Bind(2, Now()).Bind(3, digest);
    add.Bind(4, static_cast<std::int64_t>(report.size())).BindBlob(5, packed);
    add.Run();
    // Taken at once, as the inserts of maps and players below change the value. The same holds for
    // map_id.
    const std::int64_t number = sqlite3_last_insert_rowid(db_);
    Statement map(Prepared("INSERT INTO maps(night, position, title) VALUES (?, ?, ?)"), fail_);
    Statement result(Prepared("INSERT INTO results(map, position, player, frags, deaths, suicides, "
                              "teamkills, kills) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     fail_);
    for (std::size_t m = 0; m < night.Maps.size(); ++m) {
      const MapResults& mr = night.Maps[m];
      map.Reset();
      map.Bind(1, number).Bind(2, static_cast<std::int64_t>(m)).Bind(3, mr.Title).Run();
      const std::int64_t map_id = sqlite3_last_insert_rowid(db_);
      for (std::size_t p = 0; p < mr.Players.size(); ++p) {
        const Result& r = mr.Players[p];
        result.Reset();
        // PlayerId runs other statements, so the half-bound `result` is not disturbed, and the
        // player's row exists before the result that refers to it.
        result.Bind(1, map_id).Bind(2, static_cast<std::int64_t>(p)).Bind(3, PlayerId(r));
        result.Bind(4, r.Frags).Bind(5, r.Deaths).Bind(6, r.Suicides).Bind(7, r.Teamkills);
        result.BindBlob(8, PackCells(r.Kills)).Run();
      }
    }
    Exec("COMMIT");
    return {false, number};
  } catch (...) {
    // The Statements of the try block are already destroyed and reset here, so no cursor of theirs
    // is open. A failed COMMIT ends up here too.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    player_ids_.clear();  // ids given in the transaction went with it
    throw;
  }
}

bool Store::Drop(std::int64_t number) {
  Exec("BEGIN IMMEDIATE");
  try {
    Statement drop(Prepared("DELETE FROM nights WHERE number = ?"), fail_);
    drop.Bind(1, number).Run();
    // Cascaded deletions are not counted, so this is 1 for a known number and 0 for an unknown
    // one.
    const bool dropped = sqlite3_changes(db_) > 0;
    Exec("COMMIT");
    return dropped;
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

League Store::Load() {
  League league;
  // One read transaction makes the four queries see the same state even if another run commits in
  // between, and it takes no write lock.
  Exec("BEGIN");
  try {
    // The maps in this function turn database ids into places in the vectors. Dropped nights leave
    // gaps, so nights 1, 2 and 5 get places 0, 1 and 2. Each query needs the places built by those
    // before it, so their order matters.
    std::unordered_map<std::int64_t, std::size_t> player_at;
    Statement players(Prepared("SELECT id, name, plain_name FROM players ORDER BY id"), fail_);
    while (players.Step()) {
      player_at.emplace(players.Int(0), league.Players.size());
      StoredPlayer p{players.Text(1), std::nullopt};
      if (!players.Null(2)) p.PlainName = players.Text(2);
      league.Players.push_back(std::move(p));
    }
    std::unordered_map<std::int64_t, std::size_t> night_at;
    Statement nights(Prepared("SELECT number, file, added FROM nights ORDER BY number"), fail_);
    while (nights.Step()) {
      night_at.emplace(nights.Int(0), league.Nights.size());
      league.Nights.push_back(StoredNight{nights.Int(0), nights.Text(1), nights.Text(2), {}});
    }
    // A map by its id: its night's place and its own place in the night.
    std::unordered_map<std::int64_t, std::pair<std::size_t, std::size_t>> map_at;
    Statement maps(Prepared("SELECT id, night, title FROM maps ORDER BY night, position"), fail_);
    while (maps.Step()) {
      const auto night = night_at.find(maps.Int(1));
      if (night == night_at.end()) continue;
      auto& list = league.Nights[night->second].Maps;
      // Places are kept rather than pointers, which would dangle when a vector grows. Sorted by
      // position, a map's place is the length of the list before it is added.
      map_at.emplace(maps.Int(0), std::make_pair(night->second, list.size()));
      list.push_back(StoredMap{maps.Text(2), {}});
    }
    Statement results(Prepared("SELECT map, player, frags, deaths, suicides, teamkills, kills "
                               "FROM results ORDER BY map, position"),
                      fail_);
    // Sorted by position, the players come back in the order that the cells of Kills refer to.
    while (results.Step()) {
      const auto map = map_at.find(results.Int(0));
      const auto player = player_at.find(results.Int(1));
      if (map == map_at.end() || player == player_at.end()) continue;
      const auto [night, place] = map->second;
      league.Nights[night].Maps[place].Players.push_back(
          StoredResult{player->second, results.Int(2), results.Int(3), results.Int(4),
                       results.Int(5), results.Cells(6)});
    }
    Exec("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return league;
}

}  // namespace gibtal::league
