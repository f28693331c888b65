#include "frontend/image/png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <system_error>

namespace frontend {

bool writePng(const std::filesystem::path& file, const Picture& p, std::string& error) {
  const std::size_t expected =
      static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
  if (p.width <= 0 || p.height <= 0 || p.rgba.size() != expected) {
    error = "picture of " + std::to_string(p.width) + "x" + std::to_string(p.height) + " has " +
            std::to_string(p.rgba.size()) + " bytes";
    return false;
  }
  // Write beside the target and rename, so a reader never sees half a file.
  std::filesystem::path partial = file;
  partial += ".partial";
  // Level 1 deflates a game frame about as small as the default level 8 does, in a fraction of
  // the time.
  stbi_write_png_compression_level = 1;
  if (!stbi_write_png(partial.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
    error = "cannot write " + partial.string();
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    error = "cannot replace " + file.string() + ": " + ec.message();
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

bool readPng(const std::filesystem::path& file, Picture& p, std::string& error) {
  int channels = 0;
  stbi_uc* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
  if (!data) {
    error = "cannot read " + file.string() + ": " + stbi_failure_reason();
    return false;
  }
  p.rgba.assign(data,
                data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace frontend
