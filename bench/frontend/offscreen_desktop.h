#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/desktop/desktop.h"

namespace bench_support {

/// The process's one muted desktop on SDL's offscreen driver, made on first use with a window
/// of `width` x `height`; a machine that cannot make one ends the benchmark with the reason.
inline frontend::Desktop& offscreenDesktop(int width, int height) {
  static std::unique_ptr<frontend::Desktop> d = [&] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    frontend::DesktopOptions options;
    options.window = {width, height, true, false};
    options.mute = true;
    std::string error;
    auto made = frontend::Desktop::create(options, error);
    if (!made) {
      std::fprintf(stderr, "no offscreen desktop: %s\n", error.c_str());
      std::exit(1);
    }
    return made;
  }();
  return *d;
}

}  // namespace bench_support
