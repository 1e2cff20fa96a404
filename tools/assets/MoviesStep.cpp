// The intro movies, made with ffmpeg from its own generated sources (a colour ground, our
// title drawn in Comfortaa): a few seconds, H.264, small. ffmpeg runs without a shell.
#include <string>
#include <vector>

#include "tools/assets/AssetContext.h"
#include "tools/assets/Freshness.h"
#include "tools/assets/Process.h"

namespace bsk::assets {

namespace {

const char* const kTitleFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

struct MovieSpec {
  const char* fileName;
  int width, height;  // pixels
  int titleSize;      // pixels
};
constexpr MovieSpec kMovies[] = {
    {"intro-iphone.mp4", 480, 320, 64},
    {"intro-ipad.mp4", 1024, 768, 128},
};
constexpr double kSeconds = 3.0;
constexpr int kFramesPerSecond = 24;

std::vector<std::string> ffmpegArguments(const MovieSpec& m, const std::string& out) {
  const std::string size = std::to_string(m.width) + "x" + std::to_string(m.height);
  const std::string ts = std::to_string(m.titleSize);
  const std::string sub = std::to_string(m.titleSize / 3);
  // A pond-green ground that brightens, the title bobbing like a hopping frog, a line
  // below it, fading in and out.
  const std::string filter =
      "drawbox=x=0:y=ih*0.62:w=iw:h=ih*0.38:color=0x2f7fa0:t=fill,"
      "drawtext=fontfile=" + std::string(kTitleFont) + ":text=Brisklet:fontsize=" + ts +
      ":fontcolor=0xf4ffd8:borderw=" + std::to_string(m.titleSize / 16) +
      ":bordercolor=0x1a4010:x=(w-text_w)/2:y=h*0.3-abs(sin(t*4))*h*0.08,"
      "drawtext=fontfile=" + std::string(kTitleFont) + ":text=24 frog games:fontsize=" + sub +
      ":fontcolor=0xffe040:borderw=2:bordercolor=0x1a4010:x=(w-text_w)/2:y=h*0.7,"
      "fade=t=in:st=0:d=0.5,fade=t=out:st=" + std::to_string(kSeconds - 0.5) + ":d=0.5";
  return {"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
          "color=c=0x4caf3a:s=" + size + ":d=" + std::to_string(kSeconds) + ":r=" +
              std::to_string(kFramesPerSecond),
          "-vf", filter, "-c:v", "libx264", "-preset", "veryfast", "-crf", "30", "-pix_fmt",
          "yuv420p", "-movflags", "+faststart", "-an", out};
}

}  // namespace

bool buildMovies(AssetContext& ctx) {
  bool ok = true;
  for (const MovieSpec& m : kMovies) {
    const std::filesystem::path out = ctx.outDir / m.fileName;
    if (!ctx.force && isCurrent({out}, {kTitleFont})) continue;
    if (runProgram(ffmpegArguments(m, out.string())) != 0) {
      ctx.fail(std::string("movie ") + m.fileName + ": ffmpeg failed");
      ok = false;
    }
  }
  return ok;
}

}  // namespace bsk::assets
