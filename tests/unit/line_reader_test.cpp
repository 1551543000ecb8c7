#include "util/line_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "test_support.h"
#include "util/file_error.h"

namespace gibtal {
namespace {

using testing_support::ScratchDir;

std::vector<std::string> ReadAll(const std::string& name) {
  LineReader reader;
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function that
  // returns a vector cannot do.
  EXPECT_TRUE(reader.Open(name));
  std::vector<std::string> lines;
  // One buffer serves all the reads, so each view is copied into a string of its own before the
  // next read.
  PaddedLine line;
  while (reader.ReadLine(line)) lines.emplace_back(line.view());
  reader.Close();
  return lines;
}

TEST(LineReader, LineEndsControlZAndLongLines) {
  // 45 bytes longer than the 255 that are kept of a line; the rest has to be skipped up to the
  // next line end.
  const std::string long300(300, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty file", "", {}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF only", "a\nb\n", {"a", "b"}},
      {"CR only", "a\rb\r", {"a", "b"}},
      {"CR CR LF is two ends", "a\r\r\nb", {"a", "", "b"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"last line without end", "a\r\nb", {"a", "b"}},
      {"only a line end", "\r\n", {""}},
      {"Ctrl-Z ends the file",
       "a\r\nb\x1a"
       "c\r\nd\r\n",
       {"a", "b"}},
      {"Ctrl-Z first",
       "\x1a"
       "a\r\n",
       {}},
      {"Ctrl-Z after a line end", "a\r\n\x1a", {"a"}},
      {"255 bytes kept whole", std::string(255, 'y') + "\r\nz", {std::string(255, 'y'), "z"}},
      {"256 bytes cut, rest skipped with its CR LF",
       std::string(256, 'y') + "\r\nz",
       {std::string(255, 'y'), "z"}},
      {"long line cut, lone LF", long300 + "\nz", {std::string(255, 'x'), "z"}},
      {"Ctrl-Z in the skipped rest",
       long300 + "\x1a"
                 "more\r\n",
       {std::string(255, 'x')}},
      {"NUL and high bytes are ordinary",
       std::string("a\0b\xff", 4) + "\r\n",
       {std::string("a\0b\xff", 4)}},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("in.txt", c.bytes);
    EXPECT_EQ(c.lines, ReadAll("in.txt"));
  }
}

TEST(LineReader, LinesAcrossBufferBoundaries) {
  // Lines of every length around the buffer size, so that CR, LF, the
  // CR LF pair and long lines fall on both sides of a refill.
  ScratchDir dir;
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; bytes.size() < std::size_t{3} << 18; ++i) {
    const std::string line(static_cast<std::size_t>(i * 37 % 300), static_cast<char>('a' + i % 26));
    bytes += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n");
    expected.push_back(line.substr(0, 255));
  }
  dir.Write("big.txt", bytes);
  EXPECT_EQ(expected, ReadAll("big.txt"));
}

TEST(LineReader, MissingFileDoesNotOpenAndDirectoryFailsToRead) {
  ScratchDir dir;
  LineReader reader;
  EXPECT_FALSE(reader.Open("no-such-file"));
  std::filesystem::create_directory(dir.path() / "sub");
  // On POSIX systems a directory can be opened for reading; the error comes with the first read.
  ASSERT_TRUE(reader.Open("sub"));
  PaddedLine line;
  // Caught by hand, as the fields of the error are checked and not just its type.
  try {
    reader.ReadLine(line);
    FAIL() << "reading a directory should fail";
  } catch (const FileError& error) {
    EXPECT_STREQ("read", error.Operation);
    EXPECT_EQ("sub", error.Name);
    EXPECT_EQ(EISDIR, error.Error);
  }
}

std::vector<std::string> ReadRest(LineReader& reader) {
  std::vector<std::string> lines;
  PaddedLine line;
  while (reader.ReadLine(line)) lines.emplace_back(line.view());
  return lines;
}

void Append(const std::string& name, const std::string& bytes) {
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // when the function returns.
  std::ofstream(name, std::ios::binary | std::ios::app) << bytes;
}

TEST(LineReader, SnapshotStopsAtTheLengthAtOpening) {
  // What is added after the opening is not read: neither after a small file
  // nor after one of several buffer-fulls, whose end lies in a later refill;
  // a last line that is still being written comes as far as it had got.
  const std::string big(3 * (1 << 18) + 100, 'x');
  struct Case {
    const char* what;
    std::string before;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty file", "", {}},
      {"whole lines", "a\r\nb\r\n", {"a", "b"}},
      {"a line still being written", "a\r\nb", {"a", "b"}},
      {"several buffer-fulls", big + "\r\nz\r\n", {big.substr(0, 255), "z"}},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("live.log", c.before);
    LineReader reader;
    ASSERT_TRUE(reader.OpenSnapshot("live.log"));
    // Added after the opening but before the first read. With "a\r\nb" the file now holds a line
    // "bc", yet the snapshot must still give "b".
    Append("live.log", "c\r\nmore\r\n");
    EXPECT_EQ(c.lines, ReadRest(reader));
    reader.Close();
  }
  LineReader reader;
  EXPECT_FALSE(reader.OpenSnapshot("no-such-file"));
}

TEST(LineReader, SnapshotStopsAtTheLengthGiven) {
  // A length given that is shorter than the file's (what a copy wrote, with
  // more added after it) is where the reading stops; a longer one, the
  // file's own length.
  ScratchDir dir;
  dir.Write("tmp.out", "a\r\nbb\r\ntrace led in\r\n");
  const struct {
    std::uint64_t most;
    std::vector<std::string> lines;
  } cases[] = {
      {0, {}}, {3, {"a"}}, {6, {"a", "bb"}}, {7, {"a", "bb"}}, {1000, {"a", "bb", "trace led in"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.most);
    LineReader reader;
    ASSERT_TRUE(reader.OpenSnapshot("tmp.out", c.most));
    EXPECT_EQ(c.lines, ReadRest(reader));
    reader.Close();
  }
}

TEST(LineReader, SnapshotOfAPipeReadsToItsEnd) {
  // A named pipe has no length: it is read until its writer closes it.
  ScratchDir dir;
  ASSERT_EQ(0, ::mkfifo("pipe", 0600));
  // Opening a named pipe blocks until its other end is opened too, so the writer needs a thread of
  // its own.
  std::thread writer([] { std::ofstream("pipe", std::ios::binary) << "a\r\nb\r\n"; });
  LineReader reader;
  ASSERT_TRUE(reader.OpenSnapshot("pipe"));
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), ReadRest(reader));
  reader.Close();
  writer.join();
}

}  // namespace
}  // namespace gibtal
