// Writes a realistic deathmatch console log of a given number of lines, the
// same bytes for the same seed, and a gibtal.cfg whose pairs hit some lines.
//
// Usage: gen_log --lines N [--players P] [--seed S] --out LOG --cfg CFG
//
// The mix: a start-up block of engine noise, every player joining, then
// obituaries of every kind (most of the lines), item pick-ups and power-up
// messages, chat, blank lines, map changes with their noise, and players
// leaving and joining again. A few lines carry a misspelt name that the
// name-fix file repairs. Lines end with CR LF.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds a made-up console log by drawing every choice from one seeded generator, so the order of
// the draws decides the bytes written. The pairs file comes first; then a loop picks two different
// players, brings them into the game and turns a roll into text through Fill or a table. Output
// adds the line ends, keeps the count that stops the loop and writes in large blocks.
struct Random {
  std::uint64_t state;
  std::uint32_t Next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The top 31 bits are returned because the low bits of such a generator repeat quickly; the
    // lowest merely alternates.
    return static_cast<std::uint32_t>(state >> 33);
  }
  // Gives 0 to n - 1; n must not be zero.
  std::uint32_t Below(std::uint32_t n) { return Next() % n; }
};

const char* const kNames[] = {
    "Ranger", "Gibber", "Vortex", "Sledge", "Morgoth", "Fragula", "Zap_Man", "Dr.Freak",
    "Nailz",  "Quadro", "Spike",  "Thresh", "Kane",    "Bonzo",   "Mr.Pink", "Wraith",
};
const char* const kStartup[] = {
    "Console initialized.",
    "",
    "IPX initialized",
    "Serial drivers initialized",
    "Sound Initialization",
    "Sound sampling rate: 11025",
    "CD Audio Initialized",
    "8.0 megabyte heap",
    "========= Quake Initialized =========",
    "execing quake.rc",
    "execing default.cfg",
    "Couldn't exec autoexec.cfg",
    "Unknown command \"gl_flashblend\"",
    "VERSION 1.09 SERVER (24785 CRC)",
    "]deathmatch 1",
    "]fraglimit 50",
};
const char* const kItems[] = {
    "You got the Nailgun",
    "You got the shells",
    "You got the Rocket Launcher",
    "You receive 25 health",
    "You got armor",
    "You got the Super Shotgun",
    "You got the Lightning Gun",
    "You got the Quad Damage",
    "Quad Damage is wearing off",
    "You got the Ring of Shadows",
    "Ring of Shadows magic is fading",
    "not enough ammo.",
    "no weapon.",
    "Protection is almost burned out",
    "Air supply in Biosuit expiring",
    "You got the Grenade Launcher",
};
const char* const kChat[] = {"gg", "nice shot", "lag!", "rematch on dm4?", "camper...", "lol"};
const char* const kMaps[] = {"dm1", "dm2", "dm3", "dm4", "dm5", "dm6", "e1m7", "e2m1"};

// "%v" stands for the victim, "%k" for the killer; kill forms first.
const char* const kKills[] = {
    "%v was punctured by %k",        "%v was nailed by %k",
    "%v was ax-murdered by %k",      "%v was telefragged by %k",
    "%v chewed on %k's boomstick",   "%v ate 2 loads of %k's buckshot",
    "%v was gibbed by %k's grenade", "%v was gibbed by %k's rocket",
    "%v was gibbed by %k's pipe",    "%v eats %k's pineapple",
    "%v rides %k's rocket",          "%v accepts %k's discharge",
    "%v accepts %k's shaft",         "%v smokes %k's pipe",
};
const char* const kSuicides[] = {
    "%v discharges into the water",
    "%v tries to put the pin back in",
    "%v becomes bored with life",
    "%v checks if his weapon is loaded",
    "%v sleeps with the fishes",
    "%v gulped a load of slime",
    "%v can't exist on slime alone",
    "%v turned into hot slag",
    "%v fell to his death",
    "%v blows himself to bits",
    "%v sucks it down",
    "%v burst into flames",
    "%v ate a lavaball",
    "%v tried to leave",
    "%v blew up",
    "%v was squished",
    "%v was spiked",
    "%v died",
};

class Output {
 public:
  // Binary mode keeps the CR LF of Line unchanged on platforms that translate line ends.
  explicit Output(const char* path) : file_(std::fopen(path, "wb")) {
    if (file_ == nullptr) {
      std::perror(path);
      std::exit(1);
    }
    buf_.reserve(1 << 20);
  }
  // Lines buffered since the last flush reach the file only here, so leaving through std::exit
  // would lose them.
  ~Output() {
    Flush();
    if (std::fclose(file_) != 0) std::exit(1);
  }
  void Line(const std::string& text) {
    buf_ += text;
    buf_ += "\r\n";
    ++lines_;
    if (buf_.size() > (1 << 20)) Flush();
  }
  long lines() const { return lines_; }

 private:
  void Flush() {
    if (std::fwrite(buf_.data(), 1, buf_.size(), file_) != buf_.size()) std::exit(1);
    buf_.clear();
  }
  std::FILE* file_;
  std::string buf_;
  long lines_ = 0;
};

// Copies `form`, replacing each mark as it is met; names put in are not scanned for marks. "%v
// rides %k's rocket" with Spike and Kane gives "Spike rides Kane's rocket".
std::string Fill(const char* form, const std::string& victim, const std::string& killer) {
  std::string out;
  for (const char* p = form; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == 'v') {
      out += victim;
      ++p;
    } else if (p[0] == '%' && p[1] == 'k') {
      out += killer;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  long lines = 0;
  int players = 16;
  std::uint64_t seed = 1;
  const char* out_path = nullptr;
  const char* cfg_path = nullptr;
  // Options are read in pairs: an unknown one is skipped with its value, and a last one without a
  // value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--lines") == 0) lines = std::atol(argv[i + 1]);
    if (std::strcmp(argv[i], "--players") == 0) players = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 10);
    if (std::strcmp(argv[i], "--out") == 0) out_path = argv[i + 1];
    if (std::strcmp(argv[i], "--cfg") == 0) cfg_path = argv[i + 1];
  }
  // Two players are the least, since a kill needs a victim other than the killer. Text that is no
  // number reads as 0 and ends here too.
  if (lines <= 0 || players < 2 || out_path == nullptr || cfg_path == nullptr) {
    std::fprintf(stderr, "usage: gen_log --lines N [--players P] [--seed S] --out LOG --cfg CFG\n");
    return 2;
  }
  std::vector<std::string> names;
  for (int i = 0; i < players; ++i) {
    std::string name = kNames[i % 16];
    // Past the sixteenth player a number keeps names distinct: player 16 is "Ranger1", player 33
    // is "Gibber2".
    if (i >= 16) name += std::to_string(i / 16);
    names.push_back(name);
  }
  {
    Output cfg(cfg_path);
    cfg.Line("GIBTAL_CONFIG_FILE");
    cfg.Line("; misspelt names seen on this server");
    // The misspelling stands before the byte 0xAC and the right name after it. These spellings
    // must match those in name_of, or the pairs hit nothing.
    cfg.Line(
        "Rangr\xAC"
        "Ranger");
    cfg.Line(
        "Gibbr\xAC"
        "Gibber");
    cfg.Line(
        "Vortx\xAC"
        "Vortex");
  }
  // The added 1 keeps the state from being zero for seed 0.
  Random random{seed * 2654435761u + 1};
  Output log(out_path);
  std::vector<bool> in_game(names.size(), false);
  long clock = 0;
  // Only the first three players can be misspelt, and only for them is a number drawn.
  const auto name_of = [&](std::size_t i) {
    // One line in a hundred names a player by a misspelling.
    if (i < 3 && random.Below(100) == 0)
      return std::string(i == 0 ? "Rangr" : i == 1 ? "Gibbr" : "Vortx");
    return names[i];
  };
  for (const char* line : kStartup) {
    if (log.lines() < lines) log.Line(line);
  }
  while (log.lines() < lines) {
    clock += 1 + random.Below(4);
    // Out of 1000 rolls, 703 give kills, 80 suicides, 130 items, 50 chat, 30 blank lines, 5
    // leavings and 2 map changes. The kills take both ends of the range: 640 below and 63 from 937
    // up.
    const std::uint32_t roll = random.Below(1000);
    const std::size_t a = random.Below(static_cast<std::uint32_t>(names.size()));
    std::size_t b = random.Below(static_cast<std::uint32_t>(names.size()));
    // The next player stands in for a repeat, wrapping round: with 16 players, 15 is paired with
    // 0.
    if (b == a) b = (a + 1) % names.size();
    // A turn that finds either player out writes one join and drops its roll; if both are out, `a`
    // joins first. So no obituary names a player who has not joined.
    if (!in_game[a] || !in_game[b]) {
      const std::size_t who = in_game[a] ? b : a;
      in_game[who] = true;
      log.Line(name_of(who) + " joined at " + std::to_string(clock));
    } else if (roll < 640 || roll >= 937) {
      log.Line(Fill(kKills[random.Below(14)], name_of(b), name_of(a)));
    } else if (roll < 720) {
      log.Line(Fill(kSuicides[random.Below(18)], name_of(a), ""));
    } else if (roll < 850) {
      log.Line(kItems[random.Below(16)]);
    } else if (roll < 900) {
      log.Line(names[a] + ": " + kChat[random.Below(6)]);
    } else if (roll < 930) {
      log.Line("");
    } else if (roll < 935) {
      log.Line(name_of(a) + " left at " + std::to_string(clock));
      in_game[a] = false;
    } else {
      // This turn writes three lines while the loop tests the count only between turns, so a log
      // of 1000 lines may end at 1002. Players stay in the game across the change.
      log.Line(std::string("]map ") + kMaps[random.Below(8)]);
      log.Line("--> client 1 connected");
      log.Line("execing server.cfg");
    }
  }
  return 0;
}
