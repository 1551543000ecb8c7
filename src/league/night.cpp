/*
 * Tells whether two nights hold the same maps, either field by field or through a 64-bit digest.
 * MapsDigest feeds in the fields that SameMaps compares, in a fixed order, so a field added to one
 * has to be added to the other; equal digests alone do not prove equal nights.
 */
#include "league/night.h"

#include <string_view>

namespace gibtal::league {

namespace {

bool SameResult(const Result& a, const Result& b) {
  return a.Name == b.Name && a.Frags == b.Frags && a.Deaths == b.Deaths &&
         a.Suicides == b.Suicides && a.Teamkills == b.Teamkills && a.Kills == b.Kills;
}

// 64-bit FNV-1a: stable across runs and builds, as a stored digest must be.
class Digest {
 public:
  void Add(std::string_view bytes) {
    // The length goes first, so that "ab" then "c" feeds other bytes than "a" then "bc".
    Add(static_cast<std::int64_t>(bytes.size()));
    for (const char c : bytes) Byte(static_cast<unsigned char>(c));
  }
  void Add(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    // Low byte first by shifting, so the byte order of the machine does not change the digest.
    for (int i = 0; i < 8; ++i, bits >>= 8) Byte(static_cast<unsigned char>(bits & 0xFF));
  }
  std::int64_t Value() const { return static_cast<std::int64_t>(hash_); }

 private:
  void Byte(unsigned char b) { hash_ = (hash_ ^ b) * 0x100000001B3ULL; }
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

}  // namespace

bool SameMaps(const Night& a, const Night& b) {
  if (a.Maps.size() != b.Maps.size()) return false;
  // Compared by position: the same maps or players in another order count as different.
  for (std::size_t m = 0; m < a.Maps.size(); ++m) {
    const MapResults& x = a.Maps[m];
    const MapResults& y = b.Maps[m];
    if (x.Title != y.Title || x.Players.size() != y.Players.size()) return false;
    for (std::size_t p = 0; p < x.Players.size(); ++p) {
      if (!SameResult(x.Players[p], y.Players[p])) return false;
    }
  }
  return true;
}

std::int64_t MapsDigest(const Night& night) {
  Digest digest;
  digest.Add(static_cast<std::int64_t>(night.Maps.size()));
  for (const MapResults& map : night.Maps) {
    digest.Add(map.Title);
    digest.Add(static_cast<std::int64_t>(map.Players.size()));
    for (const Result& r : map.Players) {
      digest.Add(r.Name);
      for (const std::int64_t figure : {r.Frags, r.Deaths, r.Suicides, r.Teamkills}) {
        digest.Add(figure);
      }
      for (const std::int64_t cell : r.Kills) digest.Add(cell);
    }
  }
  return digest.Value();
}

}  // namespace gibtal::league
