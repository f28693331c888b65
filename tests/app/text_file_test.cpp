/*
 * Runs hoops::readTextFile against real files in a fresh TempDir per test and checks both outcomes
 * of the variant it returns: the text, or a FileProblem whose `what` gives the reason. The first
 * test rewrites one path for each case and compares the text read. The second sets up paths that
 * should fail in different ways and compares the reasons.
 */
#include "app/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace {

using testing_support::TempDir;

std::string problemOf(const std::variant<std::string, hoops::FileProblem>& read) {
  // Folds both outcomes into one string, so a table can list a successful read beside the error
  // texts.
  const auto* problem = std::get_if<hoops::FileProblem>(&read);
  return problem ? problem->what : "(read)";
}

TEST(TextFileTest, ReadsUpToItsLimitWithoutTheByteOrderMark) {
  TempDir dir;
  const auto file = dir.path() / "f.txt";
  const struct {
    std::string content;
    // Each limit equals the full size of the content, mark included (3 + 7 = 10 bytes), so a file
    // exactly at its limit must still be read.
    std::size_t limit;
    std::string read;
  } cases[] = {
      {"seed 1\n", 7, "seed 1\n"},
      {"\xEF\xBB\xBFseed 1\n", 10, "seed 1\n"},
      {"a\xEF\xBB\xBF", 4, "a\xEF\xBB\xBF"},  // only a leading mark is one
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, which flushes the content before
    // the read below.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
    const auto read = hoops::readTextFile(file, c.limit);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << problemOf(read);
    EXPECT_EQ(std::get<std::string>(read), c.read);
  }
}

TEST(TextFileTest, NamesWhyAFileCannotBeRead) {
  TempDir dir;
  const auto big = dir.path() / "big.txt";
  std::ofstream(big) << std::string(200000, 'x');
  const auto locked = dir.path() / "locked.txt";
  std::ofstream(locked) << "x";
  // Mode 0 stops an ordinary user but not root, hence the geteuid() choice in the table.
  chmod(locked.c_str(), 0);
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::filesystem::path file;
    std::string problem;
  } cases[] = {
      {dir.path() / "missing.txt", "no such file"},
      {dir.path(), "a directory, not a file"},
      {big, "too large (over 64 KiB)"},
      {"/dev/zero", "a device, not a regular file"},
      {fifo, "a FIFO, not a regular file"},  // with no writer: read at once, never waited on
      {locked, geteuid() == 0 ? "(read)" : "Permission denied"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(problemOf(hoops::readTextFile(c.file, 64 << 10)), c.problem) << c.file;
  }
}

}  // namespace
