// Bitmap fonts: a ".fnt" file read as the font cache reads it, beside a page picture, and
// labels laid out in it (wrapped, aligned, changed).
#include <unistd.h>

#include <fstream>

#include "FuzzInput.h"
#include "engine/core/Director.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/Image.h"
#include "engine/render/LabelBMFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = [] {
    engine::Director::instance().reset(engine::DeviceProfile::phone());
    const auto dir = std::filesystem::temp_directory_path() / ("bsk-fuzz-font-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Image(8, 8).savePng(dir / "font.png");
    return dir;
  }();
  const std::string font = (folder / "fuzz.fnt").string();
  std::ofstream(font, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::BMFontCache::instance().remove(font);
  engine::Ptr<engine::LabelBMFont> label = engine::LabelBMFont::create("Frog 42\nЖаба\xe2\x80\x94ok %i", font, 120);
  if (label) {
    label->setString("A longer line that wraps at the label's width, twice over.");
    label->setString("");
    label->setString("\n\n1");
  }
  return 0;
}
