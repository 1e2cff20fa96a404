#pragma once
// The credits: the resource text "credits_en.txt" (one text for every language) shown as a
// column of centred lines and pictures that scrolls up by itself, 0.25 points a frame at the
// fixed 60 Hz step. The first touch anywhere but on the back button stops the automatic
// scrolling for the rest of the visit, so that the player can scroll by hand; a tap that
// starts on a picture opens the picture's link, wherever the finger is lifted. The back
// button leads to a new settings screen.
//
// The text: UTF-8 (a leading byte-order mark and every "\r" are dropped), "<*version*>"
// replaced by the build's version, split at "\n". A line "<*file|link*>" is a picture: the
// image file (a plain name inside the resource folder, nothing else is loaded) and an
// optional link (only text up to a second "|" counts); only http and https links are ever
// opened, through the platform's URL opener, never a shell. Any other line is text.
//
// Layout, points in the scroll layer's content (origin bottom-left of the content): lines are
// laid from the last up, each picture as high as its image, each text line lineHeight() high,
// starting half a window above the bottom, with half a window of room above the first line.
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/UrlOpener.h"
#include "engine/touch/Touch.h"
#include "game/text/ScissorSprite.h"
#include "game/ui/InterfaceLayer.h"
#include "game/ui/ScrollLayer.h"

namespace bsk {

class CreditsScreen : public InterfaceLayer {
 public:
  static constexpr const char* kCreditsFile = "credits_en.txt";
  static constexpr std::string_view kVersionMarker = "<*version*>";
  static constexpr std::string_view kPictureStart = "<*";
  static constexpr std::string_view kPictureEnd = "*>";
  static constexpr char kLinkSeparator = '|';
  static constexpr const char* kLineFont = "dragu.fnt";
  static constexpr float kLineScale = 0.7f;
  static constexpr float kPhoneLineHeight = 20;   // points
  static constexpr float kTabletLineHeight = 40;  // points
  static constexpr float kInitialScrollHeight = 400;  // points, before any line is laid
  // Points the content moves up each frame of the fixed 60 Hz step (15 points a second).
  static constexpr float kScrollStep = 0.25f;
  static constexpr int kTouchPriority = 0;
  static constexpr float kFadeDuration = 0.5f;  // seconds, back to the settings

  // One line of the credits text.
  struct Line {
    bool isPicture = false;
    std::string text;   // a text line's text
    std::string image;  // a picture's file name
    std::string link;   // a picture's link, "" for none
  };

  // The opener the links go through (the application sets the platform's at launch); with
  // none, links open nothing.
  static void setUrlOpener(engine::Ptr<engine::UrlOpener> opener);
  static engine::Ptr<engine::UrlOpener> urlOpener();

  // A new scene holding a new credits screen (null when the screen cannot be built).
  static engine::Ptr<engine::Scene> scene();

  // The raw file made ready to split: UTF-8 byte-order mark and "\r" removed, every
  // kVersionMarker replaced by `version`.
  static std::string prepareText(std::string text, std::string_view version);
  // The prepared text split at "\n" into lines (an empty text is one empty line).
  static std::vector<Line> parseLines(std::string_view text);
  static Line parseLine(std::string_view line);
  // Whether `link` may be opened: an http or https address the platform accepts.
  static bool isOpenableLink(std::string_view link);
  // Whether `name` is a plain file name of the resource folder (no folders, no "..").
  static bool isResourceFileName(std::string_view name);

  ~CreditsScreen() override;
  bool init() override;
  std::string className() const override { return "CreditsScreen"; }

  // Every frame until the first touch outside the back button: kScrollStep further down.
  void update(float dt) override;
  void selectorBackToSettings();

  void registerWithTouchDispatcher() override;
  bool touchBegan(engine::Touch& touch) override;
  void touchEnded(engine::Touch& touch) override;
  // A drag (the scroll view takes the touch over) or a fade: the picture opens nothing.
  void touchCancelled(engine::Touch& touch) override;

  const engine::Ptr<ScrollLayer>& scroll() const { return scroll_; }
  float scrollY() const { return scrollY_; }
  const std::vector<engine::Ptr<ScissorSprite>>& buttons() const { return buttons_; }
  const std::vector<std::string>& urls() const { return urls_; }
  int currentTag() const { return currentTag_; }
  bool isAutoScrolling() const { return autoScrolling_; }
  // Points: 40 on a tablet, else 20.
  float lineHeight() const;

  // Lays `lines` into the scroll layer's content as init does with the file's, in place of
  // whatever it held (pictures and links included).
  void layOut(const std::vector<Line>& lines);

 private:
  static std::string readCreditsText();
  void stopAutoScrolling();
  // The first picture under the touch, in the order made; -1 for none.
  int pictureIndexAt(const engine::Touch& touch) const;
  void addTextLine(const std::string& text, float& height, engine::Rect clip);
  void addPictureLine(const Line& line, float& height, engine::Rect clip);

  engine::Ptr<ScrollLayer> scroll_;
  float scrollY_ = 0;
  std::vector<engine::Ptr<ScissorSprite>> buttons_;
  std::vector<std::string> urls_;
  int currentTag_ = -1;
  bool autoScrolling_ = false;
};

}  // namespace bsk
