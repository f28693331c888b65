#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace frontend {

/// An RGBA picture, rows top to bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// Writes `picture` as a PNG file (replacing it atomically); false with `error` set when the
/// picture is malformed or the file cannot be written.
bool writePng(const std::filesystem::path& file, const Picture& picture, std::string& error);
/// Reads a PNG file back as RGBA; false with `error` set when it cannot.
bool readPng(const std::filesystem::path& file, Picture& picture, std::string& error);

}  // namespace frontend
