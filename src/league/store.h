#pragma once
// The league's database: one SQLite file that keeps every night added, the
// report it came from (its bytes compressed with zlib, its file name and
// the time it was added) and its maps and results. Nothing derived from
// them (ratings, standings) is stored.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "league/night.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gibtal::league {

// The database cannot be used: the message names it and says why
// ("league.sqlite: not a database of gibtal-league").
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The database's marks: its PRAGMA application_id ("GIBL") and the schema
// number in user_version.
inline constexpr std::int32_t kApplicationId = 0x4749424C;
inline constexpr std::int32_t kSchemaVersion = 1;

// One player's results on a stored map; the player by its place in
// League::Players.
struct StoredResult {
  std::size_t Player = 0;
  std::int64_t Frags = 0;
  std::int64_t Deaths = 0;
  std::int64_t Suicides = 0;
  std::int64_t Teamkills = 0;
  std::vector<std::int64_t> Kills;  // on each player of the map, in its order
};

struct StoredMap {
  std::string Title;
  std::vector<StoredResult> Players;
};

struct StoredNight {
  std::int64_t Number = 0;
  std::string File;   // as it was given to add
  std::string Added;  // UTC, as 2027-01-02T00:30:00Z
  std::vector<StoredMap> Maps;
};

struct StoredPlayer {
  std::string Name;
  std::optional<std::string> PlainName;
};

// Everything a query reads: the players in the order they came into the
// league, the nights in league order.
struct League {
  std::vector<StoredPlayer> Players;
  std::vector<StoredNight> Nights;
};

class Store {
 public:
  enum class Use {
    Read,    // the file must exist; nothing is changed
    Change,  // the file must exist
    Create,  // a missing file is created
  };

  // Opens the database `path` for `use`. The file is first opened read-only
  // and its marks checked: a file that is not a database of this program,
  // or of a newer schema, is refused (StoreError) and left as it is. Then
  // WAL, foreign keys and a busy handler that waits as long as it takes,
  // calling `waiting` once after a second. ":memory:" is a new database in
  // memory, as SQLite has it.
  Store(const std::string& path, Use use, std::function<void()> waiting);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  struct Added {
    bool Skipped;         // the same night was there already
    std::int64_t Number;  // the night's number
  };
  // Adds `night`, read from `report` given as `file`, in a transaction of its
  // own, unless a stored night has the same maps. Throws StoreError, the
  // database then as it was.
  Added Add(const Night& night, std::string_view file, std::string_view report);

  // Removes night `number`; false when there is none.
  bool Drop(std::int64_t number);

  // The whole league, read in one transaction.
  League Load();

 private:
  // The application id, the schema number and the number of tables.
  struct Marks {
    std::int64_t Id = 0;
    std::int64_t Version = 0;
    std::int64_t Tables = 0;
  };
  Marks ReadMarks();
  void Exec(const char* sql);
  // The statement of `sql`, prepared at its first use and kept: `sql` is a
  // literal, whose address names it.
  sqlite3_stmt* Prepared(const char* sql);
  // Opens path_ with the flags of sqlite3_open_v2 and sets the busy handler.
  void Open(int flags);
  // The checks and the setting up of the constructor.
  void Begin(Use use);
  // Finalizes the kept statements and closes the database.
  void Close();
  void CreateSchema();
  std::int64_t PlayerId(const Result& r);
  std::optional<std::int64_t> SameNight(const Night& night, std::int64_t digest);
  [[noreturn]] void Fail(std::string_view doing);

  std::string path_;
  sqlite3* db_ = nullptr;
  struct Wait;
  std::unique_ptr<Wait> wait_;
  // Fail, for the statements.
  std::function<void(std::string_view)> fail_;
  std::unordered_map<std::string, std::int64_t> player_ids_;
  std::unordered_map<const char*, sqlite3_stmt*> prepared_;
};

}  // namespace gibtal::league
