/*
 * Builds the menu with the player's rank at its centre and leads from there to level select,
 * achievements and settings. Init loads the shared sprite sheets first, then builds the widgets
 * from stored progress: the rank number picks the frog, and reaching the top rank swaps the
 * experience bar for a caption and a second frog. Buttons call back into the screen, where one
 * shared flag lets a single departure through. Level select and achievements go by way of a wait
 * screen and a delayed load, while settings opens directly. The sheet of the first-rank animation
 * belongs to this screen's lifetime and is dropped in cleanup.
 */
#include "game/screens/MainScreen.h"

#include <algorithm>
#include <utility>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "game/screens/AchievementScreen.h"
#include "game/screens/SelectLevelScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/GameCenterManager.h"
#include "game/services/SocialCreditsActions.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"
#include "game/ui/WaitLevelScreen.h"

namespace bsk {

namespace {

using engine::BlendFunc;
namespace blend = engine::blend;
// Computes source * destination + destination * (1 - source alpha). A half-opaque black shadow
// pixel gives 0 + 0.5 of the background, and a fully transparent premultiplied one gives 0 + 1,
// leaving the background as it is.
constexpr BlendFunc kMultiply{blend::kDstColor, blend::kOneMinusSrcAlpha};

// Icons of the big round buttons, then the other pictures.
constexpr const char* kAchievementsIcon = "achievements.png";
constexpr const char* kSettingsIcon = "settings.png";
constexpr const char* kFacebookIcon = "facebook_icon.png";
constexpr const char* kTwitterIcon = "twitter_icon.png";
constexpr const char* kLogoShadow = "logo_shadow.png";
constexpr const char* kLogo = "logo.png";
constexpr const char* kArrow = "main_screen_arrow.png";
constexpr const char* kCountFormat = "%i";
constexpr int kWideCounterFrom = 10;  // counts from here need the wide marker

// Layout, fractions of the window (x of the width, y of the height).
constexpr engine::Vec2 kLogoAt{0.5f, 0.88f};
constexpr engine::Vec2 kArrowAt{0.3f, 0.54f};
constexpr engine::Vec2 kCallToPlayAt{0.25f, 0.6f};
constexpr engine::Vec2 kCallToPlayAnchor{0.6f, 0};
constexpr float kCallToPlayScale = 0.55f;
constexpr engine::Vec2 kRankFrogAt{0.5f, 0.55f};
constexpr float kRankCaptionY = 0.34f;
constexpr float kMaxRankY = 0.26f;
constexpr float kExpBarY = 0.24f;
constexpr float kMaxRankShift = 0.05f;    // everything on the left moves this far left
constexpr float kPinkFrogOffset = 0.12f;  // right of the rank frog
constexpr float kButtonsY = 0.1f;
constexpr float kEdgeButtonX = 0.1f;      // from the nearer edge
constexpr float kTallEdgeButtonX = 0.08f;
constexpr float kFollowY = 0.16f;
constexpr float kFollowScale = 0.9f;
constexpr float kSocialY = 0.065f;
constexpr float kFacebookX = 0.55f;
constexpr float kTwitterX = 0.45f;
constexpr float kCharacterCaptionScale = 0.55f;
constexpr float kCharacterMaxRankScale = 0.45f;
constexpr engine::Vec2 kCounterAt{0.87f, 0.87f};      // of the button's size
constexpr engine::Vec2 kCounterTextAt{0.45f, 0.55f};  // of the marker's size
constexpr float kTallScreenWidth = 568;               // points, the tall phone in landscape

// Without a language manager the key itself is shown, so a caption is still built.
std::string localized(std::string_view key) {
  engine::Ptr<LanguageManager> manager = LanguageManager::sharedManager();
  return manager ? manager->localizedStringWithKey(key) : std::string(key);
}

bool characterLanguage() {
  engine::Ptr<LanguageManager> manager = LanguageManager::sharedManager();
  return manager && manager->currentLanguageIsCharacters();
}

// Puts the sheet's frames into the shared cache. Sprites made by frame name and collectFrames look
// there, so the sheet has to be loaded before either is used.
void loadSheet(const std::string& plist) { engine::SpriteFrameCache::instance().addSpriteFramesWithFile(plist); }

// "rank_05.png" -> "rank_05.plist"; a name without ".png" gets ".plist" added.
std::string sheetOfPicture(const std::string& picture) {
  constexpr std::string_view kPng = ".png";
  if (picture.size() >= kPng.size() && picture.compare(picture.size() - kPng.size(), kPng.size(), kPng) == 0) {
    return picture.substr(0, picture.size() - kPng.size()) + ".plist";
  }
  return picture + ".plist";
}

engine::Ptr<engine::Animation> animationOf(const std::vector<engine::Ptr<engine::SpriteFrame>>& frames,
                                           float delay) {
  std::vector<engine::Ptr<engine::DisplayFrame>> display(frames.begin(), frames.end());
  return engine::Animation::create(std::move(display), delay);
}

// A sprite showing the first frame and looping all of them; null without frames.
engine::Ptr<engine::Sprite> loopingSprite(const std::vector<engine::Ptr<engine::SpriteFrame>>& frames,
                                          float delay) {
  if (frames.empty()) return nullptr;
  engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrame(frames.front());
  if (!sprite) return nullptr;
  sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animationOf(frames, delay))));
  return sprite;
}

// A new scene holding `layer` (an empty scene when the layer could not be made).
engine::Ptr<engine::Scene> sceneHolding(const engine::Ptr<engine::Node>& layer) {
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  if (scene && layer) scene->addChild(layer);
  return scene;
}

// The screens the buttons lead to, each in a new scene of its own.
engine::Ptr<engine::Scene> selectLevelScene(int item) { return SelectLevelScreen::scene(item); }
engine::Ptr<engine::Scene> achievementsScene() { return sceneHolding(engine::create<AchievementScreen>()); }
engine::Ptr<engine::Scene> settingsScene() { return sceneHolding(engine::create<SettingsScreen>()); }

// Works in the parent's own coordinates and reads its size at this moment, so the parent needs its
// size first; buildRankPicture therefore adds the picture layer before it centres the eyes.
void centreOn(engine::Node& child, const engine::Node& parent) {
  child.setPosition(parent.contentSize().width / 2, parent.contentSize().height / 2);
}

}  // namespace

MainScreen::~MainScreen() = default;

bool MainScreen::init() {
  if (!InterfaceLayer::init()) return false;
  eyesFrames_.clear();
  leaving_ = false;
  AnalyticsHelper::logEvent(kAnalyticsEvent);

  // Lives to the end of init, so it spans the loading of the sheets and the building of the
  // widgets. It has to stand before loadSheets.
  const PremultipliedPvrScope premultiplied(true);
  loadSheets();
  removeBackButton();
  buildLogo();
  buildCallToPlay();
  // The logo's arrow, the call to play and the frog have to exist before buildMaxRank, which moves
  // all three to the left.
  buildRankFrog();
  buildRankCaption();
  if (StorageInterface::currentRankIsMax()) {
    buildMaxRank();
  } else {
    buildExpBar();
  }
  buildAchievementsButton();
  buildSettingsButton();
  buildFollowLabel();
  buildSocialButtons();
  return true;
}

void MainScreen::onEnter() {
  InterfaceLayer::onEnter();
  if (!runsBadgeTestOnEnter_) return;
  // Cleared before the run, so that entering the screen again does not repeat it.
  runsBadgeTestOnEnter_ = false;
  badgeTest();
}

void MainScreen::cleanup() {
  InterfaceLayer::cleanup();
  releaseFirstRankRun();
}

void MainScreen::releaseFirstRankRun() {
  // The exchange makes this run once for a loaded first-rank sheet and do nothing for a screen
  // that showed a rank picture instead.
  if (!std::exchange(showsFirstRankRun_, false)) return;
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  // The texture is found through frame 1, so its key has to be read before the frames leave the
  // cache. If that frame is missing the key stays empty, and only the frame removal is attempted.
  const engine::Ptr<engine::SpriteFrame> first = frames.spriteFrameByName(TextFormat::frameName(kFirstRankFrames, 1));
  const std::string texture = first && first->texture() ? first->texture()->key() : std::string();
  frames.removeSpriteFramesFromFile(kFirstRankSheet);
  if (!texture.empty()) engine::TextureCache::instance().removeTextureForKey(texture);
}

// ---- building -------------------------------------------------------------------------------

void MainScreen::loadSheets() {
  for (const char* sheet : {kMainSheet, kButtonSheet, kExpBarSheet, kEyesSheet}) loadSheet(sheet);
}

void MainScreen::removeBackButton() {
  if (const engine::Ptr<MultiLayerButton>& back = backMainSreenButton()) back->removeFromParent();
  setBackMainSreenButton(nullptr);
}

void MainScreen::buildLogo() {
  logo_ = engine::create<MultiLayerItem>();
  // The shadow goes in first so that the logo is drawn over it.
  logo_->addLayer(engine::Sprite::createWithSpriteFrameName(kLogoShadow), kMultiply);
  logo_->addLayer(engine::Sprite::createWithSpriteFrameName(kLogo));
  logo_->setPosition(ws().width * kLogoAt.x, ws().height * kLogoAt.y);
  addChild(logo_);

  arrow_ = engine::Sprite::createWithSpriteFrameName(kArrow);
  if (arrow_) {
    arrow_->setPosition(ws().width * kArrowAt.x, ws().height * kArrowAt.y);
    addChild(arrow_);
  }
}

void MainScreen::buildCallToPlay() {
  callToPlayLabel_ = LocalizedLabel::labelWithString(localized(kCallToPlayKey), kFont);
  if (!callToPlayLabel_) return;
  callToPlayLabel_->setScale(kCallToPlayScale);
  callToPlayLabel_->setAnchorPoint(kCallToPlayAnchor);
  // The anchor puts 60 % of the text to the left of this point. In a 480-point window x is 120, so
  // a text 100 points wide on the screen reaches from 60 to 160.
  callToPlayLabel_->setPosition(ws().width * kCallToPlayAt.x, ws().height * kCallToPlayAt.y);
  addChild(callToPlayLabel_);
}

void MainScreen::buildRankFrog() {
  rankFrog_ = MultiLayerButton::multiLayerButtonWithTarget(this, &MainScreen::selectLevelScreen);
  if (!rankFrog_) return;
  rankFrog_->setSoundClick(false);
  const int rankNumber = StorageInterface::currentRankNumber();
  // Ranks count from 0. Rank 0 gets the frame-by-frame frog, the others a still picture with
  // moving eyes on top.
  if (rankNumber != 0) {
    buildRankPicture(rankNumber);
  } else {
    buildFirstRankFrog();
  }
  rankFrog_->setPosition(ws().width * kRankFrogAt.x, ws().height * kRankFrogAt.y);
  addChild(rankFrog_, kRankFrogZOrder);
}

void MainScreen::buildRankPicture(int rankNumber) {
  // One name serves twice: as the frame to show and, with its ending changed, as the sheet that
  // holds the frame. The sheet is loaded just before the frame is asked for.
  const std::string picture = StorageInterface::rankImageFileWithNumber(rankNumber);
  if (!picture.empty()) loadSheet(sheetOfPicture(picture));
  rankFrog_->addLayer(engine::Sprite::createWithSpriteFrameName(picture), true);

  eyesFrames_ = collectFrames(kEyesFrames);
  // Here rankFrogAnimated_ is just the eyes laid over the picture; in buildFirstRankFrog it is the
  // whole frog. It stays null when the eye frames are missing, and the picture then stands still.
  rankFrogAnimated_ = loopingSprite(eyesFrames_, kEyesFrameDelay);
  if (!rankFrogAnimated_) return;
  rankFrog_->addChild(rankFrogAnimated_);
  centreOn(*rankFrogAnimated_, *rankFrog_);
}

void MainScreen::buildFirstRankFrog() {
  loadSheet(kFirstRankSheet);
  // Set before the early returns below, so that cleanup releases the sheet even when no frame or
  // sprite came out of it.
  showsFirstRankRun_ = true;
  const std::vector<engine::Ptr<engine::SpriteFrame>> frames = collectFrames(kFirstRankFrames);
  if (frames.empty()) return;
  rankFrogAnimated_ = engine::Sprite::createWithSpriteFrame(frames.front());
  if (!rankFrogAnimated_) return;
  rankFrog_->addLayer(rankFrogAnimated_, true);

  // Move, croak, move, croak, move, croak, move; moves whose frames are missing drop out.
  std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
  // The croak is held by an action on a sprite that the screen itself owns. A strong reference
  // here would close a circle and keep the screen alive.
  engine::Weak<MainScreen> weakSelf(this);
  const auto croak = [weakSelf] {
    if (engine::Ptr<MainScreen> self = weakSelf.lock()) self->actionRibbit();
  };
  const size_t moves = std::size(kFirstRankMoves);
  // A croak follows each move but the last, and a move without frames takes its croak with it.
  // With four moves and the second one missing, the steps are move, croak, move, croak, move. The
  // loop then starts over without a croak between the last move and the first.
  for (size_t i = 0; i < moves; ++i) {
    const std::vector<engine::Ptr<engine::SpriteFrame>> move = framesInRange(frames, kFirstRankMoves[i]);
    if (move.empty()) continue;
    steps.push_back(engine::Animate::create(animationOf(move, kFirstRankFrameDelay)));
    if (i + 1 < moves) steps.push_back(engine::CallFunc::create(croak));
  }
  if (steps.empty()) return;
  rankFrogAnimated_->runAction(engine::RepeatForever::create(engine::Sequence::create(std::move(steps))));
}

void MainScreen::buildRankCaption() {
  // The stored rank number starts at 0 and the player sees it from 1, so rank 0 is shown as 1.
  const std::string caption = TextFormat::format(kRankCaptionFormat, localized(kRankKey),
                                                 StorageInterface::currentRankNumber() + 1,
                                                 localized(StorageInterface::currentRankName()));
  rankLabel_ = LocalizedLabel::labelWithString(caption, kRanksFont);
  if (!rankLabel_) return;
  if (rankLabel_->ttfOnly()) {
    rankLabel_->setScale(kCharacterCaptionScale);
    rankLabel_->setColor(kCaptionGold);
  }
  rankLabel_->setPosition(ws().width * 0.5f, ws().height * kRankCaptionY);
  addChild(rankLabel_);
}

void MainScreen::buildMaxRank() {
  loadSheet(kPinkEyesSheet);
  maxRankLabel_ = LocalizedLabel::labelWithString(localized(kMaxRankKey), kFont);
  if (maxRankLabel_) {
    if (characterLanguage()) {
      maxRankLabel_->setScale(kCharacterMaxRankScale);
      maxRankLabel_->setColor(kCaptionGold);
    }
    maxRankLabel_->setPosition(ws().width * 0.5f, ws().height * kMaxRankY);
    addChild(maxRankLabel_);
  }

  const std::vector<engine::Ptr<engine::SpriteFrame>> eyes = collectFrames(kPinkEyesFrames);
  loadSheet(kPinkFrogSheet);
  // Makes room for the second frog. In a 480-point window the shift is 24 points: the rank frog
  // goes from 240 to 216 and the pink one stands 57.6 to its right, at 273.6. The arrow moves from
  // 144 to 120 and the call to play from 120 to 96.
  const float shift = ws().width * kMaxRankShift;
  if (rankFrog_) rankFrog_->setPosition(rankFrog_->position().x - shift, rankFrog_->position().y);

  pinkFrog_ = engine::Sprite::createWithSpriteFrameName(kPinkFrogFrame);
  if (pinkFrog_) {
    // Without a rank frog the place it would have had after the shift is worked out, so the pink
    // frog stands at the same spot either way.
    const engine::Vec2 frog = rankFrog_ ? rankFrog_->position()
                                        : engine::Vec2{ws().width * kRankFrogAt.x - shift, ws().height * kRankFrogAt.y};
    pinkFrog_->setPosition(frog.x + ws().width * kPinkFrogOffset, frog.y);
    addChild(pinkFrog_, kPinkFrogZOrder);
    if (engine::Ptr<engine::Sprite> pinkEyes = loopingSprite(eyes, kEyesFrameDelay)) {
      pinkFrog_->addChild(pinkEyes);
      centreOn(*pinkEyes, *pinkFrog_);
    }
  }

  // The two members have different types, so they are cast to their common base to share one loop.
  // Either may be null if its picture or label could not be made.
  for (engine::Node* node : {static_cast<engine::Node*>(arrow_.get()), static_cast<engine::Node*>(callToPlayLabel_.get())}) {
    if (node) node->setPosition(node->position().x - shift, node->position().y);
  }
}

// The bar's place, 0.24 of the height, nearly coincides with the top-rank caption's 0.26, which is
// why init builds one or the other.
void MainScreen::buildExpBar() {
  expBar_ = engine::create<ProgressBar>();
  if (!expBar_) return;
  expBar_->setPosition(ws().width * 0.5f, ws().height * kExpBarY);
  expBar_->setProgress(StorageInterface::currentRankProgerss(), false);
  addChild(expBar_);
}

// The right side mirrors the left. A 480-point window gives 48 and 432; a window exactly 568
// points wide uses the smaller margin and gives 45.44 and 522.56.
float MainScreen::edgeButtonX(bool right) const {
  const float fromEdge = ws().width == kTallScreenWidth ? kTallEdgeButtonX : kEdgeButtonX;
  return ws().width * (right ? 1 - fromEdge : fromEdge);
}

// Returns the button without a position or a parent, or null; the caller places it and adds it to
// the screen.
engine::Ptr<MultiLayerButton> MainScreen::bigButton(const char* icon, void (MainScreen::*action)()) {
  engine::Ptr<MultiLayerButton> button = MultiLayerButton::multiLayerButtonWithTarget(this, action);
  if (!button) return nullptr;
  addRoundButtonLayers(*button, icon);
  return button;
}

void MainScreen::buildAchievementsButton() {
  achievementsButton_ = bigButton(kAchievementsIcon, &MainScreen::achievementsScreen);
  if (!achievementsButton_) return;
  achievementsButton_->setPosition(edgeButtonX(false), ws().height * kButtonsY);
  addChild(achievementsButton_, kWidgetZOrder);
  const int unseen = StorageInterface::notVisibleBadgesCount();
  if (unseen > 0) buildBadgeCounter(unseen);
}

// Needs achievementsButton_ to exist already, which its caller has checked. A count of 9 still
// gets the small marker, 10 the wide one.
void MainScreen::buildBadgeCounter(int count) {
  loadSheet(kBadgeCounterSheet);
  engine::Ptr<engine::Node> holder = engine::create<engine::Node>();
  if (!holder) return;
  // The holder takes the button's size so that fractions of that size place the marker on the
  // button: on one 60 points wide and high the marker's position is (52.2, 52.2). As a layer of
  // the button, the holder carries the marker and its number along with it.
  const engine::Size size = achievementsButton_->contentSize();
  holder->setContentSize(size);
  achievementsButton_->addLayer(holder);

  badgeCounter_ = engine::Sprite::createWithSpriteFrameName(count < kWideCounterFrom ? kSmallCounterFrame
                                                                                     : kWideCounterFrame);
  if (!badgeCounter_) return;
  badgeCounter_->setPosition(size.width * kCounterAt.x, size.height * kCounterAt.y);
  holder->addChild(badgeCounter_);

  const bool tablet = engine::Director::instance().device().isTablet();
  badgeCounterLabel_ =
      engine::LabelTTF::create(TextFormat::format(kCountFormat, count), kCounterFont,
                               tablet ? kCounterFontTablet : kCounterFontPhone);
  if (!badgeCounterLabel_) return;
  const engine::Size marker = badgeCounter_->contentSize();
  badgeCounterLabel_->setPosition(marker.width * kCounterTextAt.x, marker.height * kCounterTextAt.y);
  badgeCounter_->addChild(badgeCounterLabel_);
}

void MainScreen::buildSettingsButton() {
  settingsButton_ = bigButton(kSettingsIcon, &MainScreen::settingsScreen);
  if (!settingsButton_) return;
  settingsButton_->setPosition(edgeButtonX(true), ws().height * kButtonsY);
  addChild(settingsButton_, kWidgetZOrder);
}

void MainScreen::buildFollowLabel() {
  followLabel_ = LocalizedLabel::labelWithString(localized(kFollowKey), kRanksFont);
  if (!followLabel_) return;
  if (followLabel_->ttfOnly()) {
    followLabel_->setScale(kCharacterCaptionScale);
    followLabel_->setColor(kCaptionGold);
  } else {
    followLabel_->setScale(kFollowScale);
  }
  followLabel_->setPosition(ws().width * 0.5f, ws().height * kFollowY);
  addChild(followLabel_);
}

void MainScreen::buildSocialButtons() {
  // The cast gives null both when there is no target and when the target does not implement these
  // actions, so one test below covers the two cases.
  auto* social = dynamic_cast<SocialCreditsActions*>(socialCreditsTarget().get());
  auto make = [&](const char* icon, void (SocialCreditsActions::*action)(), float x) {
    engine::Ptr<MultiLayerButton> button = engine::create<MultiLayerButton>();
    if (!button) return button;
    // Without the sharing object the button is there but sends nothing.
    if (social) button->setTarget(social, action);
    button->setShineTaped(false);
    button->addLayer(engine::Sprite::createWithFile(icon), true);
    button->setPosition(ws().width * x, ws().height * kSocialY);
    addChild(button, kWidgetZOrder);
    return button;
  };
  facebookButton_ = make(kFacebookIcon, &SocialCreditsActions::joinAction, kFacebookX);
  twitterButton_ = make(kTwitterIcon, &SocialCreditsActions::followAction, kTwitterX);
}

// ---- frames ---------------------------------------------------------------------------------

std::vector<engine::Ptr<engine::SpriteFrame>> MainScreen::collectFrames(const std::string& format) {
  std::vector<engine::Ptr<engine::SpriteFrame>> frames;
  const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  // Frame numbers start at 1 and the run ends at the first name the cache lacks. If frames 1 to 3
  // and 5 are loaded, three come back, and frame n stands at index n - 1. The sheet must be loaded
  // first, otherwise the result is empty.
  for (int64_t i = 1;; ++i) {
    const std::string name = TextFormat::frameName(format, i);
    if (name.empty()) break;
    engine::Ptr<engine::SpriteFrame> frame = cache.spriteFrameByName(name);
    if (!frame) break;
    frames.push_back(std::move(frame));
  }
  return frames;
}

std::vector<engine::Ptr<engine::SpriteFrame>> MainScreen::framesInRange(
    const std::vector<engine::Ptr<engine::SpriteFrame>>& frames, FrameRange range) {
  // Both ends of the range are indexes from 0 and both are included. With 10 frames, {6, 12} is
  // cut to 6..9 and gives four frames, while {12, 15} starts behind the last index and gives none.
  // An empty list makes `last` -1 and also gives none.
  const int count = static_cast<int>(frames.size());
  const int first = std::max(range.first, 0);
  const int last = std::min(range.last, count - 1);
  if (first > last) return {};
  return {frames.begin() + first, frames.begin() + last + 1};
}

// ---- actions --------------------------------------------------------------------------------

bool MainScreen::beginLeaving() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

// Covers the menu with the wait screen now and calls `load` only after the delay, so the cover can
// be drawn before the next scene is built on the main thread. The callback holds the screen
// weakly, so a screen released during the delay is not called.
void MainScreen::leaveThroughWaitScreen(void (MainScreen::*load)()) {
  if (!beginLeaving()) return;
  if (engine::Ptr<WaitLevelScreen> wait = engine::create<WaitLevelScreen>()) addChild(wait, kWaitScreenZOrder);
  engine::Weak<MainScreen> weakSelf(this);
  engine::RunLoop::main().performAfterDelayWeak(kSceneChangeDelay, engine::Weak<engine::Ref>(this), [weakSelf, load] {
    // A screen that has left the stage in the meantime (a notification's level select
    // replaced it) no longer decides what comes next.
    engine::Ptr<MainScreen> self = weakSelf.lock();
    if (self && self->isRunning()) (self.get()->*load)();
  });
}

void MainScreen::selectLevelScreen() { leaveThroughWaitScreen(&MainScreen::loadSelectLevelScreen); }

void MainScreen::loadSelectLevelScreen() {
  // The selected level is read when the delay is over, not at the tap, so a change made in between
  // counts.
  engine::Ptr<engine::Scene> scene = selectLevelScene(StorageInterface::selectedLevelNumber());
  if (scene) engine::Director::instance().replaceScene(scene, kFadeDuration);
}

void MainScreen::achievementsScreen() { leaveThroughWaitScreen(&MainScreen::loadAchievementsScreen); }

void MainScreen::loadAchievementsScreen() {
  engine::Ptr<engine::Scene> scene = achievementsScene();
  if (scene) engine::Director::instance().replaceScene(scene, kFadeDuration);
}

// Replaces the scene at once, without the wait screen, but passes the same gate as the other two
// ways out.
void MainScreen::settingsScreen() {
  if (!beginLeaving()) return;
  engine::Ptr<engine::Scene> scene = settingsScene();
  if (scene) engine::Director::instance().replaceScene(scene, kFadeDuration);
}

void MainScreen::actionRibbit() {
  // The first-rank animation calls this on each round, so the croak is held back while a movie
  // plays.
  if (movieIsPlayed()) return;
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playEffect(kRibbitSound);
}

void MainScreen::runPromoBanner() {
  ++promoBannerRequests_;
  getPromoBannerWithPlacement(kPromoPlacement);
}

void MainScreen::badgeTest() {
  const engine::plist::Array badges = StorageInterface::badges();
  // Goes through every stored badge without asking whether it was earned: first its own id goes to
  // the storage, then its Game Center id to the manager.
  for (const BadgeEntry& badge : badges) {
    StorageInterface::availabledBadgeWithID(StorageInterface::badgeIDWithBadge(badge));
    GameCenterManager::ifAvailableSubmitAchievement(StorageInterface::badgeGCIDWithBadge(badge));
  }
}

void MainScreen::winterThemeCheck() {
  // Flips the stored setting and derives the rest from the new value, so the two icons and the
  // snow agree with what was saved. The icons are optional and skipped when null.
  const bool on = !StorageInterface::winterTheme();
  StorageInterface::setWinterTheme(on);
  if (activeWinterThemeIcon_) activeWinterThemeIcon_->setVisible(on);
  if (unactiveWinterThemeIcon_) unactiveWinterThemeIcon_->setVisible(!on);
  setSnowEnable(on);
  if (on) {
    letItSnow();
  } else {
    stopSnowing();
  }
  // Comes last because the return skips just the music: with music off, the theme, icons and snow
  // have already changed.
  if (!StorageInterface::musicStatus()) return;
  if (engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine()) audio->playBackgroundMusic(kMenuMusic, true);
}

}  // namespace bsk
