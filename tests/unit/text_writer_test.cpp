#include "util/text_writer.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "test_support.h"
#include "util/file_error.h"
#include "util/file_lock.h"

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
  writer.WriteLine(std::string(100000, '\xcd'));
  writer.Flush();
  std::string box;
  for (int i = 0; i < 100000; ++i) box += "\u2550";
  EXPECT_EQ(box + "\r\n", out);
}

TEST(TextWriter, CreateFailureNamesTheFile) {
  ScratchDir dir;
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

TEST(TextWriter, CreateLockedEmptiesOnlyUnderTheLock) {
  // Another holder of the file's lock (an open file of its own, as another
  // run has) makes the writer say that it waits; until the lock is let go
  // the file keeps every byte, and then it holds what the writer wrote.
  ScratchDir dir;
  const std::string old(100000, 'o');
  dir.Write("game.htm", old);
  FileLock holder;
  holder.Lock("game.htm", [] { FAIL() << "nobody else holds the lock"; });
  std::promise<void> waits;
  std::thread run([&] {
    TextWriter writer;
    writer.CreateLocked("game.htm", [&] { waits.set_value(); });
    writer.WriteLine("new");
    writer.Close();
  });
  waits.get_future().wait();
  EXPECT_EQ(old, dir.Read("game.htm"));
  holder = FileLock();
  run.join();
  EXPECT_EQ("new\r\n", dir.Read("game.htm"));
}

TEST(TextWriter, CreateLockedAloneIsCreate) {
  // Without another holder: no waiting, an existing file emptied, a missing
  // one created, a device written as it is; failures are those of Create.
  ScratchDir dir;
  dir.Write("old.dat", std::string(5000, 'o'));
  for (const char* name : {"old.dat", "new.dat"}) {
    SCOPED_TRACE(name);
    TextWriter writer;
    writer.CreateLocked(name, [] { FAIL() << "nobody else holds the lock"; });
    writer.WriteLine("x");
    writer.Close();
    EXPECT_EQ("x\r\n", dir.Read(name));
  }
  TextWriter null;
  null.CreateLocked("/dev/null", [] { FAIL() << "nobody else holds the lock"; });
  null.WriteLine("x");
  null.Close();
  std::filesystem::create_directory(dir.path() / "sub");
  TextWriter writer;
  try {
    writer.CreateLocked("sub", [] {});
    FAIL() << "creating over a directory should fail";
  } catch (const FileError& error) {
    EXPECT_STREQ("create", error.Operation);
    EXPECT_EQ("sub", error.Name);
    EXPECT_EQ(EISDIR, error.Error);
  }
}

}  // namespace
}  // namespace gibtal
