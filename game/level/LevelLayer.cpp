/*
 * Runs one play of a level from entry to results. Once startFlag_ is set, each update() takes the
 * frame time off timer_, checks the badges, then either steps the countdown signals or starts the
 * time-up, whose closing action calls showScoreScreen(). The flags timedOut_ and handedOver_ and
 * the pointer toolTip_ are the shared gates that decide whether the clock, the pause menu and the
 * help may still act. Whatever depends on the level's name waits for onEnter, because the name
 * comes from the tag and the tag is set after init.
 */
#include "game/level/LevelLayer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <mutex>

#include "engine/actions/ActionManager.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureUploads.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/level/LevelResultDictionary.h"
#include "game/services/GameCenterManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/LocalizedLabel.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

constexpr engine::Color3B kGreen{0, 255, 0};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr int kFlashActionTag = 0x4c4c;  // the clock flashes on timerLabelBase

// The factory is shared by all levels, so the setter, the query and the hand-over each take this
// mutex before touching it.
struct ScoreScreenSeam {
  std::mutex mutex;
  LevelLayer::ScoreScreenFactory factory;
};

// A function-local static is built on first use, and the language makes that thread-safe, so the
// factory can be set before any level exists.
ScoreScreenSeam& scoreScreenSeam() {
  static ScoreScreenSeam seam;
  return seam;
}

// Without a language manager the key itself becomes the text, so the screen shows "time up" rather
// than nothing.
std::string localized(std::string_view key) {
  engine::Ptr<LanguageManager> language = LanguageManager::sharedManager();
  return language ? language->localizedStringWithKey(key) : std::string(key);
}

// The help text's lines: the tables write the break as the two characters '\' 'n'; a real
// line feed breaks too.
std::vector<std::string> helpLines(const std::string& text) {
  // Starts with one empty line so that back() is valid from the first character. An empty text
  // therefore gives one empty line, and a break at the very end gives an empty last line.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lines.emplace_back();
    } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      lines.emplace_back();
      // Steps over the 'n' of the two-character break, which would otherwise open the next line.
      ++i;
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

// The help's two sheets for the level of `number`: its picture and the board behind it.
void addHelpSheets(int number) {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  frames.addSpriteFramesWithFile(TextFormat::frameName(LevelLayer::kHelpSheetFormat, number));
  frames.addSpriteFramesWithFile(LevelLayer::kHelpBackgroundSheet);
}

// Each of the item's two images gets its own sprite of the same frame, so the button looks the
// same in both.
engine::Ptr<engine::MenuItemSprite> hudButton(const char* frame) {
  return engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName(frame),
                                        engine::Sprite::createWithSpriteFrameName(frame));
}

}  // namespace

// ---- names and the hand-over seam ------------------------------------------------------------

std::string LevelLayer::levelName(int levelNumber) { return bsk::levelName(levelNumber); }

int LevelLayer::levelNumber(std::string_view name) {
  constexpr std::string_view kPrefix = "Level";
  if (!name.starts_with(kPrefix)) return 0;
  const std::string_view digits = name.substr(kPrefix.size());
  int number = 0;
  // from_chars reports an error for no digits ("Level") or a number too large for int, and leaves
  // end short of the text's end when other characters follow ("Level07x").
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  const bool whole = error == std::errc() && end == digits.data() + digits.size();
  // Writing the number back and comparing accepts only the exact spelling: "Level7" parses to 7,
  // but levelName(7) is "Level07", so the answer is 0. The test number > 0 rules out "Level00" and
  // negative numbers.
  return whole && number > 0 && levelName(number) == name ? number : 0;
}

std::string LevelLayer::levelName() const { return tag() == engine::kNodeTagInvalid ? std::string() : levelName(tag()); }

void LevelLayer::setScoreScreenFactory(ScoreScreenFactory factory) {
  std::lock_guard<std::mutex> lock(scoreScreenSeam().mutex);
  scoreScreenSeam().factory = std::move(factory);
}

bool LevelLayer::hasScoreScreenFactory() {
  std::lock_guard<std::mutex> lock(scoreScreenSeam().mutex);
  return static_cast<bool>(scoreScreenSeam().factory);
}

std::string LevelLayer::clockText(double milliseconds) {
  char text[32];
  // The width of 5 counts the point and both decimals, so 5500 ms gives 5.50 padded to "05.50".
  // Longer times simply grow wider, and snprintf cuts the text at the buffer's size instead of
  // writing past it.
  std::snprintf(text, sizeof text, "%05.2f", milliseconds / 1000.0);
  return text;
}

// ---- construction ------------------------------------------------------------------------------

LevelLayer::~LevelLayer() {
  // Does nothing if onExit already ran. Otherwise the observer has to go now, because its closure
  // holds a plain this pointer.
  stopObservingResignActive();
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  audio->unloadEffect(kTimerStopSound);
  audio->unloadEffect(kTimerOutSound);
}

bool LevelLayer::init() {
  if (!BaseLayer::init()) return false;
  baseInit();
  return true;
}

bool LevelLayer::initWithBackground(const std::string& file) {
  if (!LevelLayer::init()) return false;  // not the mini-game's init, which calls this one
  background_ = engine::Sprite::createWithFile(file);
  // Keeps background_ non-null for the calls below and for mini-games that use background() after
  // init.
  if (!background_) background_ = engine::create<engine::Sprite>();
  background_->setPosition(size_.width / 2, size_.height / 2);
  addChild(background_, kBackgroundZOrder);
  return true;
}

void LevelLayer::baseInit() {
  // The resign-active observer is registered in onEnter: this may run on the worker.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kMenuSheet);
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  audio->preloadEffect(kTimerStopSound);
  audio->preloadEffect(kTimerOutSound);
  audio->preloadBackgroundMusic(kLevelMusic);  // the entry starts it

  // Made before buildHud(), which adds the pause and help buttons to it.
  currentMenu_ = TouchDownMenu::menuWithItems({});
  currentMenu_->setPosition(0, 0);
  addChild(currentMenu_, kHudZOrder);

  notAvailableHSBadgeProperties_.reset();
  notAvailableTrickBadgeProperties_.reset();
  notAvailableAccumBadgesProperties_.clear();
  scoreCounter_ = 0;
  // Must be read before buildHud(), which places everything by size_; initWithBackground() centres
  // the picture by it afterwards.
  size_ = engine::Director::instance().winSize();

  buildHud();

  pauseMenu_ = engine::create<PauseMenu>();
  pauseMenu_->setPauseMenuDelegate(this);
  pauseMenu_->setParentLevel(this);
  addChild(pauseMenu_, kPauseMenuZOrder);

  scheduleUpdate();
  // Comes after buildHud() so that the label exists and its first text "20:00" is replaced by the
  // real clock format, "20.00". A mini-game's own setTimerTime() later in its init overrides this
  // value.
  setTimerTime(kDefaultTime);

  toolTip_.reset();
  downTime_ = 0;
  additionalTimer_ = 0;
  score_ = 0;
  prevScore_ = 0;
  startFlag_ = false;
  effectsList_.clear();
  engine::Texture2D::setPvrImagesHavePremultipliedAlpha(true);
  achievementTimer_ = 0;
  achievementTimerEnable_ = false;
  achievementFlag_ = true;
  unlockedBadgedID_.clear();
}

void LevelLayer::buildHud() {
  const int k = engine::Director::instance().device().k();
  const float width = size_.width;
  const float height = size_.height;
  // Whole points divided by k, the fraction dropped (on a phone 60, 25, 35 and 90).
  const auto byK = [k](int points) { return static_cast<float>(points / k); };

  timerBox_ = engine::Sprite::createWithSpriteFrameName(kTimerBoxFrame);
  timerBox_->setPosition(byK(120), height - byK(50));
  addChild(timerBox_, kHudZOrder);

  // An invisible node of the box's size and place carries the label. The pulses scale this node
  // about its centre anchor, so the text grows from the middle of the box although the label
  // itself is anchored at its left edge.
  timerLabelBase_ = engine::create<engine::Node>();
  timerLabelBase_->setAnchorPoint({0.5f, 0.5f});
  timerLabelBase_->setPosition(timerBox_->position());
  timerLabelBase_->setContentSize(timerBox_->contentSize());
  addChild(timerLabelBase_, kHudZOrder);

  timerLabel_ = engine::LabelBMFont::create(kInitialClockText, kFont);
  // If the font gives no label, a plain one takes its place, so the calls below and flash() have
  // an object to work on.
  if (!timerLabel_) timerLabel_ = engine::make<engine::LabelBMFont>();
  timerLabel_->setAnchorPoint({0, 0.5f});
  const engine::Size base = timerLabelBase_->contentSize();
  // The left edge stays where the first text was centred; later texts grow to the right.
  timerLabel_->setPosition(base.width / 2 - timerLabel_->contentSize().width / 2, base.height / 2);
  timerLabelBase_->addChild(timerLabel_);

  engine::Ptr<engine::MenuItemSprite> pause = hudButton(kPauseFrame);
  // onMenu is virtual, so a press reaches the mini-game's override when there is one.
  pause->setTarget(this, &LevelLayer::onMenu);
  pause->setPosition(width - byK(70), height - byK(50));
  currentMenu_->addChild(pause);

  engine::Ptr<engine::MenuItemSprite> help = hudButton(kHelpFrame);
  help->setTarget(this, &LevelLayer::onHelpSelector);
  help->setPosition(width - byK(180), height - byK(50));
  currentMenu_->addChild(help);
}

// ---- clock -----------------------------------------------------------------------------------------

void LevelLayer::setTimerTime(double milliseconds) {
  timer_ = milliseconds;
  if (timerLabel_) timerLabel_->setString(clockText(milliseconds));
}

void LevelLayer::onStart() { startFlag_ = true; }

void LevelLayer::update(float dt) {
  // The clock stands still before the player's first action and after the time-up or the
  // hand-over. Badge checks stop with it, since stepBadges() is called from here alone.
  if (!startFlag_ || timedOut_ || handedOver_) return;
  // The step in single precision, as the frame time comes.
  const float stepMs = dt * 1000.0f;
  timer_ -= static_cast<double>(stepMs);
  // Runs before the time-up test, so points made in the last frame are still checked against the
  // badges before the result is handed over.
  stepBadges(stepMs);
  if (timer_ <= 0) {
    timeUp();
  } else {
    stepClock(stepMs);
  }
  // After a time-up timer_ has been set to 0, so the label ends on "00.00" and not on a negative
  // time.
  setTimerTime(timer_);
}

// Signals changes of the clock: green for a bonus, red with a beep for each of the last seconds.
// downTime_ is the whole second at which the next beep is due.
void LevelLayer::stepClock(float /*stepMs*/) {
  const int seconds = static_cast<int>(timer_ / 1000);
  // Compared as stored: a frame of dt 0 must not read as a bonus.
  const float now = static_cast<float>(timer_);
  // additionalTimer_ is the clock at the previous frame, 0 before the first one. The clock can
  // only rise through a bonus: from 12000, a step of 16 and a bonus of 2000 give 13984, which
  // flashes green. A bonus no larger than the frame's step does not show.
  if (additionalTimer_ != 0 && now > additionalTimer_) flash(kGreen);
  additionalTimer_ = now;
  // Traced down from 20 s: the beep is armed at 4, sounds when the whole seconds reach 4 and moves
  // to 3, then sounds at 3, 2, 1 and 0, leaving downTime_ at -1. Coming after the green test, a
  // red flash replaces a green one of the same frame.
  if (seconds <= downTime_) {
    flash(kRed);
    engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
    // Cuts off the previous beep so that two never overlap; 0 means none has been played yet.
    if (timeroutSoundDescriptor_ != 0) audio->stopEffect(timeroutSoundDescriptor_);
    timeroutSoundDescriptor_ = audio->playEffect(kTimerOutSound);
    downTime_ -= 1;
  }
  // Arms the countdown in the first running frame (19 - 0) and again after a bonus. With the clock
  // at 2 s and downTime_ at 1, a bonus that lifts it to 5 s gives a gap of 4, so the beeps start
  // over from 4.
  if (seconds - downTime_ >= 2) downTime_ = kCountdownStart;
}

void LevelLayer::flash(engine::Color3B color) {
  timerLabel_->setColor(color);
  timerLabel_->stopAllActions();
  // Ends a pulse still under way, so that two never scale the node at once and the old one's
  // closing call cannot turn the new colour white early. Both scale steps aim at fixed values, so
  // the node returns to 1.0 wherever the old pulse stopped.
  timerLabelBase_->stopActionByTag(kFlashActionTag);
  engine::Ptr<engine::Sequence> pulse = engine::Sequence::create(
      engine::Ptr<engine::ScaleTo>(engine::ScaleTo::create(kPulseUpSeconds, kPulseScale)),
      engine::Ptr<engine::ScaleTo>(engine::ScaleTo::create(kPulseDownSeconds, 1.0f)),
      engine::Ptr<engine::CallFunc>(engine::CallFunc::create(this, &LevelLayer::endSignalAnimation)));
  pulse->setTag(kFlashActionTag);
  timerLabelBase_->runAction(pulse);
}

void LevelLayer::endSignalAnimation() {
  if (timerLabel_) timerLabel_->setColor(kWhite);
}

// ---- time-up and hand-over -----------------------------------------------------------------------

void LevelLayer::stop() {}

// The order matters here: the flag is set first, so stop() already sees timedOut(), and all
// running actions are removed before the new pulse starts, because that pulse carries the
// hand-over and would be removed with them.
void LevelLayer::timeUp() {
  timedOut_ = true;
  stop();
  engine::Director& director = engine::Director::instance();
  director.touchDispatcher().removeAllDelegates();
  director.actionManager().removeAllActions();
  // The closing call holds the level weakly: it neither keeps the level alive nor reaches it once
  // it is gone.
  engine::Weak<LevelLayer> weak(this);
  engine::Ptr<engine::Sequence> pulse = engine::Sequence::create(
      engine::Ptr<engine::ScaleTo>(engine::ScaleTo::create(kPulseUpSeconds, kPulseScale)),
      engine::Ptr<engine::ScaleTo>(engine::ScaleTo::create(kPulseDownSeconds, 1.0f)),
      engine::Ptr<engine::DelayTime>(engine::DelayTime::create(kTimeUpWaitSeconds)),
      engine::Ptr<engine::CallFunc>(engine::CallFunc::create([weak] {
        if (engine::Ptr<LevelLayer> level = weak.lock()) level->showScoreScreen();
      })));
  AudioFacade::sharedEngine()->playEffect(kTimerStopSound);
  timerLabelBase_->runAction(pulse);
  // Ends update() and the mini-game's own timers. The hand-over does not depend on them, since it
  // waits inside an action.
  unscheduleAllSelectors();
  timer_ = 0;
  showTimeUpOverlay();
}

void LevelLayer::showTimeUpOverlay() {
  const engine::Size content = contentSize();
  engine::Ptr<engine::LayerColor> shade =
      engine::LayerColor::create({0, 0, 0, kTimeUpShadeOpacity}, content.width, content.height);
  engine::Ptr<LocalizedLabel> text = LocalizedLabel::labelWithString(localized(kTimeUpKey), kFont);
  // Without a label the shade still covers the level and the hand-over goes on as usual.
  if (text) {
    text->setPosition(size_.width / 2, size_.height / 2);
    shade->addChild(text);
  }
  addChild(shade, kTimeUpZOrder);
  if (text) {
    text->runAction(engine::Sequence::create(
        engine::Ptr<engine::ScaleTo>(engine::ScaleTo::create(kTimeUpTextSeconds, kTimeUpTextScale)),
        engine::Ptr<engine::ScaleTo>(engine::ScaleTo::create(kTimeUpTextSeconds, 1.0f))));
  }
}

// The time-up action and a mini-game that ends early may both ask for the hand-over; only the
// first gets true. The same flag also halts update() and makes onMenu() and onHelp() return at
// once.
bool LevelLayer::claimHandOver() {
  if (handedOver_) return false;
  handedOver_ = true;
  return true;
}

void LevelLayer::showScoreScreen() {
  if (!claimHandOver()) return;
  // Taken after the claim, when update() no longer runs, from the final score and the badges
  // unlocked during this play.
  const engine::plist::Dictionary result = LevelResultDictionary::make(score_, unlockedBadgedID_);
  ScoreScreenFactory factory;
  {
    // The factory is copied under the lock and called after it is released. The mutex is not
    // recursive, so a factory that itself asked hasScoreScreenFactory() would otherwise block
    // forever.
    std::lock_guard<std::mutex> lock(scoreScreenSeam().mutex);
    factory = scoreScreenSeam().factory;
  }
  // One line per play on the log: end-to-end runs read the outcome of a play from it.
  if (!factory) {
    std::fprintf(stderr, "bsk: no results screen set; %s ends with %d points\n", levelName().c_str(), score_);
    return;
  }
  std::fprintf(stderr, "bsk: %s ends with %d points\n", levelName().c_str(), score_);
  engine::Ptr<engine::Node> screen = factory(tag(), result);
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  // A factory that returns null leads to an empty scene; the level is replaced all the same.
  if (screen) scene->addChild(screen);
  engine::Director::instance().replaceScene(scene, kHandOverFadeSeconds, engine::colors::black);
}

// ---- entry and exit ----------------------------------------------------------------------------------

void LevelLayer::onEnter() {
  BaseLayer::onEnter();
  stopSnowing();
  observeResignActive();
  playLevelMusic();
  const std::string name = levelName();
  // Without a tag there is no name to look up, so a bare layer gets its music and observer but no
  // help, stored score or badges.
  if (name.empty()) return;
  // Asked before the count is read: reading it creates the level's record.
  if (StorageInterface::isFirstLaunchForLevel(name)) onHelp();
  scoreCounter_ = StorageInterface::scoreCounterWithLevel(name);
  // Built at the first entry only, so entering again does not replace the records this play has
  // already worked through.
  if (!entered_) buildBadgeRecords();
  entered_ = true;
  // The banners' pictures go up at the entry, not in the frame a badge first shows; through a
  // fade, its first half uploads them (the director), a few at a time.
  if (!engine::Director::instance().isInTransition()) engine::TextureUploads::uploadAll();
}

void LevelLayer::onExit() {
  stopObservingResignActive();
  BaseLayer::onExit();
  // Stored before the report, because reportBadgeProgress() reads the accumulated count back from
  // storage and would otherwise miss this play's points.
  storeAccumulatedScore();
  reportBadgeProgress();
}

void LevelLayer::playLevelMusic() const {
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  // A track already playing is left alone, so going from level to level does not restart the
  // music; with music switched off nothing is started.
  if (audio->bgFilePathPlayed() == kLevelMusic || !StorageInterface::musicStatus()) return;
  audio->setBackgroundMusicVolume(1.0f);
  audio->playBackgroundMusic(kLevelMusic, true);
}

void LevelLayer::observeResignActive() {
  // The flag keeps registration and removal in pairs, so a repeated call of either does nothing.
  if (observing_) return;
  observing_ = true;
  engine::NotificationCenter::main().addObserver(kApplicationWillResignActiveNotification, this,
                                                 [this](const engine::Notification&) { onMenu(); });
}

void LevelLayer::stopObservingResignActive() {
  if (!observing_) return;
  observing_ = false;
  engine::NotificationCenter::main().removeObserver(this, kApplicationWillResignActiveNotification);
}

void LevelLayer::storeAccumulatedScore() {
  const std::string name = levelName();
  // storedScore_ makes repeated calls harmless: with 50 points the first call adds 50, and a later
  // one at 70 adds just the 20 new ones. The restart from the pause menu and the exit that follows
  // can therefore both call this.
  if (name.empty() || score_ == storedScore_) return;
  // Saturating: a counter at its maximum stays there instead of wrapping to negative.
  const int64_t total =
      int64_t{StorageInterface::scoreCounterWithLevel(name)} + (int64_t{score_} - int64_t{storedScore_});
  // The lower bound matters when the score has dropped since the last store: the difference is
  // then negative and is taken off the count, but never below 0.
  StorageInterface::setForLevelName(name, static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int>::max())));
  storedScore_ = score_;
}

void LevelLayer::paused(engine::Node* /*overlay*/) {}

void LevelLayer::resumed(engine::Node* /*overlay*/) {}

// ---- pause menu and help ---------------------------------------------------------------------------------

void LevelLayer::onMenu() {
  // Tested before the sound, so a refused call is silent. The resign-active notification arrives
  // here as well and meets the same conditions.
  if (timer_ <= 0 || toolTip_ || timedOut_ || handedOver_) return;
  AudioFacade::sharedEngine()->playEffect(kTapSound);
  pauseMenu_->show();
}

void LevelLayer::onHelpSelector() {
  // Plays on every press, even when onHelp() then refuses; the help opened automatically at the
  // first entry skips this sound.
  AudioFacade::sharedEngine()->playEffect(kTapSound);
  onHelp();
}

void LevelLayer::onHelp() {
  if (toolTip_ || timedOut_ || handedOver_) return;
  const int number = tag();
  // Already there when the level was built for its first play (preloadHelpPictures).
  addHelpSheets(number);
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  engine::Ptr<engine::SpriteFrame> pictureFrame = frames.spriteFrameByName(TextFormat::frameName(kHelpFrameFormat, number));
  engine::Ptr<engine::SpriteFrame> backgroundFrame = frames.spriteFrameByName(kHelpBackgroundFrame);
  // Leaves before anything is paused, so a level without help pictures simply plays on.
  if (!pictureFrame || !backgroundFrame) return;

  engine::Ptr<engine::Sprite> background = engine::Sprite::createWithSpriteFrame(backgroundFrame);
  const engine::Size box = background->contentSize();
  engine::Ptr<engine::Sprite> picture = engine::Sprite::createWithSpriteFrame(pictureFrame);
  picture->setPosition(box.width / 2, box.height / 2);
  background->addChild(picture);

  engine::Ptr<TooltipLayer> tip = TooltipLayer::layerWithTooltipSprite(background);
  if (!tip) return;
  const bool tablet = engine::Director::instance().device().isTablet();
  const float step = tablet ? kHelpLineStepTablet : kHelpLineStepPhone;
  const std::vector<std::string> lines = helpLines(localized(TextFormat::frameName(kHelpTextKeyFormat, number)));
  for (size_t i = 0; i < lines.size(); ++i) {
    engine::Ptr<LocalizedLabel> line = LocalizedLabel::labelWithString(lines[i], kFont);
    // A line that gives no label is skipped but still counts in i, so the lines after it keep
    // their places.
    if (!line) continue;
    line->setAnchorPoint({0.5f, 1.0f});
    line->setScale(kHelpLineScale);
    // The anchor is at the top centre, so y is each line's upper edge. In a box 400 high on a
    // phone, the lines start at 400 - 20 = 380, then 362, then 344.
    line->setPosition(box.width / 2, box.height - kHelpTopMargin * box.height - step * static_cast<float>(i));
    background->addChild(line);
  }
  tip->setTargetCloseEvent(this);
  tip->setSelectorCloseEvent(&LevelLayer::selectorCloseTooltip);
  // The tree is paused while the tip is not yet part of it; the tip joins only with addChild()
  // below.
  tip->recursivePauseWithoutSelf(this);
  // Set before the hook, so paused() can already see the open help through toolTip(); from here on
  // onMenu() and a second onHelp() are refused.
  toolTip_ = tip;
  paused(tip.get());
  addChild(tip, kHelpZOrder);
}

void LevelLayer::selectorCloseTooltip() {
  // The local pointer keeps the tip alive through the resume and the hook. toolTip_ is cleared
  // last, so the pause menu stays refused until the level is running again.
  engine::Ptr<TooltipLayer> tip = toolTip_;
  if (!tip) return;
  tip->recursiveResumeWithoutSelf(this);
  resumed(tip.get());
  toolTip_.reset();
}

// ---- sounds ------------------------------------------------------------------------------------------------

void LevelLayer::preloadEffect(const std::string& file) {
  // Repeated files are listed again, so unloadEffects() makes one unload call for each preload
  // made here.
  effectsList_.push_back(file);
  AudioFacade::sharedEngine()->preloadEffect(file);
}

// The destructor does not call this; it unloads the two clock sounds, which are not on this list.
void LevelLayer::unloadEffects() {
  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  for (const std::string& file : effectsList_) audio->unloadEffect(file);
  effectsList_.clear();
}

// ---- badges --------------------------------------------------------------------------------------------------

void LevelLayer::preloadBadgePictures(const std::string& levelName) {
  if (levelName.empty()) return;
  std::vector<BadgeProperties> badges;
  for (const BadgeProperties& accumulated : StorageInterface::accumBadgesPropertiesForLevelName(levelName))
    badges.push_back(accumulated);
  badges.push_back(StorageInterface::highScoreBadgePropertiesForLevelName(levelName));
  badges.push_back(StorageInterface::trickBadgePropertiesForLevelName(levelName));
  for (const BadgeProperties& properties : badges) {
    const std::string badgeID = StorageInterface::badgeIDWithBadgeProperties(properties);
    // Skips a level's missing badge (no ID) and those already earned, whose banners will not be
    // shown again.
    if (badgeID.empty() || StorageInterface::badgeIsAvailableWithID(badgeID)) continue;
    NotificationSprite::preloadPictures(StorageInterface::badgeWithID(badgeID));
  }
}

void LevelLayer::preloadHelpPictures(const std::string& levelName) {
  const int number = levelNumber(levelName);
  if (number > 0 && StorageInterface::isFirstLaunchForLevel(levelName)) addHelpSheets(number);
}

void LevelLayer::buildBadgeRecords() {
  const std::string name = levelName();
  notAvailableAccumBadgesProperties_ =
      Notification::notificationsWithBadgeProperties(StorageInterface::accumBadgesPropertiesForLevelName(name));
  notAvailableHSBadgeProperties_ =
      Notification::notificationWithBadgeProperties(StorageInterface::highScoreBadgePropertiesForLevelName(name));
  notAvailableTrickBadgeProperties_ =
      Notification::notificationWithBadgeProperties(StorageInterface::trickBadgePropertiesForLevelName(name));
}

void LevelLayer::unlock(engine::Ptr<Notification> record) {
  // The ID list passed along is the one showScoreScreen() later puts into the result.
  if (record) record->unlockOnLevel(this, unlockedBadgedID_);
}

void LevelLayer::showTrickBadge() {
  // Taken out of the member before the unlock, so a second call finds no record and does nothing.
  engine::Ptr<Notification> record = std::move(notAvailableTrickBadgeProperties_);
  unlock(record);
}

void LevelLayer::stepBadges(float stepMs) {
  // A one-shot check: the mini-game sets the time and the enable flag, and when the time runs out
  // the score is compared once. The timer then switches itself off, whether or not the badge was
  // won.
  if (achievementTimerEnable_) {
    achievementTimer_ -= static_cast<double>(stepMs);
    if (achievementTimer_ <= 0) {
      if (notAvailableTrickBadgeProperties_ && score_ >= notAvailableTrickBadgeProperties_->scoreValue()) {
        showTrickBadge();
      }
      achievementTimerEnable_ = false;
    }
  }
  // The thresholds below depend on the score alone, so they are tested only in frames where it
  // changed. The trick timer above has to run regardless.
  if (score_ == prevScore_) return;
  // Earlier plays plus this one: 900 stored and 120 now make 1020, which reaches a threshold of
  // 1000. The sum is in 64 bits because two large ints could overflow.
  const int64_t accumulated = static_cast<int64_t>(score_) + scoreCounter_;
  std::vector<engine::Ptr<Notification>> kept;
  std::vector<engine::Ptr<Notification>> reached;
  for (engine::Ptr<Notification>& record : notAvailableAccumBadgesProperties_) {
    (accumulated >= record->scoreValue() ? reached : kept).push_back(std::move(record));
  }
  // The list is put back in order before any unlock runs, so code called from unlock() sees only
  // the badges still pending and cannot disturb the loop.
  notAvailableAccumBadgesProperties_ = std::move(kept);
  for (engine::Ptr<Notification>& record : reached) unlock(std::move(record));
  // The high-score badge counts this play's points alone, without scoreCounter_.
  if (notAvailableHSBadgeProperties_ && score_ >= notAvailableHSBadgeProperties_->scoreValue()) {
    engine::Ptr<Notification> record = std::move(notAvailableHSBadgeProperties_);
    unlock(record);
  }
  prevScore_ = score_;
}

void LevelLayer::reportBadgeProgress() const {
  const std::string name = levelName();
  // Only accumulating badges still locked are reported, so once all are reached there is nothing
  // to send.
  if (name.empty() || notAvailableAccumBadgesProperties_.empty()) return;
  const int accumulated = StorageInterface::scoreCounterWithLevel(name);
  for (const engine::Ptr<Notification>& record : notAvailableAccumBadgesProperties_) {
    const std::string gameCenterID = StorageInterface::badgeGCIDWithBadge(StorageInterface::badgeWithID(record->badgeID()));
    // A badge without a Game Center ID has no achievement to submit to.
    if (gameCenterID.empty()) continue;
    // A play may pass the threshold after the last check (points given after the last
    // frame): the report never goes past a whole badge.
    const int percent = std::clamp(Notification::progressPercent(accumulated, record->scoreValue()), 0, 100);
    GameCenterManager::ifAvailableSubmitAchievement(gameCenterID, static_cast<double>(percent));
  }
}

}  // namespace bsk
