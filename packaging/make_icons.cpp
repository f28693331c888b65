// Writes the game's icon as PNGs:
//   make_icons DIR NAME SIZE...              DIR/SIZExSIZE/apps/NAME.png for each size (hicolor)
//   make_icons --file FILE SIZE [--filled]   one picture, on the game's dark ground when filled
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "frontend/image/icon.h"
#include "frontend/image/png.h"

namespace {

bool write(const std::filesystem::path& file, const char* size, frontend::IconGround ground) {
  std::string error;
  if (!frontend::writePng(file, frontend::drawIcon(std::stoi(size), ground), error)) {
    std::fprintf(stderr, "make_icons: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--file") == 0) {
    const bool filled = argc == 5 && std::strcmp(argv[4], "--filled") == 0;
    if (argc > 5 || (argc == 5 && !filled)) {
      std::fprintf(stderr, "usage: %s --file FILE SIZE [--filled]\n", argv[0]);
      return 2;
    }
    return write(argv[2], argv[3],
                 filled ? frontend::IconGround::Filled : frontend::IconGround::Clear)
               ? 0
               : 1;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s DIR NAME SIZE... | --file FILE SIZE [--filled]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const std::string name = argv[2];
  for (int i = 3; i < argc; ++i) {
    const auto dir = root / (std::string(argv[i]) + "x" + argv[i]) / "apps";
    std::filesystem::create_directories(dir);
    if (!write(dir / (name + ".png"), argv[i], frontend::IconGround::Clear)) return 1;
  }
  return 0;
}
