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

TEST(TextWriter, CreateFailureNamesTheFile) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "tmp.out");
  TextWriter writer;
  try {
    writer.Create("tmp.out");
    FAIL() << "creating over a directory should fail";
  } catch (const FileError& error) {
    EXPECT_STREQ("create", error.operation);
    EXPECT_EQ("tmp.out", error.name);
    EXPECT_EQ(EISDIR, error.error);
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
    EXPECT_STREQ("write", error.operation);
    EXPECT_EQ("/dev/full", error.name);
    EXPECT_EQ(ENOSPC, error.error);
    EXPECT_TRUE(writer.Failed());
  }
}

}  // namespace
}  // namespace gibtal
