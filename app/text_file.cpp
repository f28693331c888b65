#include "app/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace hoops {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Uses a larger unit only when it divides evenly: 16777216 gives "16 MiB", but 1536 stays "1536
// bytes".
std::string sizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) {
    return std::to_string(bytes >> 20) + " MiB";
  }
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) {
    return std::to_string(bytes >> 10) + " KiB";
  }
  return std::to_string(bytes) + " bytes";
}

// What a path that is not a regular file is, for the problem's phrase.
std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory, not a file";
  if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
  return "not a regular file";
}

}  // namespace

std::variant<std::string, FileProblem> readTextFile(const std::filesystem::path& file,
                                                    std::size_t limit) {
  // Opened without waiting, so that a FIFO with no writer cannot hold the program, and checked
  // on the open file, so that what is read is what was checked.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return FileProblem{errno == ENOENT ? "no such file" : std::strerror(errno)};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const std::string what = kindOf(st.st_mode);
    ::close(fd);
    return FileProblem{what};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(::fdopen(fd, "rb"), &std::fclose);
  if (!in) {
    const std::string why = std::strerror(errno);
    ::close(fd);
    return FileProblem{why};
  }
  // Read in pieces up to one byte past the limit: a file's stated size can be wrong (files that
  // grow), and only what arrives counts.
  std::string text;
  char buffer[1 << 16];
  while (text.size() <= limit) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get());
    text.append(buffer, n);
    if (n < sizeof buffer) break;
  }
  if (std::ferror(in.get())) return FileProblem{std::strerror(errno)};
  if (text.size() > limit) return FileProblem{"too large (over " + sizeText(limit) + ")"};
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

}  // namespace hoops
