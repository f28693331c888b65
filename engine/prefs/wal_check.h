#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// What SQLite would make of the write-ahead log beside a database file.
struct LogCheck {
  /// SQLite would not apply the log whole: it stops at a bad frame, drops the log or ignores
  /// frames it held. Open would then roll the record back without a word.
  bool damaged = false;
  bool hasFrames = false;  ///< the log holds frames SQLite would apply
  std::string reason;      ///< what is wrong, for the log line
};

/// Reads "<file>-wal" (and the wal-index in "<file>-shm" when it is there) the way SQLite
/// replays them: header magic, version and checksum, then frame salts and the running checksum.
/// Frames after the last commit that are whole and chained are an interrupted transaction, not
/// damage. Call it before SQLite opens the file, which replays or deletes the log.
LogCheck checkLog(const std::filesystem::path& file);

}  // namespace engine
