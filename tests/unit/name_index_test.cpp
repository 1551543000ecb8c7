#include "core/name_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gibtal {
namespace {

// Names that differ from each other in one byte only, at every place and of
// every length around the eight bytes that are kept as numbers.
TEST(NameIndex, NamesThatDifferInOneByteAreTold) {
  for (std::size_t length = 1; length <= 20; ++length) {
    std::vector<std::string> names;
    // For length 3 this gives Nnn, nNn and nnN; nnn is added after the loop.
    for (std::size_t at = 0; at < length; ++at) {
      std::string name(length, 'n');
      name[at] = 'N';
      names.push_back(name);
    }
    names.push_back(std::string(length, 'n'));
    // The seed must not change any answer, so its two extremes are tried as well.
    for (std::uint64_t seed : {0ull, 0x1234ull, ~0ull}) {
      SCOPED_TRACE("length " + std::to_string(length) + " seed " + std::to_string(seed));
      NameIndex index;
      index.Clear(256, seed);
      const auto name_of = [&](int slot) -> std::string_view { return names[slot]; };
      EXPECT_EQ(-1, index.Find(names[0], name_of));
      for (std::size_t i = 0; i < names.size(); ++i) index.Insert(names[i], static_cast<int>(i));
      for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(static_cast<int>(i), index.Find(names[i], name_of)) << names[i];
      }
      EXPECT_EQ(-1, index.Find(std::string(length, 'x'), name_of));
      // One byte longer than the last name, which is its beginning, so the length has to count
      // too.
      EXPECT_EQ(-1, index.Find(std::string(length + 1, 'n'), name_of));
      EXPECT_EQ(-1, index.Find("", name_of));
    }
  }
}

// Names crowded into an index of few buckets, where most are found past
// their own bucket and the probe goes round the end, against the answer of
// a look at every name, for names of every kind of key.
TEST(NameIndex, CrowdedNamesAreFoundPastTheirBucket) {
  const std::vector<std::string> all = {
      "",       "a",        "ab",          "abc",         "abcd", "abcdabcd", "A",       "Bob",
      "Ranger", "Dr.Freak", "a long name", "b long name", "c",    "abd",      "abcdabce"};
  for (std::uint64_t seed = 0; seed < 64; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    NameIndex index;
    index.Clear(2, seed * 0x9E3779B97F4A7C15ull);  // 8 buckets
    std::vector<std::string> names;
    const auto name_of = [&](int slot) -> std::string_view { return names[slot]; };
    // Four names, a different four for each seed; the rest are not in it.
    for (std::size_t i = 0; names.size() < 4; ++i) {
      const std::string& name = all[(seed + 7 * i) % all.size()];
      if (std::find(names.begin(), names.end(), name) != names.end()) continue;
      index.Insert(name, static_cast<int>(names.size()));
      names.push_back(name);
    }
    for (const std::string& name : all) {
      const auto at = std::find(names.begin(), names.end(), name);
      const int slot = at == names.end() ? -1 : static_cast<int>(at - names.begin());
      EXPECT_EQ(slot, index.Find(name, name_of)) << name;
    }
  }
}

// An index that was never cleared holds no name.
TEST(NameIndex, NoNameBeforeTheFirstClear) {
  const NameIndex index;
  const auto name_of = [](int) -> std::string_view { return "x"; };
  EXPECT_EQ(-1, index.Find("", name_of));
  EXPECT_EQ(-1, index.Find("Ranger", name_of));
  EXPECT_EQ(-1, index.Find("a long name", name_of));
}

TEST(NameIndex, EmptyNameAndBytesAboveAscii) {
  // The length keeps the bytes after the NUL; cut there, the third name would equal the fourth.
  const std::vector<std::string> names = {"", "\xC9\xCD", std::string("a\0b", 3), "a"};
  NameIndex index;
  index.Clear(256, 7);
  const auto name_of = [&](int slot) -> std::string_view { return names[slot]; };
  for (std::size_t i = 0; i < names.size(); ++i) index.Insert(names[i], static_cast<int>(i));
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(static_cast<int>(i), index.Find(names[i], name_of));
  }
  EXPECT_EQ(-1, index.Find(std::string("a\0c", 3), name_of));
}

}  // namespace
}  // namespace gibtal
