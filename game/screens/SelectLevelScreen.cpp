/*
 * Shows the level sequence as a picker of boxes with a title above it and a row of dots below, and
 * starts the mini-game whose centred box is released. Init reads the sequence and the star total,
 * then builds boxes and dots by index, so item i of the picker, the sequence and the dots belong
 * together. The picker's reports move the selection, title and marker; pop-ups freeze the screen
 * through their enter and close calls. A launch claims a process-wide builder, fills a scene on a
 * worker thread, and hands it over on the main thread after a delay.
 */
#include "game/screens/SelectLevelScreen.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/SocialCreditsActions.h"
#include "game/storage/GameDataRecords.h"
#include "game/storage/ResourceManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"
#include "game/ui/MultiLayerButton.h"
#include "game/ui/RateItLayer.h"
#include "game/ui/WaitLevelScreen.h"

namespace bsk {

namespace {

using engine::Ptr;
using engine::Sprite;

constexpr const char* kAnalyticsEvent = "Go To Select Level Screen";
constexpr const char* kComingSoonEvent = "Select Coming Soon";

// Sprite-frame lists the boxes, locks, pop-ups and dots draw from.
constexpr const char* kSheets[] = {
    "alerts2.plist",        "star_count_holder.plist", "universal_button_big.plist", "levels_boxes.plist",
    "levels_boxes_02.plist", "levels_boxes_03.plist",  "levels_holders.plist",       "paging_animation.plist",
    "lock.plist",           "levels_holders2.plist",
};

constexpr const char* kFont = "dragu.fnt";
constexpr const char* kCountdownFont = "dragu_score_120.fnt";
constexpr const char* kStarIcon = "star_counter_icon.png";
constexpr const char* kShadowFrame = "holder_shadow.png";
// The number is padded to four digits: frame 1 gives "paging_010001.png".
constexpr const char* kMarkerFrames = "paging_01%.4i.png";
constexpr float kMarkerFrameDelay = 0.03f;  // seconds
constexpr const char* kDotFile = "paging.png";
constexpr const char* kStarRequirementFormat = "x %i";
constexpr const char* kDatedUnlockSound = "newrank.caf";
constexpr const char* kLaunchPopUpPicture = "newlevel_info.png";
constexpr const char* kFacebookIcon = "facebook_icon.png";
constexpr const char* kTwitterIcon = "twitter_icon.png";

// Language keys.
constexpr const char* kFollowKey = "follow the frog";
constexpr const char* kOriginalKey = "get original";
constexpr const char* kComingSoonKey = "coming soon new levels";
constexpr const char* kPleaseRateKey = "please rate";
constexpr const char* kRateItKey = "rate it string";
constexpr const char* kLaunchTextKey = "launch pop up text";
constexpr const char* kShareKey = "share";
constexpr const char* kShareTimerKey = "share timer";

// Layout, as fractions of the window size (ws) unless said otherwise.
constexpr float kTitleYTablet = 0.87f, kTitleYPhone = 0.92f;
constexpr float kTitleScaleTablet = 1.0f, kTitleScalePhone = 0.7f;
constexpr float kPickerScrollHeight = 0.59f;
constexpr float kPickerHeight = 0.6f;
constexpr float kPickerParallax = 0.65f;
constexpr float kPickerLastPageK = 8;
constexpr float kBoxInterval = 0.65f;  // of the width: one page of scrolling
constexpr float kDotsY = 0.1f;
constexpr float kTitleLineInterval = -5.0f;  // points
constexpr int kCentred = 1;                  // label alignment

// The earned stars on a holder, as fractions of the holder's size.
constexpr float kEarnedStarX = 0.245f, kEarnedStarStep = 0.126f, kEarnedStarY = 0.22f;
// The star requirement on a lock holder, as fractions of its size; the count follows it.
constexpr float kRequirementStarX = 0.42f, kRequirementStarY = 0.465f;
// Measured from the star's position to the left edge of the count.
constexpr float kRequirementLabelGap = 0.4f;  // of the star's width
constexpr float kRequirementScale = 0.7f;

// Blend of the holder's shadow: it darkens what lies under it.
constexpr engine::BlendFunc kShadowBlend{engine::blend::kDstColor, engine::blend::kOneMinusSrcAlpha};

// The launch-date pop-up, as fractions of its picture's size.
constexpr float kPopUpTextY = 0.92f, kPopUpCountdownY = 0.4f, kPopUpShareY = 0.28f, kPopUpButtonY = 0.05f;
constexpr float kFacebookButtonX = 0.57f, kTwitterButtonX = 0.43f;
constexpr float kPopUpLabelScale = 0.7f;
constexpr float kPopUpLineInterval = -10.0f;  // points; 0 for character languages
constexpr float kPopUpGrowDuration = 0.5f;    // seconds
constexpr float kCountdownPulseScale = 0.75f;
constexpr float kCountdownPulseUp = 0.1f, kCountdownPulseDown = 0.9f;  // seconds
constexpr engine::Color4B kRateDim{0, 0, 0, 180};
// Compared after onEnter has raised the counter, so the visit that brings it to 11 is the one that
// shows the prompt.
constexpr int kRatePromptThreshold = 11;

// The one level builder of the run: at most one mini-game is built at a time. The worker
// fills `scene`; the main thread joins the thread, then takes the scene.
struct LevelBuilder {
  // Guards scene, levelMade and factory. The thread object is not covered by it, and building is
  // atomic.
  std::mutex mutex;
  std::thread thread;
  // Claimed in launchLevel and given back at the hand-over or by the launching screen's
  // destructor, so it stays true after the worker has finished.
  std::atomic<bool> building{false};
  Ptr<engine::Scene> scene;
  // Kept apart from scene because a scene can exist without a level in it, when the factory is
  // unset or returns null.
  bool levelMade = false;
  SelectLevelScreen::LevelFactory factory;
};

// The instance is deliberately not destroyed: a static std::thread still joinable at exit would
// end the process through std::terminate, and the worker could meet a dead mutex.
LevelBuilder& builder() {
  static LevelBuilder* instance = new LevelBuilder();  // lives for the process
  return *instance;
}

// Returns a copy, so the factory's functions run without the mutex being held.
SelectLevelScreen::LevelFactory currentFactory() {
  std::lock_guard<std::mutex> guard(builder().mutex);
  return builder().factory;
}

// Blocks until the worker's body has returned. A thread not started or already joined is skipped,
// and so is a call from the worker itself, because a thread cannot join itself.
void joinBuilderThread() {
  LevelBuilder& b = builder();
  if (b.thread.joinable() && b.thread.get_id() != std::this_thread::get_id()) b.thread.join();
}

std::string localized(const char* key) {
  engine::Ptr<LanguageManager> language = LanguageManager::sharedManager();
  return language ? language->localizedStringWithKey(key) : std::string();
}

// A sprite of the frame `name`, or of the file of that name when no frame has it.
Ptr<Sprite> spriteNamed(const std::string& name) {
  // A frame wins over a file of the same name, so the icon can come from a loaded sheet or from a
  // loose picture.
  if (engine::SpriteFrameCache::instance().spriteFrameByName(name)) return Sprite::createWithSpriteFrameName(name);
  return Sprite::createWithFile(name);
}

bool isTablet() { return engine::Director::instance().device().isTablet(); }

// The worker's body: runs off the main thread. It touches no running node; it empties the
// shared caches (the screen's sprites keep their own textures) and builds the new scene.
void buildLevel(std::string className, int tag, SelectLevelScreen::LevelFactory factory) {
  AnalyticsHelper::logStartLevel(className);
  // The caches are emptied before the factory runs; done afterwards, this would throw out what the
  // new level had just loaded into them.
  engine::SpriteFrameCache::instance().removeSpriteFrames();
  engine::TextureCache::instance().removeAllTextures();

  Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  // Without a factory the level is null. The empty scene is still handed over, with levelMade
  // false, and presentBuiltLevel then falls back to a fresh selection screen.
  Ptr<engine::Node> level = factory.create ? factory.create(className) : nullptr;
  if (level && scene) {
    level->setTag(tag);
    scene->addChild(level);
  }
  LevelBuilder& b = builder();
  {
    // Both results are stored under one lock, so the main thread reads a scene and a flag that
    // belong together.
    std::lock_guard<std::mutex> guard(b.mutex);
    b.scene = scene;
    b.levelMade = level && scene;
  }
}

}  // namespace

// ---- Class-wide ---------------------------------------------------------------------------

void SelectLevelScreen::setLevelFactory(LevelFactory factory) {
  // Takes effect from the next read of the factory; a worker already running keeps the copy it was
  // given.
  std::lock_guard<std::mutex> guard(builder().mutex);
  builder().factory = std::move(factory);
}

engine::Ptr<SelectLevelScreen> SelectLevelScreen::create(int32_t itemNumber, bool unlockAnimation) {
  engine::Ptr<SelectLevelScreen> screen = engine::make<SelectLevelScreen>();
  // A screen whose init fails is released here and the caller gets null.
  if (!screen->initWithSelectLevelItemNumber(itemNumber, unlockAnimation)) return {};
  return screen;
}

engine::Ptr<engine::Scene> SelectLevelScreen::scene(int32_t itemNumber, bool unlockAnimation) {
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  // When the screen cannot be made, the caller still gets a scene, but an empty one.
  if (engine::Ptr<SelectLevelScreen> screen = create(itemNumber, unlockAnimation)) scene->addChild(screen);
  return scene;
}

bool SelectLevelScreen::isBuildingLevel() { return builder().building.load(); }

// Waits for the worker only; the built scene stays in the builder until presentBuiltLevel or the
// destructor takes it.
void SelectLevelScreen::waitForLevelBuilder() { joinBuilderThread(); }

SelectLevelScreen::~SelectLevelScreen() {
  // The flag is set in launchLevel and cleared at the hand-over, so a screen that launched
  // nothing, or has already handed over, leaves the builder alone.
  if (!startedBuilder_) return;
  // Gone before the hand-over (a reset, the application's end): the built scene never shows.
  joinBuilderThread();
  LevelBuilder& b = builder();
  // Declared outside the locked block so that the scene is cleaned up and released after the mutex
  // is free.
  Ptr<engine::Scene> dropped;
  {
    std::lock_guard<std::mutex> guard(b.mutex);
    dropped = std::move(b.scene);
  }
  if (dropped) dropped->cleanup();
  // Without this, each later launchLevel would give up at its claim of the builder.
  b.building.store(false);
}

// ---- Item data ----------------------------------------------------------------------------

SelectLevelScreen::ItemType SelectLevelScreen::itemType(const engine::plist::Value& item) {
  // A type string that is not listed becomes Other, which has an empty title and does nothing when
  // released.
  const std::string type = StorageInterface::typeWithLevelsSequenceItem(item);
  if (type == "level") return ItemType::Level;
  if (type == "mplevel") return ItemType::MultiplayerLevel;
  if (type == "facebook") return ItemType::Facebook;
  if (type == "get_original") return ItemType::GetOriginal;
  if (type == "coming_soon") return ItemType::ComingSoon;
  return ItemType::Other;
}

SelectLevelScreen::ItemType SelectLevelScreen::itemTypeAt(int32_t index) const {
  // An index outside the sequence counts as Other. Callers rely on this: once the type is Level or
  // MultiplayerLevel, they index levelsSequence_ without a further check.
  if (index < 0 || index >= static_cast<int32_t>(levelsSequence_.size())) return ItemType::Other;
  return itemType(levelsSequence_[static_cast<size_t>(index)]);
}

std::string SelectLevelScreen::titleForItem(int32_t index) const {
  switch (itemTypeAt(index)) {
    case ItemType::Level:
    case ItemType::MultiplayerLevel: {
      // The text is found in steps: the item's tag gives the level name, the name gives a title
      // key, and the key gives the localized string. A level without a title key gets an empty
      // title.
      const int tag = StorageInterface::tagWithLevelsSequenceItem(levelsSequence_[static_cast<size_t>(index)]);
      const std::string title = StorageInterface::levelTitleWithLevelName(levelName(tag));
      return title.empty() ? std::string() : localized(title.c_str());
    }
    case ItemType::Facebook: return localized(kFollowKey);
    case ItemType::GetOriginal: return localized(kOriginalKey);
    case ItemType::ComingSoon: return localized(kComingSoonKey);
    case ItemType::Other: return "";
  }
  return "";
}

bool SelectLevelScreen::isStarLocked(int32_t index) const {
  // Stars lock plain levels only; a multiplayer level is not held back by them.
  if (itemTypeAt(index) != ItemType::Level) return false;
  // Reaching the number exactly opens the level: with 30 needed, 29 stars leave it locked and 30
  // do not. The total is the one read at init.
  return totalStars_ < StorageInterface::unlockStarsCountWithLevelsSequenceItem(levelsSequence_[static_cast<size_t>(index)]);
}

TouchMultiLayerItem* SelectLevelScreen::itemAt(int32_t index) const {
  // Gives null before the picker exists, for an index past either end, and for an item of another
  // class, so callers test the result instead of the index.
  if (!scrollPicker_ || index < 0 || index >= static_cast<int32_t>(scrollPicker_->items().size())) return nullptr;
  return dynamic_cast<TouchMultiLayerItem*>(scrollPicker_->items()[static_cast<size_t>(index)].get());
}

// ---- Construction -------------------------------------------------------------------------

bool SelectLevelScreen::initWithSelectLevelItemNumber(int32_t itemNumber, bool withUnlockAnimation) {
  if (!InterfaceLayer::init()) return false;
  AnalyticsHelper::logEvent(kAnalyticsEvent);
  {
    // Stays in force to the end of this block, and so covers the loading of the sheets and the
    // building of all the boxes and dots.
    const PremultipliedPvrScope premultiplied(true);
    // Comes first because the marker, the boxes and the locks below are made from frames of these
    // sheets.
    loadSheets();
    launchDatePopUp_ = nullptr;
    buildTitle();
    buildPicker();
    // Must precede addDot, which takes the spacing of the dots from the marker's size.
    buildMarker();

    levelsSequence_ = StorageInterface::levelsSequence();
    const auto count = static_cast<int32_t>(levelsSequence_.size());
    // A start item outside the sequence falls back to the first one.
    const int32_t start = itemNumber >= 0 && itemNumber < count ? itemNumber : 0;
    // Above kManyDots the dots shrink so that the row keeps about the same width: twice that many
    // items give a scale of 0.5.
    const float dotScale = count > kManyDots ? static_cast<float>(kManyDots) / static_cast<float>(count) : 1.0f;
    if (selectedDot_) selectedDot_->setScale(dotScale);
    // Must be read before the boxes are built, since addLock compares it with each level's star
    // requirement.
    totalStars_ = StorageInterface::totalStarsCount();

    dotsNode_ = engine::create<engine::Node>();
    for (int32_t i = 0; i < count; ++i) {
      scrollPicker_->addItem(buildBox(i, withUnlockAnimation && i == start), ws().width * kBoxInterval);
      addDot(i, dotScale);
    }
    placeDots(dotScale);
    // False for an empty sequence, where there is no dot to stand on.
    if (selectedDot_ && start < static_cast<int32_t>(dots_.size())) {
      selectedDot_->setPosition(dots_[static_cast<size_t>(start)]->position());
    }
    if (selectedDot_) dotsNode_->addChild(selectedDot_, 1);
    addChild(dotsNode_);

    if (withUnlockAnimation && count > 0) {
      // With an unlock animation the scroll to the start item is put off until
      // onEnterTransitionDidFinish, so the unlocking is not spent behind the scene change. -1
      // means nothing is waiting.
      unlockItemNumber_ = start;
    } else {
      unlockItemNumber_ = -1;
      scrollPicker_->scrollToItemNumber(start, false);
    }
    prevItemNumber_ = start;
    addChild(scrollPicker_);
  }
  updateTimerLabel_ = {};
  // On an unlock visit the timer is not scheduled, so launch dates are not counted down during it.
  if (!withUnlockAnimation) schedule(&SelectLevelScreen::updateLaunchTimer, kLaunchTimerInterval);
  return true;
}

void SelectLevelScreen::loadSheets() {
  for (const char* sheet : kSheets) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
}

void SelectLevelScreen::buildTitle() {
  // Starts without text; its position and scale are the template that rebuildTitle copies to each
  // following title.
  titleLevelLabel_ = engine::create<LabelSprite>();
  const bool tablet = isTablet();
  titleLevelLabel_->setPosition(ws().width * 0.5f, ws().height * (tablet ? kTitleYTablet : kTitleYPhone));
  titleLevelLabel_->setScale(tablet ? kTitleScaleTablet : kTitleScalePhone);
  addChild(titleLevelLabel_);
}

void SelectLevelScreen::buildPicker() {
  scrollPicker_ = ScrollPickerLayer::initWithScrollContentSize({ws().width, ws().height * kPickerScrollHeight});
  scrollPicker_->setContentSize({ws().width, ws().height * kPickerHeight});
  // Centres the picker vertically: in a window 1000 high it is 600 high and sits at y = 500 - 300
  // = 200.
  scrollPicker_->setPosition(0, ws().height * 0.5f - scrollPicker_->contentSize().height * 0.5f);
  scrollPicker_->setParallaxScrollX(kPickerParallax);
  scrollPicker_->setLastPageK(kPickerLastPageK);
  scrollPicker_->setScrollPickerLayerDelegate(this);
}

void SelectLevelScreen::buildMarker() {
  selectedDotAnimation_ = animationWithTemplate(kMarkerFrames, kMarkerFrameDelay);
  if (selectedDotAnimation_ && !selectedDotAnimation_->frames().empty()) {
    // At rest the marker shows the animation's last frame, the one on which a run of the animation
    // ends.
    selectedDot_ =
        Sprite::createWithSpriteFrame(engine::dynamicPtrCast<engine::SpriteFrame>(selectedDotAnimation_->frames().back()));
  }
  // Without a usable animation the marker is a still picture of frame 1.
  if (!selectedDot_) selectedDot_ = Sprite::createWithSpriteFrameName(TextFormat::frameName(kMarkerFrames, 1));
}

engine::Ptr<TouchMultiLayerItem> SelectLevelScreen::buildBox(int32_t index, bool animatedStartBox) {
  const engine::plist::Value& item = levelsSequence_[static_cast<size_t>(index)];
  const int tag = StorageInterface::tagWithLevelsSequenceItem(item);

  Ptr<TouchMultiLayerItem> box = engine::create<TouchMultiLayerItem>();
  // Boxes start out deaf to touches; selectedItemPage switches on the one that comes to the
  // centre.
  box->setEnable(false);
  box->setTag(tag);
  box->setLevelItemDelegate(this);

  Ptr<Sprite> holder = Sprite::createWithSpriteFrameName(item["HolderFileName"].asString());
  const engine::Size holderSize = holder->contentSize();
  const int earned = StorageInterface::starsWithLevel(levelName(tag));
  // The stars sit side by side: on a holder 200 wide, three of them stand at x = 49, 74.2 and
  // 99.4.
  for (int k = 0; k < earned; ++k) {
    Ptr<Sprite> star = Sprite::createWithSpriteFrameName(kStarIcon);
    star->setPosition(holderSize.width * (kEarnedStarX + static_cast<float>(k) * kEarnedStarStep),
                      holderSize.height * kEarnedStarY);
    holder->addChild(star);
  }
  // Layers are added from the back to the front: shadow, holder, icon, then the lock from addLock.
  box->addLayer(Sprite::createWithSpriteFrameName(kShadowFrame), true, kShadowBlend);
  box->addLayer(holder, false);

  const std::string icon = item["IconFileName"].asString();
  // An empty name means a box without an icon, which is why addLock tests iconLayer before hiding
  // it.
  if (!icon.empty()) {
    Ptr<Sprite> iconSprite = Sprite::createWithSpriteFrameName(icon);
    box->addLayer(iconSprite, false);
    box->setIconLayer(iconSprite);
  }
  addLock(*box, index, animatedStartBox);
  // Set after all layers are in, so the holder alone decides the box's size, whatever the icon and
  // the lock measure.
  box->setContentSize(holderSize);
  return box;
}

void SelectLevelScreen::addLock(TouchMultiLayerItem& box, int32_t index, bool animatedStartBox) {
  const engine::plist::Value& item = levelsSequence_[static_cast<size_t>(index)];
  const int tag = box.tag();
  const int starsNeeded = StorageInterface::unlockStarsCountWithLevelsSequenceItem(item);

  bool showsLock = false;
  // Tested before the stored status on purpose: a box short of stars must not be marked as due for
  // unlocking, or selectedItemPage would open it as soon as it is centred.
  if (isStarLocked(index)) {
    showsLock = true;
  } else if (!StorageInterface::turnLevelStatusWithTag(tag)) {
    box.setMustBeUnlocked(true);
    showsLock = true;
  }
  if (const std::optional<std::string> text = StorageInterface::launchDateForLevel(levelName(tag))) {
    const std::optional<TouchMultiLayerItem::Clock::time_point> date = ResourceManager::dateWithString(*text);
    // A date that cannot be parsed or has already passed adds no lock. A date equal to the present
    // moment still does.
    if (date && TouchMultiLayerItem::Clock::now() <= *date) {
      // Besides being counted down, the date holds back the unlocking in selectedItemPage and
      // makes selectItem open the pop-up instead of the level.
      box.setLaunchDate(date);
      showsLock = true;
    }
  }
  if (animatedStartBox) {
    // Marks the start box of an unlock visit even if its level is already switched on, so that the
    // animation plays when the box is selected.
    box.setMustBeUnlocked(true);
    showsLock = true;
  }
  if (!showsLock) return;

  Ptr<Sprite> lockHolder = Sprite::createWithSpriteFrameName(item["LockFileName"].asString());
  if (box.iconLayer()) box.iconLayer()->setVisible(false);
  // A dated box, or the one about to be unlocked, shows the lock holder without the padlock and
  // without the star count.
  const bool bareHolder = box.launchDate().has_value() || animatedStartBox;
  if (!bareHolder) addStarRequirement(box, *lockHolder, starsNeeded);

  const engine::Size size = lockHolder->contentSize();
  // Adds one piece of the padlock to the holder. Both vectors are fractions, the anchor of the
  // piece's own size and the place of the holder's: on a holder 200 by 100, {0.5, 0.8} is the
  // point (100, 80).
  auto addPart = [&](const char* frame, engine::Vec2 anchor, engine::Vec2 at) {
    Ptr<Sprite> sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(size.width * at.x, size.height * at.y);
    lockHolder->addChild(sprite);
    return sprite;
  };
  box.setLockBaseUnderSprite(addPart("lock_01.png", {0.5f, 0.5f}, {0.5f, 0.8f}));
  box.setLockSprite(addPart("lock_02.png", {0.5f, 0.89f}, {0.5f, 0.8f}));
  box.setLockSpriteUnlock(addPart("lock_unlocked.png", {0.5f, 0.89f}, {0.5f, 0.855f}));
  // The open padlock is an alternative to the closed one, so the two are not shown together at the
  // start.
  box.lockSpriteUnlock()->setVisible(false);
  box.setLockBaseOverSprite(addPart("lock_03.png", {0.5f, 0.5f}, {0.5f, 0.8f}));

  box.setLocked(true);
  box.addLayer(lockHolder, false);
  box.setLockLayer(lockHolder);

  if (bareHolder) {
    box.setUnlockSoundFileName(kDatedUnlockSound);
    box.setLocked(false);
    // The pieces are made and then hidden, rather than left out, because restoreStarLock needs
    // them when the date passes while stars are still missing.
    for (const Ptr<Sprite>& part : {box.lockBaseUnderSprite(), box.lockSprite(), box.lockSpriteUnlock(),
                                    box.lockBaseOverSprite()}) {
      part->setVisible(false);
    }
  }
}

// Draws a star with "x 30" beside it for a requirement of 30. Called when the box is built, or
// later by restoreStarLock for a box whose holder was bare until then.
void SelectLevelScreen::addStarRequirement(TouchMultiLayerItem& box, Sprite& lockHolder, int32_t starsNeeded) {
  const engine::Size size = lockHolder.contentSize();
  Ptr<Sprite> star = Sprite::createWithSpriteFrameName(kStarIcon);
  star->setPosition(size.width * kRequirementStarX, size.height * kRequirementStarY);
  lockHolder.addChild(star);

  Ptr<engine::LabelBMFont> count = engine::LabelBMFont::create(TextFormat::format(kStarRequirementFormat, starsNeeded), kFont);
  if (!count) return;
  count->setScale(kRequirementScale);
  // Anchored at its left edge, so a longer number grows to the right, away from the star.
  count->setAnchorPoint({0, 0.5f});
  // On a holder 200 wide with a star 40 wide, the text begins at 84 + 16 = 100.
  count->setPosition(star->position().x + star->contentSize().width * kRequirementLabelGap, star->position().y);
  lockHolder.addChild(count);
  // Kept on the box so that restoreStarLock can tell that the requirement is already drawn.
  box.setStarsCountLabel(count);
}

void SelectLevelScreen::addDot(int32_t index, float scale) {
  Ptr<Sprite> dot = Sprite::createWithFile(kDotFile);
  const engine::Size marker = selectedDot_ ? selectedDot_->contentSize() : engine::Size{};
  dot->setScale(scale);
  // Dots are one scaled marker width apart: with a marker 20 wide and a scale of 0.5 they stand at
  // x = 0, 10, 20.
  dot->setPosition(scale * marker.width * static_cast<float>(index), marker.height * 0.5f);
  dotsNode_->addChild(dot, 1);
  dots_.push_back(dot);
}

void SelectLevelScreen::placeDots(float scale) {
  const engine::Size marker = selectedDot_ ? selectedDot_->contentSize() : engine::Size{};
  const float count = static_cast<float>(dots_.size());
  // The width runs from the first dot's position to the last one's, plus one point: five dots with
  // a marker 20 wide at full scale give 81. The max keeps an empty row at 1 instead of a negative
  // width.
  dotsNode_->setContentSize({std::max(0.0f, count - 1) * scale * marker.width + 1, marker.height});
  // The middle of the row is its anchor, so the position below centres it across the window
  // whatever the number of dots.
  dotsNode_->setAnchorPoint({0.5f, 0.5f});
  dotsNode_->setPosition(ws().width * 0.5f, ws().height * kDotsY);
}

// ---- Entering -----------------------------------------------------------------------------

void SelectLevelScreen::onEnter() {
  InterfaceLayer::onEnter();
  // A counter of 0 is left as it is, so the count does not start from here, and at 0 no prompt
  // comes up.
  if (StorageInterface::rateCounterStatus() != 0) StorageInterface::incRateCounter();
  if (StorageInterface::rateCounterStatus() >= kRatePromptThreshold) showRatePrompt(kRateItKey);
}

void SelectLevelScreen::onEnterTransitionDidFinish() {
  InterfaceLayer::onEnterTransitionDidFinish();
  // Brings the start box to the centre without a visible scroll; its unlocking is done in
  // selectedItemPage once the picker reports it.
  if (unlockItemNumber_ >= 0 && scrollPicker_) scrollPicker_->scrollToItemNumber(unlockItemNumber_, false);
}

// ---- The picker ---------------------------------------------------------------------------

void SelectLevelScreen::selectedItemPage(ScrollPickerLayer& /*picker*/, int32_t item) {
  TouchMultiLayerItem* box = itemAt(item);
  // While bouncing past the last box the picker reports an index that names no box.
  if (!box) return;
  // Stored at each stop of the picker, so the choice is kept even if no level is started.
  StorageInterface::setSelectedLevelNumber(item);
  // The old box is switched off before the new one is switched on. When both are the same box, the
  // reverse order would leave it deaf.
  if (TouchMultiLayerItem* previous = itemAt(prevItemNumber_)) previous->setEnable(false);
  prevItemNumber_ = item;

  // Only the centred box ever reacts to touches, and none while a pop-up or a launch holds
  // the screen.
  box->setEnable(itemTypeAt(item) != ItemType::ComingSoon && !isPopUpOpen() && !launching_);

  // A box that still has a launch date stays closed here; updateLaunchTimer opens it when the date
  // passes.
  if (box->mustBeUnlocked() && !box->launchDate()) {
    // Written to storage as well as shown, so that addLock does not mark this level as due again
    // on the next visit.
    StorageInterface::setTurnLevelTag(box->tag(), true);
    box->setUnlockedStatusWithAnimation(true);
    box->setLaunchDate(std::nullopt);
  }
}

void SelectLevelScreen::scrollItemPage(ScrollPickerLayer& /*picker*/, int32_t item) {
  // The picker can report an item outside the row while it is dragged past an end.
  if (item < 0 || item >= static_cast<int32_t>(dots_.size())) return;
  const engine::Sprite& dot = *dots_[static_cast<size_t>(item)];
  // The dots share one height, so comparing x is enough to tell whether the marker has to move.
  // Without the test the animation would restart on each scroll report.
  if (selectedDot_ && selectedDot_->position().x != dot.position().x) {
    selectedDot_->setPosition(dot.position());
    // Stops a marker animation still running from the previous dot, so that two do not change the
    // picture at once.
    selectedDot_->stopAllActions();
    if (selectedDotAnimation_ && !selectedDotAnimation_->frames().empty()) {
      selectedDot_->runAction(engine::Animate::create(selectedDotAnimation_, false));
    }
  }
  rebuildTitle(item);
}

void SelectLevelScreen::rebuildTitle(int32_t index) {
  // The same item shows the same text: the title is laid out again only when the item
  // under the centre changes, not on every frame of a drag.
  if (index == titleItemNumber_) return;
  Ptr<LabelSprite> title = LocalizedLabel::labelsNodeWithString(titleForItem(index), kFont, kCentred, kTitleLineInterval);
  // On failure the old title stays and titleItemNumber_ is not updated, so the next call tries
  // again.
  if (!title) return;
  if (titleLevelLabel_) {
    // Position and scale must be copied while the old label is still at hand; the layout chosen in
    // buildTitle lives on only through this copy.
    title->setPosition(titleLevelLabel_->position());
    title->setScale(titleLevelLabel_->scale());
    titleLevelLabel_->removeFromParent(true);
  }
  titleLevelLabel_ = title;
  titleItemNumber_ = index;
  addChild(title);
}

// ---- Releasing a box ----------------------------------------------------------------------

void SelectLevelScreen::selectItem(TouchMultiLayerItem& box) {
  if (launching_ || isPopUpOpen() || !scrollPicker_) return;
  const int32_t selected = scrollPicker_->selectedItemNumber();
  // Only the box in the centre may act, even if the release comes from a neighbour.
  if (itemAt(selected) != &box) return;

  switch (itemTypeAt(selected)) {
    case ItemType::Level:
    case ItemType::MultiplayerLevel: {
      const LevelFactory factory = currentFactory();
      // A level the factory does not know is ignored here, before the builder is claimed and the
      // screen is frozen.
      if (!factory.exists || !factory.exists(levelName(box.tag()))) return;
      if (box.launchDate()) {
        openLaunchDatePopUp(box);
      } else {
        launchLevel(box);
      }
      return;
    }
    case ItemType::Facebook:
      // Without a target of this type the tap has no effect.
      if (auto social = engine::dynamicPtrCast<SocialCreditsActions>(socialCreditsTarget())) social->joinAction();
      return;
    case ItemType::GetOriginal:
      if (auto social = engine::dynamicPtrCast<SocialCreditsActions>(socialCreditsTarget())) {
        social->goToOriginalAppStore();
      }
      return;
    case ItemType::ComingSoon:
      AnalyticsHelper::logEvent(kComingSoonEvent);
      showRatePrompt(kPleaseRateKey);
      return;
    case ItemType::Other: return;
  }
}

// ---- Pop-ups ------------------------------------------------------------------------------

bool SelectLevelScreen::isPopUpOpen() const {
  // The list holds weak references, so a pop-up destroyed without reporting its close does not
  // keep the screen blocked.
  return std::any_of(openPopUps_.begin(), openPopUps_.end(),
                     [](const engine::Weak<PopUpLayer>& popUp) { return !popUp.expired(); });
}

void SelectLevelScreen::showRatePrompt(const std::string& textKey) {
  const engine::Size window = engine::Director::instance().winSize();
  Ptr<RateItLayer> prompt = RateItLayer::rateItWithColor(kRateDim, window.width, window.height);
  if (!prompt) return;
  prompt->setText(localized(textKey.c_str()));
  // The delegate is set before the pop-up is added, so that its entering call, which freezes the
  // screen, is not missed.
  prompt->setPopUpLayerDelegate(this);
  addChild(prompt, kOverlayZOrder);
}

void SelectLevelScreen::openLaunchDatePopUp(TouchMultiLayerItem& box) {
  if (!box.launchDate()) return;
  Ptr<PopUpLayer> popUp = PopUpLayer::popUpWithColor({0, 0, 0, 0}, 0, 0, kLaunchPopUpPicture);
  if (!popUp || !popUp->bgSprite()) return;
  Sprite& picture = *popUp->bgSprite();
  const engine::Size size = picture.contentSize();

  engine::Ptr<LanguageManager> language = LanguageManager::sharedManager();
  const float interval = language && language->currentLanguageIsCharacters() ? 0.0f : kPopUpLineInterval;
  if (Ptr<LabelSprite> text = LocalizedLabel::labelsNodeWithString(localized(kLaunchTextKey), kFont, kCentred, interval)) {
    text->setScale(kPopUpLabelScale);
    text->setAnchorPoint({0.5f, 1});
    text->setPosition(size.width * 0.5f, size.height * kPopUpTextY);
    picture.addChild(text);
  }

  // Time left at the moment of opening; after that updateLaunchTimer rewrites the text.
  const double seconds = std::chrono::duration<double>(*box.launchDate() - TouchMultiLayerItem::Clock::now()).count();
  Ptr<engine::LabelBMFont> countdown =
      engine::LabelBMFont::create(ResourceManager::formatedDateStringWithTimeInterval(seconds), kCountdownFont);
  if (countdown) {
    // The tag ties the countdown to its box: updateLaunchTimer finds the label's box by comparing
    // tags.
    countdown->setTag(box.tag());
    countdown->setScale(kPopUpLabelScale);
    countdown->setAnchorPoint({0.5f, 0.5f});
    countdown->setPosition(size.width * 0.5f, size.height * kPopUpCountdownY);
    picture.addChild(countdown);
  }

  if (Ptr<LocalizedLabel> share = LocalizedLabel::labelWithString(localized(kShareKey), kFont)) {
    share->setScale(kPopUpLabelScale);
    share->setPosition(size.width * 0.5f, size.height * kPopUpShareY);
    picture.addChild(share);
  }

  // Adds one share button with its bottom centre at the fraction x of the picture's width. The two
  // buttons stand at 0.43 and 0.57, mirrored about the middle.
  auto addShareButton = [&](const char* icon, void (SelectLevelScreen::*action)(), float x) {
    Ptr<MultiLayerButton> button = MultiLayerButton::multiLayerButtonWithTarget(this, action);
    if (!button) return;
    button->addLayer(spriteNamed(icon), true);
    button->setShineTaped(false);
    button->setAnchorPoint({0.5f, 0});
    button->setPosition(size.width * x, size.height * kPopUpButtonY);
    picture.addChild(button);
  };
  addShareButton(kFacebookIcon, &SelectLevelScreen::postTimerFacebook, kFacebookButtonX);
  addShareButton(kTwitterIcon, &SelectLevelScreen::postTimerTwitter, kTwitterButtonX);

  popUp->setPopUpLayerDelegate(this);
  addChild(popUp, kOverlayZOrder);
  launchDatePopUp_ = popUp;
  // Held weakly: the picture owns the label. If the label could not be made this is empty, and the
  // timer then has no text to refresh.
  updateTimerLabel_ = countdown;
}

void SelectLevelScreen::popUpLayerDidEnter(PopUpLayer* popUp) {
  if (!popUp) return;
  // A pop-up that enters again is already in the list and is not added twice.
  const bool known = std::any_of(openPopUps_.begin(), openPopUps_.end(),
                                 [popUp](const engine::Weak<PopUpLayer>& open) { return open.lock().get() == popUp; });
  if (!known) openPopUps_.emplace_back(popUp);

  // Freezes what lies under the pop-up: the centred box, scrolling and the way back.
  // popUpLayerClosed undoes this once the last pop-up is gone.
  if (scrollPicker_) {
    if (TouchMultiLayerItem* box = itemAt(scrollPicker_->selectedItemNumber())) box->setEnable(false);
    if (scrollPicker_->scrollView()) scrollPicker_->scrollView()->setScrollEnabled(false);
  }
  if (backMainSreenButton()) backMainSreenButton()->setEnable(false);
  if (const Ptr<Sprite>& picture = popUp->bgSprite()) {
    // Grows from nothing; the back-out ease overshoots full size a little before it settles.
    picture->setScale(0);
    picture->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopUpGrowDuration, 1.0f)));
  }
}

void SelectLevelScreen::popUpLayerClosed(PopUpLayer* popUp) {
  // Removes the closing pop-up together with entries whose pop-up no longer exists.
  openPopUps_.erase(std::remove_if(openPopUps_.begin(), openPopUps_.end(),
                                   [popUp](const engine::Weak<PopUpLayer>& open) {
                                     Ptr<PopUpLayer> shown = open.lock();
                                     return !shown || shown.get() == popUp;
                                   }),
                    openPopUps_.end());
  // Closing another pop-up, such as the rating prompt, must leave the countdown's references in
  // place.
  if (popUp && popUp == launchDatePopUp_.get()) {
    launchDatePopUp_ = nullptr;
    updateTimerLabel_ = {};
  }
  // Another pop-up still open, or a launch under way, keeps the screen frozen.
  if (isPopUpOpen() || launching_) return;
  if (scrollPicker_) {
    if (TouchMultiLayerItem* box = itemAt(scrollPicker_->selectedItemNumber())) box->setEnable(true);
    if (scrollPicker_->scrollView()) scrollPicker_->scrollView()->setScrollEnabled(true);
  }
  if (backMainSreenButton()) backMainSreenButton()->setEnable(true);
}

void SelectLevelScreen::postTimerFacebook() {
  if (auto social = engine::dynamicPtrCast<SocialCreditsActions>(socialCreditsTarget())) {
    social->shareMessageFacebook(localized(kShareTimerKey));
  }
}

void SelectLevelScreen::postTimerTwitter() {
  if (auto social = engine::dynamicPtrCast<SocialCreditsActions>(socialCreditsTarget())) {
    social->shareMessageTweeter(localized(kShareTimerKey));
  }
}

// ---- The launch countdown -----------------------------------------------------------------

void SelectLevelScreen::updateLaunchTimer(float /*dt*/) {
  if (!scrollPicker_) return;
  const auto now = TouchMultiLayerItem::Clock::now();
  // The shorter of the two lengths is used, since the loop indexes both lists with i.
  const auto count = static_cast<int32_t>(std::min(scrollPicker_->items().size(), levelsSequence_.size()));
  for (int32_t i = 0; i < count; ++i) {
    TouchMultiLayerItem* box = itemAt(i);
    if (!box || !box->launchDate()) continue;
    double seconds = std::chrono::duration<double>(*box->launchDate() - now).count();
    Ptr<engine::LabelBMFont> label = updateTimerLabel_.lock();
    // Worked out before the date is handled, because closing the pop-up clears the label reference
    // this test needs.
    const bool shownInPopUp = label && label->tag() == box->tag();
    if (seconds <= 0) {
      // Keeps a negative time out of the countdown text when the tick comes after the date.
      seconds = 0;
      // Cleared before unlocking: from now on the box launches its level instead of opening the
      // pop-up, and later ticks skip it.
      box->setLaunchDate(std::nullopt);
      // The pop-up closes only for the box that opened it.
      if (shownInPopUp && launchDatePopUp_) {
        // This extra reference keeps the pop-up alive through closePopUp, since popUpLayerClosed
        // clears launchDatePopUp_ on the way.
        Ptr<PopUpLayer> popUp = launchDatePopUp_;
        popUp->closePopUp();
      }
      if (isStarLocked(i)) {
        // The date was one lock of two: the star requirement still holds.
        restoreStarLock(*box, i);
      } else {
        StorageInterface::setTurnLevelTag(StorageInterface::tagWithLevelsSequenceItem(levelsSequence_[static_cast<size_t>(i)]), true);
        box->setUnlockedStatusWithAnimation(true);
      }
    }
    // Fetched again because the pop-up may just have closed and taken the reference with it.
    label = updateTimerLabel_.lock();
    if (label && label->tag() == box->tag()) {
      // One pulse lasts 0.1 + 0.9 = 1.0 second and takes the scale from 0.7 up to 0.75 and back.
      label->runAction(engine::Sequence::create({engine::ScaleTo::create(kCountdownPulseUp, kCountdownPulseScale),
                                                 engine::ScaleTo::create(kCountdownPulseDown, kPopUpLabelScale)}));
      label->setString(ResourceManager::formatedDateStringWithTimeInterval(seconds));
    }
  }
}

void SelectLevelScreen::restoreStarLock(TouchMultiLayerItem& box, int32_t index) {
  // A box built without a lock has no such layer, and then nothing is changed.
  auto* lockHolder = dynamic_cast<Sprite*>(box.lockLayer().get());
  if (!lockHolder) return;
  // Normally missing here, since addLock leaves the requirement off a dated box.
  if (!box.starsCountLabel()) {
    addStarRequirement(box, *lockHolder,
                       StorageInterface::unlockStarsCountWithLevelsSequenceItem(levelsSequence_[static_cast<size_t>(index)]));
  }
  // Brings back the closed padlock that addLock had hidden, and keeps the open one out of sight.
  for (const Ptr<Sprite>& part : {box.lockBaseUnderSprite(), box.lockSprite(), box.lockBaseOverSprite()}) {
    if (part) part->setVisible(true);
  }
  if (box.lockSpriteUnlock()) box.lockSpriteUnlock()->setVisible(false);
  // Replaces the sound set for a dated unlocking, as the box is now an ordinary star-locked one.
  box.setUnlockSoundFileName(TouchMultiLayerItem::kDefaultUnlockSound);
  box.setLocked(true);
}

// ---- The launch ---------------------------------------------------------------------------

void SelectLevelScreen::launchLevel(TouchMultiLayerItem& box) {
  LevelBuilder& b = builder();
  // One mini-game at a time in the whole run.
  if (launching_ || b.building.exchange(true)) return;
  launching_ = true;
  // From here until the hand-over, this screen's destructor has to wait for the worker and discard
  // its scene.
  startedBuilder_ = true;

  // Takes touches away from all handlers, not just this screen's, so nothing can be tapped during
  // the wait.
  engine::Director::instance().touchDispatcher().removeAllDelegates();
  if (scrollPicker_ && scrollPicker_->scrollView()) scrollPicker_->scrollView()->setScrollEnabled(false);
  if (Ptr<WaitLevelScreen> wait = engine::create<WaitLevelScreen>()) {
    // The overlay is opaque and covers the screen: what lies under it is no longer drawn, so
    // that the frames of the wait and of the fade's first half cost no more than the overlay.
    for (const Ptr<engine::Node>& child : children()) child->setVisible(false);
    addChild(wait, kOverlayZOrder);
  }

  // The join is required before the assignment below: assigning to a std::thread that is still
  // joinable ends the process.
  joinBuilderThread();  // a builder of an earlier visit that already handed over
  {
    std::lock_guard<std::mutex> guard(b.mutex);
    // Clears the results of an earlier launch, so the hand-over cannot mistake them for this
    // one's.
    b.scene = nullptr;
    b.levelMade = false;
  }
  // The thread gets its own copies of the name, tag and factory, so the worker does not reach back
  // into the box or this screen.
  b.thread = std::thread(buildLevel, levelName(box.tag()), box.tag(), currentFactory());

  schedule(&SelectLevelScreen::fadeVolume, 0);
  // The hand-over comes 1.0 s later on the frame clock, so that the overlay shows however
  // fast the mini-game is built.
  engine::RunLoop::main().performAfterDelayWeak(kLaunchDelay, engine::Weak<engine::Ref>(this), [this] {
    launchDue_ = true;
    presentBuiltLevel();
  });
}

void SelectLevelScreen::presentBuiltLevel() {
  LevelBuilder& b = builder();
  if (!launchDue_) return;
  // The worker usually finished long ago; if not, the hand-over waits for it here, so that
  // the mini-game starts on the same frame however fast frames run (headless runs).
  joinBuilderThread();
  Ptr<engine::Scene> scene;
  bool levelMade = false;
  {
    std::lock_guard<std::mutex> guard(b.mutex);
    // Moves the scene out, so the builder keeps no reference to a scene that is about to run.
    scene = std::move(b.scene);
    levelMade = b.levelMade;
  }
  launchDue_ = false;
  // Must be cleared before the scenes change. Left set, this screen's destructor would later wait
  // for the worker of a following launch and discard that launch's scene.
  startedBuilder_ = false;
  if (!levelMade || !scene) {
    // The mini-game could not be built: come back to this item on a fresh screen, which
    // registers its handlers anew (this one's are gone).
    if (scene) scene->cleanup();
    scene = SelectLevelScreen::scene(scrollPicker_ ? scrollPicker_->selectedItemNumber() : 0);
  }
  // Both outcomes leave through the same fade: to the mini-game, or to a new selection screen on
  // the same item.
  engine::Director::instance().replaceScene(scene, kLaunchFadeDuration);
  // Released last, so no other launch can claim the builder before this hand-over is complete.
  b.building.store(false);
}

void SelectLevelScreen::fadeVolume(float /*dt*/) {
  Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  if (!audio) {
    unschedule(&SelectLevelScreen::fadeVolume);
    return;
  }
  const float volume = audio->backgroundMusicVolume();
  // Each call lowers the volume by one step, held at 0 at the lowest. The call that finds it at 0
  // stops the music and ends the schedule, so silence is reached one call before the stop.
  if (volume > 0) {
    audio->setBackgroundMusicVolume(std::max(0.0f, volume - kVolumeFadeStep));
    return;
  }
  audio->stopBackgroundMusic();
  unschedule(&SelectLevelScreen::fadeVolume);
}

}  // namespace bsk
