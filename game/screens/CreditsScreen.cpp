/*
 * Turns a resource text into a scrolling column of text and picture lines and opens the link of a
 * tapped picture. On init the text is read, prepared, split into Line values and laid out from the
 * bottom up, which fills two parallel lists, the picture sprites and their links. The frame update
 * moves the view until a touch outside the back button stops it. A touch stores the index of the
 * picture it starts on, and its release looks up the link with that index. The version marker must
 * be replaced before the text is split, because it has the form of a picture line itself.
 */
#include "game/screens/CreditsScreen.h"

#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/Director.h"
#include "engine/core/TextFields.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Folders.h"
#include "engine/render/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/screens/SettingsScreen.h"
#include "game/services/AnalyticsEvent.h"
#include "game/services/AnalyticsHelper.h"
#include "game/text/ScissorBMLabel.h"

namespace bsk {

namespace {

// Guards sharedOpener, which both static accessors touch. urlOpener() hands out its own reference
// under the lock, so the opener touchEnded is using stays alive even if another one is set
// meanwhile.
std::mutex openerMutex;
engine::Ptr<engine::UrlOpener> sharedOpener;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
  if (what.empty()) return;
  // The search resumes behind the inserted text, so a replacement that holds the marker itself
  // cannot loop. With "v<*version*>" and "1.2" the 11 characters at 1 are replaced and the next
  // search starts at 4.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// Folds only the ASCII capitals of `text`, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

void CreditsScreen::setUrlOpener(engine::Ptr<engine::UrlOpener> opener) {
  std::lock_guard lock(openerMutex);
  sharedOpener = std::move(opener);
}

engine::Ptr<engine::UrlOpener> CreditsScreen::urlOpener() {
  std::lock_guard lock(openerMutex);
  return sharedOpener;
}

engine::Ptr<engine::Scene> CreditsScreen::scene() {
  engine::Ptr<CreditsScreen> layer = engine::create<CreditsScreen>();
  if (!layer) return nullptr;
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  scene->addChild(layer);
  return scene;
}

// ---- The text ------------------------------------------------------------------------------

std::string CreditsScreen::prepareText(std::string text, std::string_view version) {
  if (text.starts_with(kUtf8Bom)) text.erase(0, kUtf8Bom.size());
  std::erase(text, '\r');
  replaceAll(text, kVersionMarker, version);
  return text;
}

std::vector<CreditsScreen::Line> CreditsScreen::parseLines(std::string_view text) {
  std::vector<Line> lines;
  for (std::string_view line : engine::splitLines(text)) lines.push_back(parseLine(line));
  return lines;
}

CreditsScreen::Line CreditsScreen::parseLine(std::string_view line) {
  Line parsed;
  // The length test keeps the two marks from sharing a character: "<*>" starts with "<*" and ends
  // with "*>", but its 3 characters are fewer than the 4 needed, so it stays text. Without the
  // test the length passed to substr below would wrap around.
  const bool picture = line.size() >= kPictureStart.size() + kPictureEnd.size() && line.starts_with(kPictureStart) &&
                       line.ends_with(kPictureEnd);
  if (!picture) {
    parsed.text = std::string(line);
    return parsed;
  }
  parsed.isPicture = true;
  std::string_view inside = line.substr(kPictureStart.size(), line.size() - kPictureStart.size() - kPictureEnd.size());
  const size_t bar = inside.find(kLinkSeparator);
  // Without a separator `bar` is npos and the whole inside is the image name. "<*a.png|L|x*>"
  // gives the image "a.png" and the link "L".
  parsed.image = std::string(inside.substr(0, bar));
  if (bar != std::string_view::npos) {
    std::string_view rest = inside.substr(bar + 1);
    parsed.link = std::string(rest.substr(0, rest.find(kLinkSeparator)));
  }
  return parsed;
}

bool CreditsScreen::isOpenableLink(std::string_view link) {
  const bool web = startsWithNoCase(link, "http://") || startsWithNoCase(link, "https://");
  return web && engine::isOpenableUrl(link);
}

bool CreditsScreen::isResourceFileName(std::string_view name) {
  // The resource folder is flat: a picture is a plain file name in it.
  return engine::Folders::isSafeResourceName(name) && name.find('/') == std::string_view::npos && name != "." &&
         name != "..";
}

std::string CreditsScreen::readCreditsText() {
  // A missing or unreadable file gives an empty text; init then lays out no lines but still
  // succeeds.
  const std::optional<std::filesystem::path> path = engine::Folders::shared().resourcePath(kCreditsFile);
  if (!path) return {};
  std::ifstream in(*path, std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- The screen ----------------------------------------------------------------------------

CreditsScreen::~CreditsScreen() = default;

bool CreditsScreen::init() {
  if (!InterfaceLayer::init()) return false;
  setTouchEnabled(true);
  AnalyticsHelper::logEvent(AnalyticsEvent::kGoToCreditsScreen);

  if (star()) star()->removeFromParent();
  if (starsCountLabel()) starsCountLabel()->removeFromParent();
  if (backMainSreenButton()) backMainSreenButton()->setTarget(this, &CreditsScreen::selectorBackToSettings);

  scroll_ = engine::create<ScrollLayer>();
  if (!scroll_) return false;
  scroll_->setContentSize(ws());
  scroll_->setPosition(ws().width / 2 - scroll_->contentSize().width / 2, 0);
  scroll_->setScrollContentSize({scroll_->contentSize().width, kInitialScrollHeight});
  addChild(scroll_);

  const std::string text = readCreditsText();
  if (!text.empty()) layOut(parseLines(prepareText(text, engine::AppInfo::version())));

  // Once: the step is per frame, so the speed is fixed by the 60 Hz frame rate.
  scheduleUpdate();
  autoScrolling_ = true;
  scrollY_ = 0;
  return true;
}

float CreditsScreen::lineHeight() const {
  return engine::Director::instance().device().isTablet() ? kTabletLineHeight : kPhoneLineHeight;
}

void CreditsScreen::layOut(const std::vector<Line>& lines) {
  if (!scroll_) return;
  // Walks a copy of the child list, because removing children while walking the live list would
  // upset the walk.
  for (const engine::Ptr<engine::Node>& child : std::vector(scroll_->contentNode()->children())) {
    child->removeFromParent();
  }
  buttons_.clear();
  urls_.clear();
  scroll_->setScrollContentSize({scroll_->contentSize().width, kInitialScrollHeight});
  // Every line is clipped to the scroll layer's rectangle on the screen.
  const engine::Rect clip{scroll_->position(), scroll_->contentSize()};
  // `height` is the bottom edge of the next line, counted from the half-window margin; the loop
  // starts at the last line because y grows upwards. On a phone with a 320-point window three text
  // lines stand at y 160, 180 and 200, and the content ends 380 high, which leaves 160 above the
  // first line's top at 220.
  float height = 0;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (line->isPicture) {
      addPictureLine(*line, height, clip);
    } else {
      addTextLine(line->text, height, clip);
    }
    scroll_->setScrollContentSize({scroll_->contentSize().width, ws().height + height});
  }
}

void CreditsScreen::addTextLine(const std::string& text, float& height, engine::Rect clip) {
  if (engine::Ptr<ScissorBMLabel> label = ScissorBMLabel::create(text, kLineFont)) {
    label->setAnchorPoint({0.5f, 0});
    label->setScissor(clip);
    label->setScale(kLineScale);
    label->setPosition(scroll_->contentSize().width / 2, height + ws().height / 2);
    scroll_->contentNode()->addChild(label);
  }
  // An empty line, or one the font cannot show, still takes its place.
  height += lineHeight();
}

// A picture that is refused or fails to load takes no room, unlike an empty text line, and leaves
// both lists as they were. Sprite and link are pushed together, an empty link too, so that one
// index fits both lists.
void CreditsScreen::addPictureLine(const Line& line, float& height, engine::Rect clip) {
  if (!isResourceFileName(line.image)) return;
  engine::Ptr<engine::Texture2D> texture = engine::TextureCache::instance().addImage(line.image);
  if (!texture) return;
  engine::Ptr<ScissorSprite> sprite = ScissorSprite::createWithTexture(texture);
  if (!sprite) return;
  buttons_.push_back(sprite);
  urls_.push_back(line.link);
  sprite->setAnchorPoint({0.5f, 0});
  sprite->setScissor(clip);
  sprite->setPosition(scroll_->contentSize().width / 2, height + ws().height / 2);
  scroll_->contentNode()->addChild(sprite);
  height += sprite->contentSize().height;
}

void CreditsScreen::update(float /*dt*/) {
  if (!autoScrolling_ || !scroll_ || !scroll_->scrollView()) return;
  scrollY_ += kScrollStep;
  const engine::Size size = scroll_->contentSize();
  // The rectangle is as large as the view, so bringing it into sight moves the view's edge to
  // scrollY_. No animation is asked for, since the next frame moves the view again.
  scroll_->scrollView()->scrollRectToVisible({0, scrollY_, size.width, size.height}, false);
}

void CreditsScreen::stopAutoScrolling() {
  if (!autoScrolling_) return;
  autoScrolling_ = false;
  unscheduleUpdate();
}

void CreditsScreen::selectorBackToSettings() {
  if (engine::Ptr<engine::Scene> next = SettingsScreen::scene()) {
    engine::Director::instance().replaceScene(next, kFadeDuration);
  }
}

void CreditsScreen::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kTouchPriority, false);
}

bool CreditsScreen::touchBegan(engine::Touch& touch) {
  const engine::Vec2 point = convertTouchToNodeSpace(touch);
  // Forgets the previous press first, so that the early return for the back button leaves no
  // picture armed.
  currentTag_ = -1;
  // The scroll layer covers the whole window, back button included: a touch on the button
  // leaves the credits running and opens no picture under it.
  const engine::Ptr<MultiLayerButton>& back = backMainSreenButton();
  if (back && back->boundingBox().containsPoint(point)) return true;
  stopAutoScrolling();
  if (scroll_ && scroll_->boundingBox().containsPoint(point)) currentTag_ = pictureIndexAt(touch);
  return true;
}

int CreditsScreen::pictureIndexAt(const engine::Touch& touch) const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const ScissorSprite& picture = *buttons_[i];
    // The pictures move with the content node: test in its space.
    const engine::Node* parent = picture.parent();
    if (!parent) continue;
    if (picture.boundingBox().containsPoint(parent->convertTouchToNodeSpace(touch))) return static_cast<int>(i);
  }
  return -1;
}

void CreditsScreen::touchCancelled(engine::Touch& /*touch*/) { currentTag_ = -1; }

void CreditsScreen::touchEnded(engine::Touch& /*touch*/) {
  // The index is taken and cleared before a link can open, so one press opens at most one link.
  // The range test also covers a layOut between press and release that left fewer pictures.
  const int tag = currentTag_;
  currentTag_ = -1;
  if (tag < 0 || tag >= static_cast<int>(urls_.size())) return;
  const std::string& link = urls_[static_cast<size_t>(tag)];
  if (link.empty() || !isOpenableLink(link)) return;
  if (engine::Ptr<engine::UrlOpener> opener = urlOpener()) opener->open(link);
}

}  // namespace bsk
