/*
 * Reads a file in binary mode, whole or up to a limit.
 */
#include "engine/prefs/file_bytes.h"

#include <fstream>
#include <iterator>

namespace engine {

std::string fileBytes(const std::filesystem::path& file, std::size_t limit) {
  std::ifstream in(file, std::ios::binary);
  if (limit == std::string::npos) {
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string out(limit, '\0');
  in.read(out.data(), static_cast<std::streamsize>(limit));
  // A file shorter than the limit leaves zero padding, cut off here.
  out.resize(static_cast<std::size_t>(in.gcount()));
  return out;
}

}  // namespace engine
