/*
 * Checks how KindOfFile sorts paths into regular files, directories, other things such as pipes
 * and devices, and paths where nothing can be seen. Links must report the kind of their target.
 */
#include "util/file_identity.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_support.h"

namespace gibtal {
namespace {

using testing_support::ScratchDir;

TEST(FileIdentity, KindOfFileFollowsLinks) {
  ScratchDir dir;
  dir.Write("log", "a\r\n");
  std::filesystem::create_directory(dir.path() / "sub");
  // The bare name works because the scratch directory is also the working directory, which the
  // relative names in the table rely on too.
  ASSERT_EQ(0, ::mkfifo("pipe", 0600));
  std::filesystem::create_symlink("log", dir.path() / "to-log");
  std::filesystem::create_symlink("sub", dir.path() / "to-sub");
  std::filesystem::create_symlink("pipe", dir.path() / "to-pipe");
  std::filesystem::create_symlink("/dev/null", dir.path() / "to-null");
  std::filesystem::create_symlink("missing", dir.path() / "dangling");
  // A dangling link counts as Unseen, like a missing file. So does log/inside, since a regular
  // file cannot hold another.
  const struct {
    const char* name;
    FileKind kind;
  } cases[] = {
      {"log", FileKind::Regular},       {"to-log", FileKind::Regular},
      {"sub", FileKind::Directory},     {"to-sub", FileKind::Directory},
      {"pipe", FileKind::Other},        {"to-pipe", FileKind::Other},
      {"/dev/null", FileKind::Other},   {"to-null", FileKind::Other},
      {"missing", FileKind::Unseen},    {"dangling", FileKind::Unseen},
      {"log/inside", FileKind::Unseen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.kind, KindOfFile(c.name));
  }
}

}  // namespace
}  // namespace gibtal
