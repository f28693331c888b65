/*
 * Creates a uniquely named directory under the system's temporary path, or /tmp if that is
 * unknown, and deletes it on destruction.
 */
#include "app/temporary_data_dir.h"

#include <stdlib.h>

#include <cstdio>
#include <string>

namespace hoops {

TemporaryDataDir::TemporaryDataDir() {
  std::error_code ec;
  const auto base = std::filesystem::temp_directory_path(ec);
  std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "hoops-run-XXXXXX").string();
  // mkdtemp writes the final name over the X characters, so it needs a modifiable buffer.
  if (char* made = mkdtemp(pattern.data())) {
    path_ = made;
  } else {
    std::fprintf(stderr, "hoops: no temporary data directory; preferences stay in memory\n");
  }
}

TemporaryDataDir::~TemporaryDataDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace hoops
