#include "engine/render/NumberedFrames.h"

#include <cctype>
#include <optional>

#include "engine/render/SpriteFrameCache.h"

namespace engine {

namespace {

// The pieces of a name format with exactly one integer conversion ("frog%.4i.png"):
// text before, zero-padded width, text after. Anything else ("%s", two numbers, a width or
// precision of more than two digits) is refused.
struct NumberedName {
  std::string before, after;
  int digits = 0;
  std::string operator()(int n) const {
    std::string number = std::to_string(n < 0 ? -n : n);
    if (static_cast<int>(number.size()) < digits) number.insert(0, digits - number.size(), '0');
    return before + (n < 0 ? "-" : "") + number + after;
  }
};

constexpr size_t kMaxFieldDigits = 2;

// The digits at `at` (none read as 0), moving `at` past them; false for more than two.
bool readField(const std::string& format, size_t& at, int& value) {
  const size_t start = at;
  value = 0;
  while (at < format.size() && std::isdigit(static_cast<unsigned char>(format[at]))) {
    if (at - start == kMaxFieldDigits) return false;
    value = value * 10 + (format[at++] - '0');
  }
  return true;
}

std::optional<NumberedName> parseNumberedName(const std::string& format) {
  NumberedName out;
  bool seen = false;
  std::string* text = &out.before;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      *text += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      *text += '%';
      ++i;
      continue;
    }
    if (seen) return std::nullopt;
    size_t j = i + 1;
    bool zeroPad = false;
    if (j < format.size() && format[j] == '0') zeroPad = true;
    int width = 0, precision = -1;
    if (!readField(format, j, width)) return std::nullopt;
    if (j < format.size() && format[j] == '.') {
      ++j;
      if (!readField(format, j, precision)) return std::nullopt;
    }
    if (j >= format.size() || (format[j] != 'i' && format[j] != 'd')) return std::nullopt;
    out.digits = precision >= 0 ? precision : (zeroPad ? width : 0);
    seen = true;
    text = &out.after;
    i = j;
  }
  if (!seen) return std::nullopt;
  return out;
}

}  // namespace

Ptr<Animation> animationFromNumberedFrames(const std::string& format, float delayPerFrame, int first) {
  std::vector<Ptr<DisplayFrame>> frames;
  if (const std::optional<NumberedName> name = parseNumberedName(format)) {
    for (int i = first;; ++i) {
      Ptr<SpriteFrame> frame = SpriteFrameCache::instance().spriteFrameByName((*name)(i));
      if (!frame) break;
      frames.push_back(std::move(frame));
    }
  }
  return Animation::create(std::move(frames), delayPerFrame);
}

}  // namespace engine
