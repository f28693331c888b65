// Writes the game's icon as PNGs into a hicolor icon tree: make_icons DIR NAME SIZE...
// gives DIR/SIZExSIZE/apps/NAME.png for each size.
#include <cstdio>
#include <filesystem>
#include <string>

#include "frontend/image/icon.h"
#include "frontend/image/png.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s DIR NAME SIZE...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const std::string name = argv[2];
  for (int i = 3; i < argc; ++i) {
    const int size = std::stoi(argv[i]);
    const auto dir = root / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(dir);
    std::string error;
    if (!frontend::writePng(dir / (name + ".png"), frontend::drawIcon(size), error)) {
      std::fprintf(stderr, "make_icons: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
