// bsk: the game's launcher. Until the platform layer lands it runs the engine headless:
// an empty scene for the number of frames asked for.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"

int main(int argc, char** argv) {
  long frames = 60;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || frames < 0) {
        std::fprintf(stderr, "bsk: --frames takes a whole number of frames\n");
        return 2;
      }
    } else if (std::strcmp(argv[i], "--headless") == 0) {
      // the only mode so far
    } else {
      std::fprintf(stderr, "bsk: unknown option '%s'\n", argv[i]);
      return 2;
    }
  }
  engine::Director& director = engine::Director::instance();
  director.runWithScene(engine::create<engine::Scene>());
  for (long f = 0; f < frames; ++f) director.step();
  director.end();
  return 0;
}
