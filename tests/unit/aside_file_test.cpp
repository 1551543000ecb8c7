#include "util/aside_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "test_support.h"
#include "util/file_error.h"
#include "util/stop_signals.h"
#include "util/text_writer.h"

namespace gibtal {
namespace {

using testing_support::ScratchDir;

namespace fs = std::filesystem;

// Writes `text` as the whole of `name` through an aside file.
void WriteWhole(const std::string& name, const std::string& text) {
  TextWriter file;
  AsideFile place;
  place.Open(name, file, [] { FAIL() << "nobody else holds the lock"; });
  file.Write(text);
  place.PutInPlace(file);
}

mode_t ModeOf(const std::string& name) {
  struct stat info {};
  EXPECT_EQ(0, ::lstat(name.c_str(), &info)) << name;
  return info.st_mode & 07777;
}

TEST(AsideFile, NamesBesideThePlace) {
  EXPECT_EQ(".game.json.gibtal-part", AsideFile::AsideName("game.json"));
  EXPECT_EQ("logs/.game.json.gibtal-part", AsideFile::AsideName("logs/game.json"));
  EXPECT_EQ("/.g.dat.gibtal-part", AsideFile::AsideName("/g.dat"));
  EXPECT_EQ(".", AsideFile::FolderOf("game.json"));
  EXPECT_EQ("logs/in", AsideFile::FolderOf("logs/in/game.json"));
  EXPECT_EQ("/", AsideFile::FolderOf("/g.dat"));
}

// A new file, one put in the place of an older one (with that one's
// permission bits), and one put in place where a killed run left its aside
// file: each is whole and nothing is left beside it.
TEST(AsideFile, PutsTheWholeFileInPlace) {
  ScratchDir dir;
  fs::create_directory(dir.path() / "sub");
  dir.Write("old.dat", std::string(70000, 'o'));
  ::chmod("old.dat", 0640);
  dir.Write("sub/stale.dat", "old");
  dir.Write("sub/.stale.dat.gibtal-part", "half of a report");
  for (const char* name : {"new.dat", "old.dat", "sub/stale.dat"}) {
    SCOPED_TRACE(name);
    WriteWhole(name, "whole\r\n");
    EXPECT_EQ("whole\r\n", dir.Read(name));
    EXPECT_FALSE(fs::exists(fs::symlink_status(AsideFile::AsideName(name))));
  }
  EXPECT_EQ(0640u, ModeOf("old.dat"));
}

// A stop before the file is whole (a failed write, a thrown error) leaves
// the file before it as it was, and no aside file.
TEST(AsideFile, AStopLeavesTheFileBefore) {
  ScratchDir dir;
  dir.Write("game.htm", "old page\r\n");
  try {
    TextWriter file;
    AsideFile place;
    place.Open("game.htm", file, [] {});
    file.Write(std::string(100000, 'n'));
    file.Flush();
    EXPECT_TRUE(dir.Exists(".game.htm.gibtal-part"));
    throw FileError{"write", "game.htm", ENOSPC};
  } catch (const FileError&) {
  }
  EXPECT_EQ("old page\r\n", dir.Read("game.htm"));
  EXPECT_FALSE(dir.Exists(".game.htm.gibtal-part"));
}

// Only a regular file is replaced: anything else in the place is refused
// with the line of a folder or of a file that is no regular file, and what
// it leads to stays as it was.
TEST(AsideFile, RefusesAllButARegularFile) {
  ScratchDir dir;
  dir.Write("victim.txt", "mine\r\n");
  fs::create_directory(dir.path() / "sub");
  ASSERT_EQ(0, ::mkfifo("pipe.dat", 0600));
  fs::create_symlink("victim.txt", dir.path() / "link.dat");
  fs::create_symlink("nowhere.txt", dir.path() / "dangling.dat");
  fs::create_symlink("sub", dir.path() / "dirlink.dat");
  fs::create_symlink("/dev/null", dir.path() / "null.dat");
  const struct {
    const char* name;
    int error;  // 0: "Not a regular file"
  } cases[] = {
      {"link.dat", 0}, {"dangling.dat", 0}, {"pipe.dat", 0},
      {"null.dat", 0}, {"sub", EISDIR},     {"dirlink.dat", EISDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextWriter file;
    AsideFile place;
    try {
      place.Open(c.name, file, [] {});
      FAIL() << "should be refused";
    } catch (const FileError& error) {
      EXPECT_STREQ("create", error.Operation);
      EXPECT_EQ(c.name, error.Name);
      EXPECT_EQ(c.error, error.Error);
      if (c.error == 0) {
        EXPECT_STREQ("Not a regular file", error.Reason);
      }
    }
  }
  EXPECT_EQ("mine\r\n", dir.Read("victim.txt"));
  EXPECT_FALSE(fs::exists(fs::symlink_status("nowhere.txt")));
  EXPECT_TRUE(fs::is_empty(dir.path() / "sub"));
}

// A file that the user may not write stays as it is, in a folder that the
// user may write (root, who may write any file, tries it as nobody).
TEST(AsideFile, KeepsAFileThatMayNotBeWritten) {
  ScratchDir dir;
  dir.Write("game.dat", "kept\r\n");
  ::chmod("game.dat", 0444);
  ::chmod(".", 0777);
  const auto refused = [] {
    TextWriter file;
    AsideFile place;
    try {
      place.Open("game.dat", file, [] {});
    } catch (const FileError& error) {
      return error.Error == EACCES && error.Name == "game.dat";
    }
    return false;
  };
  if (::geteuid() != 0) {
    EXPECT_TRUE(refused());
  } else {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
      std::_Exit(refused() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no user nobody to run as";
    EXPECT_EQ(0, WEXITSTATUS(status));
  }
  EXPECT_EQ("kept\r\n", dir.Read("game.dat"));
}

// Another holder of the folder's lock (as another run writing a report in
// it) makes the writer say that it waits; until the lock is let go nothing
// is written, and then the whole file is put in place.
TEST(AsideFile, WaitsForTheLockOfTheFolder) {
  ScratchDir dir;
  dir.Write("game.htm", "old page\r\n");
  const int folder = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(0, ::flock(folder, LOCK_EX));
  std::promise<void> waits;
  std::thread run([&] {
    TextWriter file;
    AsideFile place;
    place.Open("game.htm", file, [&] { waits.set_value(); });
    file.Write("new page\r\n");
    place.PutInPlace(file);
  });
  waits.get_future().wait();
  EXPECT_EQ("old page\r\n", dir.Read("game.htm"));
  EXPECT_FALSE(dir.Exists(".game.htm.gibtal-part"));
  ::close(folder);
  run.join();
  EXPECT_EQ("new page\r\n", dir.Read("game.htm"));
}

// SIGINT, SIGTERM or SIGHUP while a file is written aside, and while a file
// is written over in place: the aside file goes, the file before it stays
// whole, the file written over is cut at what was written to it, and the
// process ends by the signal.
TEST(StopSignals, LeaveNoFileCutOrHalfWritten) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    ScratchDir dir;
    dir.Write("game.json", "{}\r\n");
    dir.Write("tmp.out", std::string(200000, 'o'));
    EXPECT_EXIT(
        {
          CatchStopSignals();
          TextWriter temp;
          temp.Overwrite("tmp.out");
          temp.Write(std::string(70000, 't'));
          temp.Flush();
          TextWriter file;
          AsideFile place;
          place.Open("game.json", file, [] {});
          file.Write(std::string(100000, 'n'));
          file.Flush();
          ::raise(signal_number);
          std::_Exit(0);
        },
        testing::KilledBySignal(signal_number), "");
    EXPECT_EQ("{}\r\n", dir.Read("game.json"));
    EXPECT_FALSE(dir.Exists(".game.json.gibtal-part"));
    EXPECT_EQ(std::string(70000, 't'), dir.Read("tmp.out"));
  }
}

// A signal that the process was started with ignored (as nohup ignores
// SIGHUP) stays ignored.
TEST(StopSignals, AnIgnoredSignalStaysIgnored) {
  EXPECT_EXIT(
      {
        ::signal(SIGHUP, SIG_IGN);
        CatchStopSignals();
        ::raise(SIGHUP);
        std::_Exit(7);
      },
      testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace gibtal
