/*
 * Checks how TextReader splits bytes into lines and how TextWriter puts them out, through files in
 * a scratch folder, a string in memory and a device. ReadAll carries the reading tests: it turns a
 * file into a list of lines to compare with the expected one. The failure tests expect a RunStop
 * that holds ExitFileError and a message with the operation, the file name and the system's
 * reason.
 */
#include "driver/text_io.h"

#include <gtest/gtest.h>

#include "driver/run_stop.h"
#include "test_support.h"

namespace gibtal {
namespace {

using testing_support::ScratchDir;

std::vector<std::string> ReadAll(const std::string& name) {
  TextReader reader;
  EXPECT_TRUE(reader.Open(name));
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.ReadLine(line)) lines.emplace_back(line);
  reader.Close();
  return lines;
}

TEST(TextReader, LineEndsControlZAndLongLines) {
  const std::string long300(300, 'x');
  struct Case {
    const char* what;
    // Literals are split after \x1a where the next letter, such as a or c, would be read as
    // another hex digit. The case with a NUL gives its length of 4, as the string would otherwise
    // end at the NUL.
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

TEST(TextReader, LinesAcrossBufferBoundaries) {
  // Lines of every length around the buffer size, so that CR, LF, the
  // CR LF pair and long lines fall on both sides of a refill.
  ScratchDir dir;
  std::string bytes;
  std::vector<std::string> expected;
  // Runs until the file holds at least 3 * 262144 = 786432 bytes.
  for (int i = 0; bytes.size() < 3u * (1u << 18); ++i) {
    // 37 and 300 share no factor, so each 300 lines in a row take every length from 0 to 299 once:
    // 0, 37, 74 and so on.
    const std::string line(static_cast<std::size_t>(i * 37 % 300), static_cast<char>('a' + i % 26));
    // An empty line comes only where i is a multiple of 300. It ends in CR LF and follows a line
    // ended by LF, so a lone CR is never followed by an LF that would turn two ends into one.
    bytes += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n");
    expected.push_back(line.substr(0, 255));
  }
  dir.Write("big.txt", bytes);
  EXPECT_EQ(expected, ReadAll("big.txt"));
}

TEST(TextReader, MissingFileDoesNotOpenAndDirectoryFailsToRead) {
  ScratchDir dir;
  TextReader reader;
  EXPECT_FALSE(reader.Open("no-such-file"));
  std::filesystem::create_directory(dir.path() / "sub");
  // On Linux a directory can be opened for reading; the error comes with the first read.
  ASSERT_TRUE(reader.Open("sub"));
  std::string_view line;
  try {
    reader.ReadLine(line);
    FAIL() << "reading a directory should stop the run";
  } catch (const RunStop& stop) {
    EXPECT_EQ(ExitFileError, stop.status);
    EXPECT_EQ("Error: cannot read sub: Is a directory", stop.message);
  }
}

TEST(TextWriter, EndsLinesWithCrLfAndKeepsBytes) {
  std::string out;
  {
    TextWriter writer(&out);
    writer.WriteLine("a\xC9");
    writer.WriteInt(-42);
    writer.EndLine();
    writer.WriteLine(std::string(200000, 'z'));  // larger than the buffer
    // The text is compared only after the flush, since the writer may still hold bytes in its
    // buffer.
    writer.Flush();
  }
  EXPECT_EQ("a\xC9\r\n-42\r\n" + std::string(200000, 'z') + "\r\n", out);
}

TEST(TextWriter, CreateFailureNamesTheFile) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "tmp.out");
  TextWriter writer;
  try {
    writer.Create("tmp.out");
    FAIL() << "creating over a directory should stop the run";
  } catch (const RunStop& stop) {
    EXPECT_EQ(ExitFileError, stop.status);
    EXPECT_EQ("Error: cannot create tmp.out: Is a directory", stop.message);
  }
}

TEST(TextWriter, WriteFailureStopsTheRun) {
  TextWriter writer;
  writer.Create("/dev/full");
  // This line stands outside the try block: the short text has to wait in the buffer, and the
  // device refuses it when Close writes it out.
  writer.WriteLine("x");
  try {
    writer.Close();
    FAIL() << "a full device should stop the run";
  } catch (const RunStop& stop) {
    EXPECT_EQ(ExitFileError, stop.status);
    EXPECT_EQ("Error: cannot write /dev/full: No space left on device", stop.message);
  }
}

}  // namespace
}  // namespace gibtal
