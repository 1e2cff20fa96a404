// Every caption that sits on a button or in a box fits it, in every language on every
// device, measured as the screens build them with the real fonts and pictures of the build:
// the pause menu, the settings, the main screen at every rank, the level select at every
// item with its pop-ups, the badge card of every badge, the results screen of every
// mini-game (its badge tooltips, the walking frog's sign) and at every rank (the new-rank
// box), the in-play badge banner, the help overlay of every mini-game and the two-player
// result.
//
// A caption is a visible LocalizedLabel with text. Its box is the button it is a layer of
// (the button's face), else the picture it lies on, else the window; a caption must lie
// inside its box's room and run into no button that is not its own, and no number (the star
// counter, the score count-up). The star counter must keep clear of the main screen's logo,
// and the results' badge tooltip must stay large enough to read.
// The test names every caption that does not fit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/render/LabelBMFont.h"
#include "game/level/LevelLayer.h"
#include "game/level/LevelResultDictionary.h"
#include "game/level/NotificationSprite.h"
#include "game/level/PauseMenu.h"
#include "game/results/ScoreScreen.h"
#include "game/results/ScoreScreenSumo.h"
#include "game/screens/MainScreen.h"
#include "game/screens/PopUpSprite.h"
#include "game/screens/SelectLevelScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/ui/InterfaceLayer.h"
#include "game/ui/LookTestSupport.h"
#include "game/ui/MultiLayerButton.h"
#include "game/ui/RateItLayer.h"
#include "game/ui/TouchMultiLayerItem.h"

namespace {

using engine::Node;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

// The part of a picture that text may cover, as fractions of its size: what its frame,
// rounded ends, pointer or pole leave free. Pictures not listed give their whole rectangle.
struct TextRoom {
  const char* picture;
  float left, bottom, right, top;
};
constexpr TextRoom kTextRooms[] = {
    // Capsules: a quarter of the height at each end is the rounding.
    {"menu-box.png", 0.06f, 0.0f, 0.94f, 1.0f},
    {"uni_long_03.png", 0.07f, 0.0f, 0.93f, 1.0f},
    {"rate-button1.png", 0.08f, 0.0f, 0.92f, 1.0f},
    {"rate-button2.png", 0.08f, 0.0f, 0.92f, 1.0f},
    // Boxes with a frame round their paper.
    {"achiev_info.png", 0.05f, 0.03f, 0.95f, 0.97f},
    {"achiev_tip.png", 0.04f, 0.12f, 0.96f, 0.97f},
    {"new_rank_box_2.png", 0.05f, 0.04f, 0.95f, 0.97f},
    {"newlevel_info.png", 0.05f, 0.04f, 0.95f, 0.96f},
    {"game_tips_background.png", 0.03f, 0.03f, 0.97f, 0.97f},
    // The walking frog's sign board (the picture is shown mirrored: the board's middle at
    // 0.6 of the width, in the top third).
    {"score.png", 0.26f, 0.62f, 0.94f, 0.96f},
};

// How far a caption may reach past its room, in points (anti-aliasing, rounding).
constexpr float kSlack = 0.5f;
// The share of a line's height above its capitals and below its descenders: empty, so it
// may overlap a frame.
constexpr float kLeading = 0.12f;

bool isPicture(const engine::Sprite& sprite) { return !sprite.frameName().empty() || !sprite.fileName().empty(); }

std::string pictureName(const engine::Sprite& sprite) {
  return sprite.frameName().empty() ? sprite.fileName() : sprite.frameName();
}

// The box round the four corners of `node`'s content, in the node space of `space` (world
// points when null). `inkOnly` leaves out the leading above and below a line's letters.
Rect rectIn(const Node& node, const Node* space, bool inkOnly = false) {
  const engine::Size size = node.contentSize();
  const float leading = inkOnly ? size.height * kLeading : 0;
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const Vec2 corner : {Vec2{0, leading}, Vec2{size.width, leading}, Vec2{0, size.height - leading},
                            Vec2{size.width, size.height - leading}}) {
    Vec2 p = node.convertToWorldSpace(corner);
    if (space) p = space->convertToNodeSpace(p);
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect worldRect(const Node& node) { return rectIn(node, nullptr); }

// The room of a picture in its own node space.
Rect roomOf(const engine::Sprite& picture) {
  const std::string name = pictureName(picture);
  const engine::Size size = picture.contentSize();
  for (const TextRoom& room : kTextRooms) {
    if (name != room.picture) continue;
    return {size.width * room.left, size.height * room.bottom, size.width * (room.right - room.left),
            size.height * (room.top - room.bottom)};
  }
  return {0, 0, size.width, size.height};
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
         inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.minX() < b.maxX() - kSlack && b.minX() < a.maxX() - kSlack && a.minY() < b.maxY() - kSlack &&
         b.minY() < a.maxY() - kSlack;
}

// The picture among a button's layers that its caption sits on: one with a text room of
// its own, else the widest.
const engine::Sprite* faceOf(const Node& item) {
  const engine::Sprite* face = nullptr;
  auto hasRoom = [](const engine::Sprite& sprite) {
    return std::any_of(std::begin(kTextRooms), std::end(kTextRooms),
                       [&](const TextRoom& room) { return pictureName(sprite) == room.picture; });
  };
  for (const Ptr<Node>& child : item.children()) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
    if (!sprite || dynamic_cast<const bsk::LocalizedLabel*>(sprite) || !isPicture(*sprite)) continue;
    if (hasRoom(*sprite)) return sprite;
    if (!face || sprite->contentSize().width > face->contentSize().width) face = sprite;
  }
  return face;
}

struct Caption {
  const bsk::LocalizedLabel* label;
  const Node* holder;  // the button or picture it sits on; null: the window
};

struct Obstacle {
  const Node* node;
  Rect rect;
  std::string name;
};

// What a screen shows, walked once.
struct Shown {
  std::vector<Caption> captions;
  std::vector<Obstacle> obstacles;
};

std::string firstPictureName(const Node& node) {
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && isPicture(*sprite)) {
    return pictureName(*sprite);
  }
  std::string name;
  for (const Ptr<Node>& child : node.children()) {
    if (name.empty() || name.rfind("0", 0) == 0) {
      const std::string inner = firstPictureName(*child);
      if (!inner.empty()) name = inner;
    }
  }
  return name;
}

void walk(const Node& node, const Node* holder, Shown& shown) {
  if (!node.isVisible()) return;
  if (const auto* label = dynamic_cast<const bsk::LocalizedLabel*>(&node)) {
    if (!label->string().empty()) shown.captions.push_back({label, holder});
    return;
  }
  if (const auto* button = dynamic_cast<const bsk::MultiLayerButton*>(&node)) {
    // The soft halo of a round button is not part of what a caption may not touch.
    Rect rect = worldRect(node);
    const float inset = std::min(rect.size.width, rect.size.height) * 0.06f;
    rect = {rect.origin.x + inset, rect.origin.y + inset, rect.size.width - 2 * inset, rect.size.height - 2 * inset};
    shown.obstacles.push_back({button, rect, firstPictureName(node)});
  }
  // Numbers (the star counter, the count-up, the best score) are plain bitmap-font labels.
  if (const auto* number = dynamic_cast<const engine::LabelBMFont*>(&node)) {
    shown.obstacles.push_back({number, rectIn(*number, nullptr, true), "the number \"" + number->string() + "\""});
  }
  const Node* nextHolder = holder;
  if (dynamic_cast<const bsk::MultiLayerItem*>(&node)) {
    nextHolder = &node;
  } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && isPicture(*sprite)) {
    nextHolder = &node;
  }
  for (const Ptr<Node>& child : node.children()) walk(*child, nextHolder, shown);
}

// The layer a node is drawn in: captions under a pop-up's dimming layer are not in the
// pop-up's way.
const Node* layerOf(const Node* node) {
  for (const Node* n = node->parent(); n; n = n->parent()) {
    if (dynamic_cast<const engine::Layer*>(n)) return n;
  }
  return nullptr;
}

bool isAncestor(const Node* ancestor, const Node* node) {
  for (const Node* n = node; n; n = n->parent()) {
    if (n == ancestor) return true;
  }
  return false;
}

std::string describe(const Rect& r) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f x %.0f pt", r.size.width, r.size.height);
  return text;
}

// The captions of `root` that do not fit, one line each.
std::vector<std::string> misfits(const Node& root, const std::string& where) {
  Shown shown;
  walk(root, nullptr, shown);
  const engine::Size window = engine::Director::instance().winSize();
  std::vector<std::string> found;
  for (const Caption& caption : shown.captions) {
    const engine::Sprite* picture = nullptr;
    if (caption.holder) {
      picture = dynamic_cast<const engine::Sprite*>(caption.holder);
      if (!picture) picture = faceOf(*caption.holder);
    }
    const Rect room = picture ? roomOf(*picture) : Rect{0, 0, window.width, window.height};
    const Rect rect = rectIn(*caption.label, picture, true);
    const std::string text = "\"" + caption.label->string() + "\" (" + describe(rect) + ")";
    if (!inside(rect, room)) {
      found.push_back(where + ": " + text + " does not fit " + (picture ? pictureName(*picture) : "the window") +
                      " (" + describe(room) + ")");
    }
    const Rect onScreen = rectIn(*caption.label, nullptr, true);
    for (const Obstacle& obstacle : shown.obstacles) {
      if (isAncestor(obstacle.node, caption.label) || layerOf(obstacle.node) != layerOf(caption.label) ||
          !overlaps(onScreen, obstacle.rect)) {
        continue;
      }
      found.push_back(where + ": " + text + " runs into " + obstacle.name);
    }
  }
  return found;
}

std::string localized(const std::string& key) {
  return bsk::LanguageManager::sharedManager()->localizedStringWithKey(key);
}

std::vector<std::string> levelNames() {
  std::vector<std::string> names;
  for (const auto& [name, properties] : bsk::StorageInterface::levels()) names.push_back(name);
  return names;
}

class CaptionFitLookTest : public looktest::LookTest {
 protected:
  void add(const Node& root, const std::string& screen) {
    for (std::string& line : misfits(root, where_ + " " + screen)) found_.push_back(std::move(line));
  }

  // A results screen of mini-game `levelName` after a play of `score` points, with the
  // profile at `experience`.
  Ptr<bsk::ScoreScreen> results(const std::string& levelName, int score, float experience) {
    bsk::StorageInterface::setRankStatus(experience);
    return bsk::ScoreScreen::scoreScreenWithLevelTag(std::stoi(levelName.substr(5)),
                                                     bsk::LevelResultDictionary::make(score, {}));
  }

  void checkPauseMenuAndHelp() {
    for (const std::string& name : levelNames()) {
      Ptr<bsk::LevelLayer> level = engine::create<bsk::LevelLayer>();
      ASSERT_NE(level, nullptr);
      level->setTag(std::stoi(name.substr(5)));
      level->onHelp();
      if (level->toolTip()) add(*level->toolTip(), "help of " + name);
      if (name == "Level01") {
        for (const Ptr<Node>& child : level->children()) {
          if (auto* menu = dynamic_cast<bsk::PauseMenu*>(child.get())) {
            menu->setVisible(true);
            add(*menu, "pause menu");
          }
        }
      }
    }
  }

  void checkSettings() {
    Ptr<bsk::SettingsScreen> settings = engine::create<bsk::SettingsScreen>();
    ASSERT_NE(settings, nullptr);
    add(*settings, "settings");
    settings->soundOnOff();
    settings->musicOnOff();
    add(*settings, "settings");
  }

  void checkMainScreenAtEveryRank() {
    bsk::StorageInterface::setNotVisibleBadgesCount(12);
    for (int rank = 0; rank < bsk::StorageInterface::ranksCount(); ++rank) {
      bsk::StorageInterface::setRankStatus(bsk::StorageInterface::rankExperienceWithNumber(rank));
      Ptr<bsk::MainScreen> main = engine::create<bsk::MainScreen>();
      ASSERT_NE(main, nullptr);
      widenStarCounter(*main);
      add(*main, "main screen at rank " + std::to_string(rank + 1));
      checkStarCounterClearsLogo(*main);
    }
  }

  // The star counter with every star earned, its widest.
  static void widenStarCounter(const bsk::InterfaceLayer& screen) {
    const int all = bsk::StorageInterface::possibleStarsCount();
    if (screen.starsCountLabel()) screen.starsCountLabel()->setString(std::to_string(all) + "/" + std::to_string(all));
  }

  void checkStarCounterClearsLogo(const bsk::MainScreen& main) {
    const Ptr<engine::LabelBMFont>& counter = main.starsCountLabel();
    if (!counter) return;
    for (const Ptr<Node>& child : main.children()) {
      if (!dynamic_cast<const bsk::MultiLayerItem*>(child.get()) || firstPictureName(*child) != "logo_shadow.png") continue;
      const engine::Sprite* logo = faceOf(*child);
      if (logo && overlaps(rectIn(*counter, nullptr, true), worldRect(*logo))) {
        found_.push_back(where_ + " main screen: the star counter \"" + counter->string() + "\" runs into the logo");
      }
    }
  }

  void checkLevelSelect() {
    // Both numbers of the star counter as wide as they get.
    bsk::SelectLevelScreen::setLevelFactory({[](const std::string&) { return true; },
                                             [](const std::string&) -> Ptr<Node> { return nullptr; }});
    Ptr<bsk::SelectLevelScreen> select = bsk::SelectLevelScreen::create(0);
    ASSERT_NE(select, nullptr);
    for (int32_t item = 0; item < static_cast<int32_t>(select->levelsSequence().size()); ++item) {
      select->scrollPicker()->scrollToItemNumber(item, false);
      add(*select, "level select at item " + std::to_string(item));
    }
    select->scrollPicker()->scrollToItemNumber(0, false);
    if (bsk::TouchMultiLayerItem* box = select->itemAt(0)) {
      box->setLaunchDate(bsk::TouchMultiLayerItem::Clock::now() + std::chrono::hours(30));
      select->selectItem(*box);
      if (select->launchDatePopUp()) add(*select->launchDatePopUp(), "launch-date pop-up");
    }
    bsk::SelectLevelScreen::setLevelFactory({});
    const engine::Size window = engine::Director::instance().winSize();
    // The rate prompt on entry and the coming-soon box's.
    for (const char* key : {"rate it string", "please rate"}) {
      Ptr<bsk::RateItLayer> prompt = bsk::RateItLayer::rateItWithColor({0, 0, 0, 150}, window.width, window.height);
      ASSERT_NE(prompt, nullptr);
      prompt->setText(localized(key));
      add(*prompt, std::string("rate pop-up \"") + key + "\"");
    }
  }

  void checkEveryBadgeCard() {
    for (const engine::plist::Value& entry : bsk::StorageInterface::badges()) {
      const bsk::BadgeEntry badge(entry);
      const std::string id = bsk::StorageInterface::badgeIDWithBadge(badge);
      for (const bool earned : {false, true}) {
        if (earned) bsk::StorageInterface::availabledBadgeWithID(id);
        Ptr<bsk::PopUpSprite> card = bsk::PopUpSprite::initWithFile("achiev_info.png", nullptr);
        ASSERT_NE(card, nullptr);
        card->setBadge(badge);
        card->setPosition(engine::Director::instance().winSize().width / 2,
                          engine::Director::instance().winSize().height / 2);
        add(*card, "card of " + id);
        Ptr<bsk::NotificationSprite> banner = bsk::NotificationSprite::spriteWithFile(bsk::NotificationSprite::kPictureFile);
        banner->setBadge(badge);
        banner->setVisible(true);
        add(*banner, "badge banner of " + id);
      }
    }
  }

  void checkResultsOfEveryLevel() {
    for (const std::string& name : levelNames()) {
      Ptr<bsk::ScoreScreen> screen = results(name, 9999, 0);
      ASSERT_NE(screen, nullptr);
      // The walking frog's sign where it stands when the frog has walked in, the count-up
      // at its end and the star counter at its widest.
      screen->newLevelUnlockedNode()->setPosition(ws().width * 0.5f, 0);
      screen->labelScoreMark()->setString("9999");
      widenStarCounter(*screen);
      add(*screen, "results of " + name);
      for (const Ptr<engine::Sprite>& slot : screen->badgeSprites()) {
        const Vec2 at = engine::Director::instance().convertToUI(
            slot->convertToWorldSpace({slot->contentSize().width / 2, slot->contentSize().height / 2}));
        engine::Touch touch(1, at);
        if (!screen->touchBegan(touch)) continue;
        screen->touchEnded(touch);
        add(*screen->toolTipBadgeSprite(), "tooltip on the results of " + name);
        checkReadable(*screen->toolTipBadgeSprite(), "tooltip on the results of " + name);
      }
    }
    for (int rank = 1; rank < bsk::StorageInterface::ranksCount(); ++rank) {
      Ptr<bsk::ScoreScreen> screen =
          results("Level01", 0, bsk::StorageInterface::rankExperienceWithNumber(rank));
      ASSERT_NE(screen, nullptr);
      screen->selectorNewRank();
      // Measured grown: the box opens from scale 0.
      screen->newRankSprite()->stopAllActions();
      screen->newRankSprite()->setScale(1);
      add(*screen, "results at rank " + std::to_string(rank + 1));
    }
  }

  void checkTwoPlayerResult() {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("sumo.plist");
    Ptr<engine::Sprite> red = engine::Sprite::createWithSpriteFrameName("sumo-red.png");
    for (const char* key : {"red won", "blue won", "draw"}) {
      Ptr<bsk::ScoreScreenSumo> screen =
          bsk::ScoreScreenSumo::initWithTag(10, red.get(), nullptr, localized(key), "sumo_win_background.png");
      ASSERT_NE(screen, nullptr);
      add(*screen, std::string("two-player result \"") + key + "\"");
    }
  }

  // The tooltip's smallest lines stand at least this high on screen, in points.
  static constexpr float kReadableLineHeight = 14;

  void checkReadable(const Node& box, const std::string& screen) {
    for (const Ptr<Node>& child : box.children()) {
      const auto* label = dynamic_cast<const bsk::LocalizedLabel*>(child.get());
      if (!label || label->string().empty()) continue;
      const float height = worldRect(*label).size.height;
      if (height >= kReadableLineHeight) continue;
      found_.push_back(where_ + " " + screen + ": \"" + label->string() + "\" is " + describe(worldRect(*label)) +
                       ", too small to read");
    }
  }

  engine::Size ws() const { return engine::Director::instance().winSize(); }

  std::string where_;
  std::vector<std::string> found_;
};

TEST_F(CaptionFitLookTest, EveryCaptionFitsItsBoxInEveryLanguageOnEveryDevice) {
  for (const engine::DeviceProfile& device : engine::DeviceProfile::all()) {
    for (const std::string language : {"en", "ru", "uk", "ja", "zh-Hant"}) {
      if (!start(device, language)) GTEST_SKIP() << "no offscreen GL";
      where_ = language + " " + std::string(device.name);
      checkPauseMenuAndHelp();
      checkSettings();
      checkMainScreenAtEveryRank();
      checkLevelSelect();
      checkEveryBadgeCard();
      checkResultsOfEveryLevel();
      checkTwoPlayerResult();
      engine::Director::instance().reset(device);
    }
  }
  std::string list;
  for (const std::string& line : found_) list += "\n  " + line;
  EXPECT_TRUE(found_.empty()) << found_.size() << " captions do not fit:" << list;
}

}  // namespace
