/*
 * Compares what TextWriter puts into a string byte for byte, and provokes real failures on files.
 * The string tests flush before comparing, because text may still sit in the writer's buffer. The
 * file tests expect a thrown FileError that carries the operation, the name as passed in and the
 * errno value.
 */
#include "util/text_writer.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "util/file_error.h"

namespace gibtal {
namespace {

using testing_support::ScratchDir;

TEST(TextWriter, EndsLinesWithCrLfAndKeepsBytes) {
  std::string out;
  {
    TextWriter writer(&out);
    writer.WriteLine("a\xC9");
    writer.WriteInt(-42);
    writer.EndLine();
    writer.WriteLine(std::string(200000, 'z'));  // larger than the buffer
    writer.Flush();
  }
  EXPECT_EQ("a\xC9\r\n-42\r\n" + std::string(200000, 'z') + "\r\n", out);
}

// On a terminal no byte of a text reaches the screen as a control byte; the
// line ends of EndLine stay CR LF.
TEST(TextWriter, ScreensShowControlBytesAsText) {
  // ESC [ 3 1 m, bell, delete, CSI, null, tab, CR LF inside a text, a box
  // character and a byte above 159.
  const std::string text("\x1b[31m\x07\x7f\x9b\x00\t\r\n\xc9\xe9", 14);
  // The tab passes through on each screen. kUtf8 shows control and high bytes as characters, so
  // \xc9 becomes U+2554; kOther puts one ? per control byte, 0x9b included, and leaves \xc9\xe9
  // alone.
  const struct {
    Screen screen;
    std::string shown;
  } cases[] = {
      {Screen::kNone, text},
      {Screen::kUtf8, "\u2190[31m\u2022\u2302\u00a2\u2400\t\u266a\u25d9\u2554\u0398"},
      {Screen::kOther, "?[31m????\t??\xc9\xe9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.screen));
    std::string out;
    TextWriter writer(&out);
    writer.ShowOn(c.screen);
    writer.WriteLine(text);
    // A single character is converted just as a line is, while WriteInt's minus sign must survive.
    writer.Write('\x1b');
    writer.WriteInt(-7);
    writer.EndLine();
    writer.Flush();
    const std::string esc = c.screen == Screen::kUtf8    ? "\u2190"
                            : c.screen == Screen::kOther ? "?"
                                                         : "\x1b";
    EXPECT_EQ(c.shown + "\r\n" + esc + "-7\r\n", out);
  }
}

TEST(TextWriter, ScreenTextLargerThanTheBuffer) {
  std::string out;
  TextWriter writer(&out);
  writer.ShowOn(Screen::kUtf8);
  // U+2550 takes three bytes in UTF-8, so 100000 bytes in become 300000 out.
  writer.WriteLine(std::string(100000, '\xcd'));
  writer.Flush();
  std::string box;
  for (int i = 0; i < 100000; ++i) box += "\u2550";
  EXPECT_EQ(box + "\r\n", out);
}

TEST(TextWriter, CreateFailureNamesTheFile) {
  ScratchDir dir;
  // A directory already holding the name makes opening it for writing fail with EISDIR, whatever
  // the user's permissions.
  std::filesystem::create_directory(dir.path() / "tmp.out");
  TextWriter writer;
  try {
    writer.Create("tmp.out");
    FAIL() << "creating over a directory should fail";
  } catch (const FileError& error) {
    EXPECT_STREQ("create", error.Operation);
    EXPECT_EQ("tmp.out", error.Name);
    EXPECT_EQ(EISDIR, error.Error);
  }
}

TEST(TextWriter, WriteFailureStopsTheRun) {
  TextWriter writer;
  // On Linux this device opens normally but fails writes with ENOSPC, so the error surfaces only
  // when Close writes out the buffered line.
  writer.Create("/dev/full");
  writer.WriteLine("x");
  try {
    writer.Close();
    FAIL() << "a full device should fail";
  } catch (const FileError& error) {
    EXPECT_STREQ("write", error.Operation);
    EXPECT_EQ("/dev/full", error.Name);
    EXPECT_EQ(ENOSPC, error.Error);
    EXPECT_TRUE(writer.Failed());
  }
}

}  // namespace
}  // namespace gibtal
