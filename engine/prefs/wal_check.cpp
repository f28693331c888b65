#include "engine/prefs/wal_check.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/prefs/file_bytes.h"

namespace engine {
namespace {

// The log's layout: a 32-byte header, then frames of a 24-byte header and one page.
constexpr std::uint32_t kMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kMagicBigEndian = 0x377f0683;
constexpr std::uint32_t kFormatVersion = 3007000;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
// The wal-index header at the start of "-shm": two equal 48-byte copies in native byte order.
constexpr std::size_t kIndexHeaderSize = 48;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
         std::uint32_t{b[3]};
}

std::uint32_t nativeWord(std::string_view bytes, std::size_t at) {
  std::uint32_t out = 0;
  std::memcpy(&out, bytes.data() + at, sizeof out);
  return out;
}

using Checksum = std::array<std::uint32_t, 2>;

// SQLite's running checksum over 32-bit words, read in the byte order the log's magic names.
Checksum checksum(std::string_view bytes, Checksum seed, bool bigEndianWords) {
  Checksum s = seed;
  for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
    std::uint32_t x0 = bigEndian(bytes, i);
    std::uint32_t x1 = bigEndian(bytes, i + 4);
    if (!bigEndianWords) {
      x0 = __builtin_bswap32(x0);
      x1 = __builtin_bswap32(x1);
    }
    s[0] += x0 + s[1];
    s[1] += x1 + s[0];
  }
  return s;
}

// The committed frame count that the wal-index held, when it is intact and, given `salts`,
// belongs to the log generation with those salts.
std::optional<std::uint32_t> indexedFrames(std::string_view header,
                                           std::optional<std::string_view> salts) {
  if (header.size() < 2 * kIndexHeaderSize) return std::nullopt;
  const std::string_view first(header.data(), kIndexHeaderSize);
  if (first != std::string_view(header.data() + kIndexHeaderSize, kIndexHeaderSize)) {
    return std::nullopt;
  }
  constexpr std::size_t kIsInit = 12;
  constexpr std::size_t kMaxFrame = 16;
  constexpr std::size_t kSalt = 32;
  constexpr std::size_t kChecksum = 40;
  if (nativeWord(first, 0) != kFormatVersion || first[kIsInit] == 0) return std::nullopt;
  const Checksum sum =
      checksum(first.substr(0, kChecksum), {0, 0}, std::endian::native == std::endian::big);
  if (sum[0] != nativeWord(first, kChecksum) || sum[1] != nativeWord(first, kChecksum + 4)) {
    return std::nullopt;
  }
  if (salts && first.substr(kSalt, 8) != *salts) return std::nullopt;
  return nativeWord(first, kMaxFrame);
}

bool validPageSize(std::uint32_t size) {
  return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

std::uintmax_t sizeOf(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  return ec ? 0 : size;
}

}  // namespace

LogCheck checkLog(const std::filesystem::path& file) {
  LogCheck out;
  std::filesystem::path wal = file;
  wal += "-wal";
  std::filesystem::path shm = file;
  shm += "-shm";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(wal, ec)) return out;
  // The wal-index first: a writer still at work indexes frames only after writing them.
  const std::string index = fileBytes(shm, 2 * kIndexHeaderSize);
  const std::string log = fileBytes(wal);
  auto damaged = [&out](std::string reason) {
    out.damaged = true;
    out.reason = std::move(reason);
    return out;
  };

  if (log.empty()) {
    // An empty log is what a checkpoint leaves, unless the wal-index says it held frames.
    const auto frames = indexedFrames(index, std::nullopt);
    if (frames && *frames > 0) {
      return damaged("the log is empty but held " + std::to_string(*frames) + " frames");
    }
    return out;
  }
  if (log.size() < kHeaderSize) return damaged("the log's header is cut short");
  const std::uint32_t magic = bigEndian(log, 0);
  const std::uint32_t pageSize = bigEndian(log, 8);
  if ((magic != kMagicLittleEndian && magic != kMagicBigEndian) ||
      bigEndian(log, 4) != kFormatVersion || !validPageSize(pageSize)) {
    return damaged("the log's header is not a log header");
  }
  const bool bigEndianWords = magic == kMagicBigEndian;
  Checksum sum = checksum(std::string_view(log).substr(0, 24), {0, 0}, bigEndianWords);
  if (sum[0] != bigEndian(log, 24) || sum[1] != bigEndian(log, 28)) {
    return damaged("the log's header fails its checksum");
  }
  const std::string_view salts = std::string_view(log).substr(16, 8);

  const std::size_t frameSize = kFrameHeaderSize + pageSize;
  const std::size_t wholeFrames = (log.size() - kHeaderSize) / frameSize;
  std::size_t valid = 0;
  std::size_t committed = 0;
  std::string fault;
  for (; valid < wholeFrames; ++valid) {
    const std::string_view frame =
        std::string_view(log).substr(kHeaderSize + valid * frameSize, frameSize);
    if (frame.substr(8, 8) != salts) {
      fault = "frame " + std::to_string(valid + 1) + " belongs to another log";
      break;
    }
    sum = checksum(frame.substr(0, 8), sum, bigEndianWords);
    sum = checksum(frame.substr(kFrameHeaderSize), sum, bigEndianWords);
    if (bigEndian(frame, 0) == 0 || sum[0] != bigEndian(frame, 16) ||
        sum[1] != bigEndian(frame, 20)) {
      fault = "frame " + std::to_string(valid + 1) + " fails its checksum";
      break;
    }
    if (bigEndian(frame, 4) != 0) committed = valid + 1;
  }
  const std::string ofFrames =
      " (" + std::to_string(committed) + " of " + std::to_string(wholeFrames) + " frames apply)";
  if (!fault.empty()) return damaged(fault + ofFrames);
  if (kHeaderSize + wholeFrames * frameSize != log.size()) {
    return damaged("the log is cut short inside frame " + std::to_string(wholeFrames + 1) +
                   ofFrames);
  }
  // Whole, chained frames after the last commit are a transaction that never finished.
  const auto indexed = indexedFrames(index, salts);
  if (indexed && *indexed > committed) {
    return damaged("the log is cut short: it held " + std::to_string(*indexed) + " frames, " +
                   std::to_string(committed) + " remain");
  }
  out.hasFrames = committed > 0;
  if (out.hasFrames && sizeOf(file) == 0) {
    // SQLite deletes the log of an empty database file instead of replaying it.
    return damaged("the record file is empty but its log is not");
  }
  return out;
}

}  // namespace engine
