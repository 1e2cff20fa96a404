/*
 * Runs the results screen of a finished level, from the score count-up to the way out.
 * initWithLevelTag() reads the result, builds the scene, stores the new records and schedules
 * update(). When the count lands, update() starts the stars, and the last star starts the badges,
 * the rank bar and either the new-rank pop-up or the walking frog. The old best score, rank and
 * number of unlocked levels must be read before the records are stored, because later steps show
 * them or compare with them. Delayed steps hold the screen weakly, so they do nothing once it is
 * gone.
 */
#include "game/results/ScoreScreen.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/actions/Animate.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/core/TextFields.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/level/LevelLayer.h"
#include "game/level/LevelRegistry.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/GameCenterManager.h"
#include "game/storage/ResourceManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/LanguageManager.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"
#include "game/ui/MultiLayerItem.h"
#include "game/ui/WaitLevelScreen.h"

namespace bsk {

namespace {

using engine::BlendFunc;
using engine::Ptr;
using engine::Vec2;
namespace blend = engine::blend;

constexpr BlendFunc kMultiply{blend::kDstColor, blend::kOneMinusSrcAlpha};
// Source times (1 - backdrop), plus the backdrop: 0.5 over 0.5 gives 0.75, and the sum does not
// pass 1.
constexpr BlendFunc kScreen{blend::kOneMinusDstColor, blend::kOne};
// Adds the source's light to an opaque backdrop. The star shines, the badge and corner flashes and
// the pop-up's gradient use it.
constexpr BlendFunc kFlash{blend::kSrcAlpha, blend::kDstAlpha};

// Loaded for each new screen, since loadLevelSelect() empties the whole frame cache on the way
// out.
constexpr const char* kSheets[] = {"universal_button_big.plist", "score_screen.plist", "exp_bar.plist",
                                   "star_glow.plist",            "new_rank.plist",     "alerts2.plist"};
constexpr const char* kBadgeSheets[] = {"achiev_not_done.plist", "achiev_tip.plist"};

constexpr const char* kFont = "dragu.fnt";
constexpr const char* kRanksFont = "dragu_ranks.fnt";
constexpr const char* kScoreFont = "dragu_score_120.fnt";
// The number is padded to four digits, so frame 1 is "star_animation_010001.png"; the 01 before it
// is a fixed part of the name.
constexpr const char* kStarFrames = "star_animation_01%.4i.png";
constexpr const char* kShineFrames = "sg01%.4i.png";
constexpr const char* kFlashFrames = "time%.4i.png";
constexpr const char* kFlashSheet = "time.plist";
constexpr const char* kNotDoneFrame = "achiev_not_done.png";
constexpr const char* kToolTipFrame = "achiev_tip.png";
constexpr const char* kRankCaptionFormat = "%@ %i: %@";
constexpr const char* kCountLeftFormat = "%i %@";
constexpr const char* kNumberFormat = "%i";
// Padded to two digits: level tag 9 looks up "ScoreLabel09".
constexpr const char* kScoreUnitKey = "ScoreLabel%.2i";
constexpr const char* kLevelItemType = "level";

// The layers both screen buttons carry, bottom first; the icon comes last.
constexpr const char* kLevelsIcon = "levels.png";
constexpr const char* kReplayIcon = "replay.png";

struct HolderLayer {
  const char* frame;
  BlendFunc blend;
};
// buildStars() adds the layers in this order. It matters, because multiplying after the screen
// step gives a different picture from multiplying before it.
constexpr HolderLayer kStarHolderLayers[] = {
    {"score_star_holder_01.png", kMultiply},
    {"score_star_holder_02.png", kScreen},
    {"score_star_holder_03.png", kMultiply},
};

// A (tablet, phone) pair of window fractions.
struct ByIdiom {
  float tablet;
  float phone;
  // Asked at run time, so the pairs themselves can stay compile-time constants.
  float pick() const { return engine::Director::instance().device().isTablet() ? tablet : phone; }
};

// Layout, fractions of the window size.
constexpr float kStarColumn = 0.18f;
// Star i stands at 0.18 + 0.06 x i of the width: 0.18, 0.24, 0.30 and so on. Five of them would
// span 0.18 to 0.42, centred on the score's column at 0.30.
constexpr float kStarStep = 0.06f;
constexpr float kStarOffsetX = 0.001f;
constexpr ByIdiom kStarHolderY{0.372f, 0.352f};
constexpr ByIdiom kStarY{0.368f, 0.348f};
constexpr ByIdiom kThresholdBoxY{0.31f, 0.28f};
constexpr ByIdiom kThresholdNumberY{0.313f, 0.283f};
constexpr ByIdiom kScoreCaptionY{0.66f, 0.68f};
constexpr ByIdiom kScoreUnitY{0.47f, 0.45f};
constexpr ByIdiom kBestCaptionY{0.64f, 0.67f};
constexpr ByIdiom kBestBoxY{0.55f, 0.57f};
constexpr ByIdiom kBestNumberY{0.552f, 0.572f};
constexpr ByIdiom kBadgesCaptionY{0.455f, 0.475f};
// The badge tooltip, text and all, is drawn larger on a phone: its lines at 0.4 of the font
// would be 7 pixels high there. It still stands on its slot, reaching mostly to the left.
constexpr ByIdiom kToolTipScale{1.0f, 1.4f};

std::string localized(std::string_view key) { return LanguageManager::sharedManager()->localizedStringWithKey(key); }

bool isCharacters() { return LanguageManager::sharedManager()->currentLanguageIsCharacters(); }

Ptr<AudioFacade> audio() { return AudioFacade::sharedEngine(); }

void addFrames(const char* sheet) { engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet); }

// "name.png" -> "name.plist": the one-frame sheet a badge or rank picture lives in.
std::string sheetForPicture(const std::string& picture) {
  constexpr std::string_view kPng = ".png";
  // The length is tested first because size() - 4 would wrap round for a shorter name and
  // compare() would throw. "frog.png" gives "frog.plist", while a name without the ending just
  // gets ".plist" added.
  if (picture.size() < kPng.size() || picture.compare(picture.size() - kPng.size(), kPng.size(), kPng) != 0) {
    return picture + ".plist";
  }
  return picture.substr(0, picture.size() - kPng.size()) + ".plist";
}

// A sheet frame by name, else the picture file of that name; an empty sprite when neither.
Ptr<engine::Sprite> spriteNamed(const std::string& name) {
  // The cache is asked first, so a loaded sheet frame wins over a file of the same name.
  if (engine::SpriteFrameCache::instance().spriteFrameByName(name)) {
    return engine::Sprite::createWithSpriteFrameName(name);
  }
  return engine::Sprite::createWithFile(name);
}

// format(1), format(2), ... up to the first frame the cache lacks.
std::vector<Ptr<engine::SpriteFrame>> numberedFrames(const char* format) {
  std::vector<Ptr<engine::SpriteFrame>> frames;
  // Counting stops at the first gap: with frames 1 to 12 and 14 loaded, twelve come back. A sheet
  // that is not loaded gives an empty list, which the callers handle.
  for (int i = 1;; ++i) {
    Ptr<engine::SpriteFrame> frame =
        engine::SpriteFrameCache::instance().spriteFrameByName(TextFormat::frameName(format, i));
    if (!frame) break;
    frames.push_back(std::move(frame));
  }
  return frames;
}

// The frames played once over `duration` seconds, keeping the last one.
Ptr<engine::Animate> animateOver(const std::vector<Ptr<engine::SpriteFrame>>& frames, float duration) {
  // This check also keeps the division below away from zero. With 30 frames over 1.5 s each one
  // stays for 0.05 s.
  if (frames.empty()) return nullptr;
  std::vector<Ptr<engine::DisplayFrame>> shown(frames.begin(), frames.end());
  // The count is taken from `frames`, because `shown` is moved away in the same call.
  return engine::Animate::create(
      engine::Animation::create(std::move(shown), duration / static_cast<float>(frames.size())), false);
}

// A sequence of the steps that exist (an animation without frames is left out).
Ptr<engine::Sequence> sequenceOf(std::vector<Ptr<engine::FiniteTimeAction>> steps) {
  std::erase(steps, nullptr);
  return engine::Sequence::create(std::move(steps));
}

Ptr<LocalizedLabel> labelWithKey(std::string_view key, const char* font) {
  return LocalizedLabel::labelWithString(localized(key), font);
}

}  // namespace

// ---- Hooks ------------------------------------------------------------------------------------

namespace {
// A static inside the function exists from its first use, so the setter works however early in
// start-up it is called. Until then the factory is empty, which loadLevelSelect() and playAgain()
// test for.
ScoreScreen::SceneFactory& selectLevelSceneFactory() {
  static ScoreScreen::SceneFactory factory;
  return factory;
}
ScoreScreen::LevelFactory& levelFactory() {
  static ScoreScreen::LevelFactory factory;
  return factory;
}
}  // namespace

void ScoreScreen::setSelectLevelSceneFactory(SceneFactory factory) { selectLevelSceneFactory() = std::move(factory); }
void ScoreScreen::setLevelFactory(LevelFactory factory) { levelFactory() = std::move(factory); }

void ScoreScreen::installAsResultsScreen() {
  // The lambda captures nothing, so it can stay installed after any single screen is gone. It
  // hands over a null node when the screen's init fails.
  LevelLayer::setScoreScreenFactory([](int levelTag, const engine::plist::Dictionary& result) {
    return engine::Ptr<engine::Node>(scoreScreenWithLevelTag(levelTag, result));
  });
}

// ---- Creation and teardown ---------------------------------------------------------------------

engine::Ptr<ScoreScreen> ScoreScreen::scoreScreenWithLevelTag(int levelTag, const engine::plist::Dictionary& result) {
  engine::Ptr<ScoreScreen> screen = engine::make<ScoreScreen>();
  if (!screen->initWithLevelTag(levelTag, result)) return nullptr;
  return screen;
}

ScoreScreen::~ScoreScreen() {
  Ptr<AudioFacade> sound = audio();
  for (const char* effect : {kNewRankSound, kStarGainSound, kCounterSound, kCounterLastSound}) {
    sound->unloadEffect(effect);
  }
  // The clap sound is named after the number of stars, so there is one to unload only if a star
  // was earned. This mirrors the preload at the end of initWithLevelTag().
  if (!gettingStars_.empty()) sound->unloadEffect(TextFormat::frameName(kClapsSound, gettingStars_.size()));
  // Only while this screen is still the registered one: the next screen may have taken over.
  if (Ptr<SocialCreditsActions> sharing = socialCredits()) sharing->clearSocialDelegate(this);
}

// A plain init() takes the same path with tag 0 and an empty result, so the sprites that the touch
// and pop-up handlers use are built in that case too.
bool ScoreScreen::init() { return initWithLevelTag(0, {}); }

bool ScoreScreen::initWithLevelTag(int levelTag, const engine::plist::Dictionary& result) {
  if (!InterfaceLayer::init()) return false;
  setTouchEnabled(true);
  levelTag_ = levelTag;
  setLevelUIScene(true);

  const std::vector<std::string> unlockedIds = LevelResultDictionary::unlockedBadgesID(result);
  preloadEffects();
  newScore_ = LevelResultDictionary::score(result);
  counterPlayDescriptor_ = 0;
  scoreAnimateCounter_ = 0;
  scoreAnimateCounterInt_ = 0;

  // Comes before the builders, which make their sprites from frame names in these sheets.
  loadSheets();
  buildWalkingFrog();
  // Read before this play's stars are stored. showWalkingFrog() compares the later count with it:
  // 4 now and 5 afterwards sends the frog across.
  prevUnlockedLevelsCount_ = StorageInterface::unlockedLevelsCount();
  buildNewRankBox();
  // Must run before buildStars(), which uses the frames gathered here and fills the two lists
  // emptied here.
  collectStarFrames();
  buildBackgroundAndBands();
  buildButtons();
  buildScoreCaptions();
  buildStars();
  // Must come before storeBestScoreAndStars(), or the box would show the new record instead of the
  // one to beat.
  buildBestScore();
  buildBadgeSlots(unlockedIds);
  buildToolTipAndRank();

  // Runs after the rank label and bar are built, so they start at the rank held before the play.
  // It also needs the bar to exist, because addRankExperience() may hide it.
  storeBestScoreAndStars();
  updateStarCounter();
  scheduleUpdate();
  // Needs the stored stars, since the total it compares must include this play.
  queueUnlocks();
  if (!gettingStars_.empty()) audio()->preloadEffect(TextFormat::frameName(kClapsSound, gettingStars_.size()));

  if (Ptr<SocialCreditsActions> sharing = socialCredits()) sharing->setSocialDelegate(this);
  waitingLayer_ = nullptr;
  return true;
}

std::string ScoreScreen::levelName() const { return bsk::levelName(levelTag_); }

engine::Ptr<SocialCreditsActions> ScoreScreen::socialCredits() const {
  // The cast gives null both for no target and for a target of another kind, so callers have one
  // case to check.
  return engine::Ptr<SocialCreditsActions>(dynamic_cast<SocialCreditsActions*>(socialCreditsTarget().get()));
}

void ScoreScreen::preloadEffects() {
  Ptr<AudioFacade> sound = audio();
  for (const char* effect : {kStarGainSound, kCounterSound, kCounterLastSound, kNewRankSound}) {
    sound->preloadEffect(effect);
  }
}

void ScoreScreen::loadSheets() {
  for (const char* sheet : kSheets) addFrames(sheet);
}

// ---- Building --------------------------------------------------------------------------------------

void ScoreScreen::buildWalkingFrog() {
  // Two nodes share the movement: the outer one carries the walk and the sprite inside it bobs and
  // sways. On a single node the two position actions would overwrite each other.
  newLevelUnlockedNode_ = engine::create<engine::Node>();
  newLevelUnlockedSprite_ = engine::Sprite::createWithSpriteFrameName("score.png");
  newLevelUnlockedSprite_->setFlipX(true);
  // With the anchor on the left edge, a node at x = -width hides the whole picture on the left,
  // and one at the window's width has cleared it on the right.
  newLevelUnlockedSprite_->setAnchorPoint({0, 0.1f});
  newLevelUnlockedSprite_->setPosition(0, 0);

  const engine::Size picture = newLevelUnlockedSprite_->contentSize();
  const std::string text = localized("new stage unlocked");
  const std::vector<std::string_view> lines = engine::splitLines(text);
  for (size_t line = 0; line < lines.size(); ++line) {
    Ptr<LocalizedLabel> label = LocalizedLabel::labelWithString(std::string(lines[line]), kFont);
    // The first line sits at 0.85 of the picture's height and each further one 0.12 lower: 0.85,
    // 0.73, 0.61.
    label->setPosition(picture.width * 0.6f,
                       picture.height - picture.height * 0.12f * static_cast<float>(line) - picture.height * 0.15f);
    label->setRotation(4.5f);
    label->setScale(0.49f);
    newLevelUnlockedSprite_->addChild(label);
  }
  newLevelUnlockedNode_->addChild(newLevelUnlockedSprite_);
  // Waits just off the left edge until a level is unlocked.
  newLevelUnlockedNode_->setPosition(-picture.width, 0);
  addChild(newLevelUnlockedNode_, kWalkingFrogZOrder);
}

void ScoreScreen::buildNewRankBox() {
  newRankSprite_ = NewRankSprite::spriteWithSpriteFrameName("new_rank_box_2.png");
  // Visibility doubles as the open state: touchBegan() takes a visible box as an open pop-up. The
  // box has no parent yet; selectorNewRank() puts it into the pop-up layer.
  newRankSprite_->setVisible(false);
  const engine::Size box = newRankSprite_->contentSize();

  Ptr<LocalizedLabel> share = labelWithKey("share", kRanksFont);
  share->setScale(isCharacters() ? 0.8f : 0.9f);
  share->setPosition(box.width * 0.5f, box.height * 0.29f);
  newRankSprite_->addChild(share);

  auto addButton = [&](Ptr<MultiLayerButton> button, const char* icon, Vec2 at) {
    if (!button) return;
    button->addLayer(spriteNamed(icon));
    // `at` is in fractions of the box, so the button keeps its place wherever the box is put
    // later.
    button->setPosition(box.width * at.x, box.height * at.y);
    newRankSprite_->addChild(button);
  };
  addButton(MultiLayerButton::multiLayerButtonWithTarget(this, &ScoreScreen::selectorCloseNewRank), "cross.png",
            {0.83f, 0.86f});
  Ptr<SocialCreditsActions> sharing = socialCredits();
  addButton(MultiLayerButton::multiLayerButtonWithTarget(sharing.get(), &SocialCreditsActions::newRankFacebook),
            "facebook_icon.png", {0.55f, 0.2f});
  addButton(MultiLayerButton::multiLayerButtonWithTarget(this, &ScoreScreen::selectorShareNewRank),
            "twitter_icon.png", {0.45f, 0.2f});
}

void ScoreScreen::collectStarFrames() {
  // buildStars() adds to both lists together, so index i names a star and its own shine;
  // startStars() relies on this.
  gettingStars_.clear();
  starShines_.clear();
  starFrames_ = numberedFrames(kStarFrames);
  starShineFrames_ = numberedFrames(kShineFrames);
}

void ScoreScreen::buildBackgroundAndBands() {
  const engine::Size w = ws();
  // A background already set on the layer goes first, so that only the green one is drawn.
  if (const Ptr<engine::Sprite>& inherited = bgSprite()) inherited->removeFromParent();
  Ptr<engine::Sprite> background =
      engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h("green_background.png"));
  background->setPosition(w.width / 2, w.height / 2);
  addChild(background);
  setBgSprite(background);

  auto band = [&](bool top) {
    Ptr<engine::Sprite> line = engine::Sprite::createWithFile("top_and_bottom_line.png");
    line->setBlendFunc(kMultiply);
    // One picture serves both bands: it is turned over for the top, and the anchor puts its outer
    // edge on the window's edge.
    line->setFlipY(top);
    line->setAnchorPoint({0.5f, top ? 1.0f : 0.0f});
    line->setPosition(w.width * 0.5f, top ? w.height : 0);
    // A 480 point picture in a 568 point window is scaled by 568 / 480, about 1.18. One of 1024
    // points keeps scale 1, because min() caps the divisor at the window's width. A width of 0 is
    // left alone to avoid dividing by it.
    const float pictureWidth = line->contentSize().width;
    // A picture narrower than the window is stretched across it.
    if (pictureWidth > 0) line->setScaleX(w.width / std::min(pictureWidth, w.width));
    addChild(line);
    return line;
  };
  Ptr<engine::Sprite> top = band(true);
  Ptr<LocalizedLabel> title = labelWithKey("level complete", kFont);
  // Placed in the band's own space as its child, so the title also takes on the band's horizontal
  // stretch.
  title->setPosition(top->contentSize().width / 2, top->contentSize().height / 2);
  top->addChild(title);
  band(false);

  if (const Ptr<MultiLayerButton>& back = backMainSreenButton()) back->removeFromParent();
  setBackMainSreenButton(nullptr);
}

void ScoreScreen::buildButtons() {
  const engine::Size w = ws();
  // At a width of exactly 568 points the buttons sit nearer the edges: 0.08 x 568 is about 45
  // points from the left, close to the 48 that 0.1 gives on a 480 point window.
  const bool tall = w.width == 568;
  auto makeButton = [&](void (ScoreScreen::*action)(), const char* icon, float x) {
    Ptr<MultiLayerButton> button = MultiLayerButton::multiLayerButtonWithTarget(this, action);
    addRoundButtonLayers(*button, icon);
    button->setPosition(w.width * x, w.height * 0.1f);
    return button;
  };
  selectLevelSreenButton_ = makeButton(&ScoreScreen::selectLevelScreen, kLevelsIcon, tall ? 0.08f : 0.1f);
  selectLevelSreenButton_->setTag(kSelectLevelButtonTag);
  addChild(selectLevelSreenButton_);
  playAgainButton_ = makeButton(&ScoreScreen::playAgain, kReplayIcon, tall ? 0.92f : 0.9f);
  addChild(playAgainButton_);
}

void ScoreScreen::buildScoreCaptions() {
  const engine::Size w = ws();
  Ptr<LocalizedLabel> caption = labelWithKey("score", kFont);
  caption->setPosition(w.width * 0.3f, w.height * kScoreCaptionY.pick());
  addChild(caption);

  Ptr<LocalizedLabel> unit = labelWithKey(TextFormat::frameName(kScoreUnitKey, levelTag_), kFont);
  unit->setScale(0.5f);
  unit->setPosition(w.width * 0.3f, w.height * kScoreUnitY.pick());
  addChild(unit);

  // Starts at "0" and is rewritten by update() as the count rises, so a score of 0 needs no
  // change.
  labelScoreMark_ = engine::LabelBMFont::create("0", kScoreFont);
  labelScoreMark_->setPosition(w.width * 0.3f, w.height * 0.55f);
  addChild(labelScoreMark_);
}

void ScoreScreen::buildStars() {
  const engine::Size w = ws();
  const std::vector<int> thresholds = StorageInterface::possibleStarsWithLevelName(levelName());
  // Every threshold is compared on its own: the play earns one star per threshold it
  // reaches. (The analytics report counts differently, from the first threshold on.)
  for (size_t i = 0; i < thresholds.size(); ++i) {
    const float x = w.width * (kStarColumn + kStarStep * static_cast<float>(i));
    Ptr<MultiLayerItem> holder = engine::create<MultiLayerItem>();
    for (const HolderLayer& layer : kStarHolderLayers) holder->addLayer(spriteNamed(layer.frame), layer.blend);
    holder->setPosition(x, w.height * kStarHolderY.pick());
    addChild(holder);

    // Reaching a threshold exactly is enough. With 10, 20 and 30 a score of 25 earns the first two
    // stars, with tags 1 and 2.
    if (newScore_ >= thresholds[i]) {
      const Vec2 at{x + w.width * kStarOffsetX, w.height * kStarY.pick()};
      // The last frame is what the star keeps after its animation. It stays hidden until
      // showStar(), which comes just before the animation starts.
      Ptr<engine::Sprite> star = starFrames_.empty() ? engine::create<engine::Sprite>()
                                                     : engine::Sprite::createWithSpriteFrame(starFrames_.back());
      star->setVisible(false);
      star->setPosition(at);
      star->setTag(static_cast<int>(i) + 1);
      // Levels 10 and 11 keep the star, and the shine over it, above the holders and boxes added
      // at the default level, whatever the order of adding.
      addChild(star, 10);
      Ptr<engine::Sprite> shine = starShineFrames_.empty()
                                      ? engine::create<engine::Sprite>()
                                      : engine::Sprite::createWithSpriteFrame(starShineFrames_.front());
      shine->setVisible(false);
      shine->setBlendFunc(kFlash);
      shine->setPosition(at);
      addChild(shine, 11);
      gettingStars_.push_back(star);
      starShines_.push_back(shine);
    }

    Ptr<engine::Sprite> box = engine::Sprite::createWithSpriteFrameName("small_box.png");
    box->setPosition(x, w.height * kThresholdBoxY.pick());
    addChild(box);
    Ptr<engine::LabelBMFont> number =
        engine::LabelBMFont::create(TextFormat::format(kNumberFormat, thresholds[i]), kFont);
    number->setScale(0.4f);
    number->setPosition(x, w.height * kThresholdNumberY.pick());
    addChild(number);
  }
}

void ScoreScreen::buildBestScore() {
  const engine::Size w = ws();
  Ptr<LocalizedLabel> caption = labelWithKey("best score", kFont);
  caption->setScale(0.7f);
  caption->setPosition(w.width * 0.75f, w.height * kBestCaptionY.pick());
  addChild(caption);

  Ptr<engine::Sprite> box = engine::Sprite::createWithSpriteFrameName("big_box.png");
  box->setPosition(w.width * 0.75f, w.height * kBestBoxY.pick());
  addChild(box);
  // The best score before this play.
  Ptr<engine::LabelBMFont> number = engine::LabelBMFont::create(
      TextFormat::format(kNumberFormat, StorageInterface::bestScoreWithLevel(levelName())), kFont);
  number->setPosition(w.width * 0.75f, w.height * kBestNumberY.pick());
  addChild(number);

  Ptr<LocalizedLabel> badges = labelWithKey("badges", kFont);
  badges->setScale(0.7f);
  badges->setPosition(w.width * 0.75f, w.height * kBadgesCaptionY.pick());
  addChild(badges);
}

void ScoreScreen::buildBadgeSlots(const std::vector<std::string>& unlockedIds) {
  const engine::Size w = ws();
  badgeProperties_ = StorageInterface::allBadgesWithLevelName(levelName());
  badgeSprites_.clear();
  unlockedNowBadgeIndexes_.clear();
  for (const char* sheet : kBadgeSheets) addFrames(sheet);

  for (size_t i = 0; i < badgeProperties_.size(); ++i) {
    const std::string badgeId = StorageInterface::badgeIDWithBadgeProperties(badgeProperties_[i]);
    const BadgeEntry badge = StorageInterface::badgeWithID(badgeId);
    const std::string entryId = StorageInterface::badgeIDWithBadge(badge);
    const std::string picture = StorageInterface::badgeFileNameWithBadge(badge);
    const bool earned = StorageInterface::badgeIsAvailableWithID(entryId);
    // Being in the result's list is not enough: the storage must hold the badge as earned too.
    const bool earnedNow =
        earned && std::find(unlockedIds.begin(), unlockedIds.end(), entryId) != unlockedIds.end();

    Ptr<engine::Sprite> slot;
    if (earnedNow) {
      // A badge won in this play first shows the "not done" picture, so that unlockedBadgesNow()
      // has something to reveal. Its index is kept for that.
      slot = engine::Sprite::createWithSpriteFrameName(kNotDoneFrame);
      unlockedNowBadgeIndexes_.push_back(static_cast<int>(i));
    } else if (earned) {
      // Only badges earned earlier need their picture now; showBadge() loads the sheet of a new
      // one when its turn comes.
      addFrames(sheetForPicture(picture).c_str());
      slot = engine::Sprite::createWithSpriteFrameName(picture);
    } else {
      slot = engine::Sprite::createWithSpriteFrameName(kNotDoneFrame);
    }
    // The tag is the index into badgeProperties_, which touchEnded() uses to find the text for the
    // tapped slot.
    slot->setTag(static_cast<int>(i));
    slot->setScale(0.65f);
    // Slots run to the right in steps of a tenth of the width: 0.6, 0.7, 0.8.
    slot->setPosition(w.width * (0.6f + 0.1f * static_cast<float>(i)), w.height * 0.36f);
    addChild(slot);
    badgeSprites_.push_back(slot);
  }
}

std::string ScoreScreen::rankCaption(int rankIndex) const {
  // Rank numbers count from 0 in storage and from 1 on screen, so index 2 is shown as rank 3,
  // followed by its name.
  return TextFormat::format(kRankCaptionFormat, localized("rank"), rankIndex + 1,
                            localized(StorageInterface::rankNameWithNumber(rankIndex)));
}

void ScoreScreen::buildToolTipAndRank() {
  const engine::Size w = ws();
  toolTipBadgeSprite_ = engine::Sprite::createWithSpriteFrameName(kToolTipFrame);
  toolTipBadgeSprite_->setVisible(false);
  toolTipBadgeSprite_->setScale(kToolTipScale.pick());
  addChild(toolTipBadgeSprite_, kToolTipZOrder);

  labelRank_ = LocalizedLabel::labelWithString(rankCaption(StorageInterface::currentRankNumber()), kRanksFont);
  if (isCharacters()) {
    labelRank_->setScale(0.65f);
    labelRank_->setColor({255, 230, 0});
  }
  labelRank_->setPosition(w.width * 0.5f, w.height * 0.17f);
  addChild(labelRank_);

  progressBar_ = engine::create<ProgressBar>();
  progressBar_->setPosition(w.width * 0.5f, w.height * 0.07f);
  // Set without animation to the progress before this play, so that showStar() can move it on from
  // there.
  progressBar_->setProgress(StorageInterface::currentRankProgerss(), false);
  addChild(progressBar_);
}

// ---- Storing ---------------------------------------------------------------------------------------

void ScoreScreen::storeBestScoreAndStars() {
  const std::string name = levelName();
  int best = StorageInterface::bestScoreWithLevel(name);
  // A weaker play does not lower the record: 3 stars stored and 2 earned now stays 3.
  const int stars = std::max(StorageInterface::starsWithLevel(name), static_cast<int>(gettingStars_.size()));
  // Only a strictly higher score is submitted; equalling the record sends nothing.
  if (newScore_ > best) {
    GameCenterManager::ifAvailableSubmiteScore(static_cast<int64_t>(newScore_),
                                               StorageInterface::levelGCIDWithLevelName(name));
    best = newScore_;
  }
  // Must be read before addRankExperience() raises the points. showStar() compares it with the
  // rank afterwards to tell whether a new one was reached.
  rankNumber_ = StorageInterface::currentRankNumber();
  addRankExperience();
  // Written even without a new best score, because the star count may still have improved;
  // otherwise the stored values go back unchanged.
  StorageInterface::setForLevelName(name, best, stars);
}

void ScoreScreen::addRankExperience() {
  const engine::Size w = ws();
  // At the top rank no points are added and the bar gives way to a label. showStar() reads the
  // hidden bar as the sign to skip its rank steps. Below the top, the stars of a repeated play
  // earn points again.
  if (StorageInterface::currentRankIsMax()) {
    Ptr<LocalizedLabel> maxRank = labelWithKey("max rank", kFont);
    if (maxRank->ttfOnly()) {
      maxRank->setScale(0.45f);
      maxRank->setColor({255, 223, 0});
    }
    maxRank->setPosition(w.width * 0.5f, w.height * 0.09f);
    addChild(maxRank);
    progressBar_->setVisible(false);
    return;
  }
  // The weight of the rank held before the play, times this play's stars (not the record).
  StorageInterface::setRankStatus(StorageInterface::rankStatus() + StorageInterface::currentRankStarWeight() *
                                                                       static_cast<float>(gettingStars_.size()));
}

void ScoreScreen::updateStarCounter() {
  if (const Ptr<engine::LabelBMFont>& label = starsCountLabel()) {
    label->setString(TextFormat::format(kStarsFormat, StorageInterface::totalStarsCount(),
                                        StorageInterface::possibleStarsCount()));
  }
}

void ScoreScreen::queueUnlocks() {
  const int total = StorageInterface::totalStarsCount();
  for (const LevelsSequenceItem& item : StorageInterface::levelsSequence()) {
    // The total may equal the need: with 12 stars an item that asks for 12 is taken and one that
    // asks for 13 is passed over.
    if (total < StorageInterface::unlockStarsCountWithLevelsSequenceItem(item)) continue;
    if (StorageInterface::typeWithLevelsSequenceItem(item) != kLevelItemType) continue;
    const int tag = StorageInterface::tagWithLevelsSequenceItem(item);
    // A level whose status already reads true is left alone, so a later results screen does not
    // set it back to false.
    if (!StorageInterface::turnLevelStatusWithTag(tag)) StorageInterface::setTurnLevelTag(tag, false);
  }
}

// ---- Count-up and stars ------------------------------------------------------------------------------

void ScoreScreen::update(float /*dt*/) {
  // Tested before the step is added, so the ending comes one frame after the count arrives. The
  // label already shows the full score by then. A score of 0 ends on the first call.
  if (static_cast<int>(scoreAnimateCounter_) >= newScore_) {
    audio()->playEffect(kCounterLastSound);
    // The scale is read before the pop so that the second half can return to it.
    const float scale = labelScoreMark_->scale();
    labelScoreMark_->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.4f), engine::ScaleTo::create(0.1f, scale)));
    scoreAnimateCounter_ = static_cast<float>(newScore_);
    // Makes the ending happen once. Left scheduled, it would play the sound and start the stars
    // again on the next frame.
    unscheduleUpdate();
    // Without a star showStar() is not called, so the badges are started from here.
    if (gettingStars_.empty()) {
      unlockedBadgesNow();
    } else {
      startStars();
    }
    return;
  }
  // A step is the score divided by kCountUpFrames, so high and low scores take about the same
  // number of frames. The elapsed time is not used.
  scoreAnimateCounter_ =
      static_cast<float>(static_cast<double>(scoreAnimateCounter_) + static_cast<double>(newScore_) / kCountUpFrames);
  const int shown = static_cast<int>(scoreAnimateCounter_);
  // The label and the tick change only when the whole number rises, so a score of 5 ticks at most
  // five times, however many frames the count takes.
  if (shown > scoreAnimateCounterInt_) {
    // The previous tick is cut off before the next one, so they do not pile up at a fast count; 0
    // stands for none played yet.
    if (counterPlayDescriptor_ != 0) audio()->stopEffect(counterPlayDescriptor_);
    counterPlayDescriptor_ = audio()->playEffect(kCounterSound);
    // Capped because the last step can overshoot the score.
    scoreAnimateCounterInt_ = std::min(shown, newScore_);
    labelScoreMark_->setString(TextFormat::format(kNumberFormat, scoreAnimateCounterInt_));
  }
}

void ScoreScreen::startStars() {
  const engine::Weak<ScoreScreen> self(this);
  for (size_t i = 0; i < gettingStars_.size(); ++i) {
    // Star i waits i + 1 intervals and its animation lasts one interval, so each ends as the next
    // begins. The shine runs on the same times.
    const float delay = static_cast<float>(i + 1) * kStarInterval;
    gettingStars_[i]->runAction(sequenceOf({engine::DelayTime::create(delay), engine::CallFuncN::create([self](engine::Node* star) {
                                              if (Ptr<ScoreScreen> screen = self.lock()) screen->showStar(star);
                                            }),
                                            animateOver(starFrames_, kStarInterval)}));
    starShines_[i]->runAction(sequenceOf({engine::DelayTime::create(delay), engine::CallFuncN::create([self](engine::Node* shine) {
                                            if (Ptr<ScoreScreen> screen = self.lock()) screen->showShine(shine);
                                          }),
                                          animateOver(starShineFrames_, kStarInterval)}));
  }
}

void ScoreScreen::showStar(engine::Node* star) {
  audio()->playEffect(kStarGainSound);
  if (!star) return;
  star->setVisible(true);
  // Only the last earned star goes on. Its tag is the star count when the thresholds
  // ascend; with a list out of order (a later threshold reached, an earlier one not) no
  // tag would match and the badges, the bar and the frog would never come.
  if (gettingStars_.empty() || star != gettingStars_.back().get()) return;
  const int count = static_cast<int>(gettingStars_.size());

  audio()->playEffect(TextFormat::frameName(kClapsSound, count));
  unlockedBadgesNow();
  const int rankNow = StorageInterface::currentRankNumber();
  // Without a new rank the frog may walk at once. With one it waits until selectorCloseNewRank(),
  // so that it does not cross behind the pop-up.
  if (rankNumber_ >= rankNow) showWalkingFrog();
  // The bar is hidden when the top rank was already held before the play, and then there is no
  // progress to show.
  if (!progressBar_->isVisible()) return;
  // On a new rank the bar fills to the end over the same kNewRankDelay after which the pop-up
  // opens. selectorNewRank() then empties it and fills it to the progress within the new rank.
  if (rankNumber_ < rankNow) {
    const engine::Weak<ScoreScreen> self(this);
    scheduleOnce("ScoreScreen::selectorNewRank", [self](float) {
      if (Ptr<ScoreScreen> screen = self.lock()) screen->selectorNewRank();
    }, kNewRankDelay);
    progressBar_->setProgress(1, true, kNewRankDelay);
    labelRank_->setString(rankCaption(rankNow));
  } else {
    progressBar_->setProgress(StorageInterface::currentRankProgerss(), true);
  }
}

void ScoreScreen::showShine(engine::Node* shine) {
  if (shine) shine->setVisible(true);
}

// ---- Badges -----------------------------------------------------------------------------------------------

void ScoreScreen::unlockedBadgesNow() {
  if (unlockedNowBadgeIndexes_.empty()) return;
  addFrames(kFlashSheet);
  const std::vector<Ptr<engine::SpriteFrame>> frames = numberedFrames(kFlashFrames);
  const engine::Weak<ScoreScreen> self(this);
  // k sets the time and s the slot: if slots 0 and 2 are new, slot 0 is revealed at once and slot
  // 2 one interval later, with no pause for slot 1.
  for (size_t k = 0; k < unlockedNowBadgeIndexes_.size(); ++k) {
    const int s = unlockedNowBadgeIndexes_[k];
    if (s < 0 || static_cast<size_t>(s) >= badgeSprites_.size()) continue;
    const Ptr<engine::Sprite>& slot = badgeSprites_[static_cast<size_t>(s)];
    Ptr<engine::Sprite> flash =
        frames.empty() ? engine::create<engine::Sprite>() : engine::Sprite::createWithSpriteFrame(frames.back());
    flash->setPosition(slot->position());
    flash->setBlendFunc(kFlash);
    // The flash goes two levels above the slot, because showBadge() puts the earned picture
    // between them.
    addChild(flash, slot->zOrder() + 2);
    flash->runAction(sequenceOf({engine::DelayTime::create(static_cast<float>(k) * kBadgeRevealInterval),
                                 engine::CallFunc::create([self, s] {
                                   if (Ptr<ScoreScreen> screen = self.lock()) screen->showBadge(s);
                                 }),
                                 animateOver(frames, kBadgeFlashDuration)}));
  }
}

void ScoreScreen::showBadge(int slotIndex) {
  audio()->playEffect(kNewBadgeSound);
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= badgeSprites_.size()) return;
  const BadgeEntry badge = StorageInterface::badgeWithID(
      StorageInterface::badgeIDWithBadgeProperties(badgeProperties_[static_cast<size_t>(slotIndex)]));
  const std::string picture = StorageInterface::badgeFileNameWithBadge(badge);
  // The picture's sheet has not been loaded by buildBadgeSlots() for a badge won in this play.
  addFrames(sheetForPicture(picture).c_str());
  const Ptr<engine::Sprite>& slot = badgeSprites_[static_cast<size_t>(slotIndex)];
  Ptr<engine::Sprite> shown = engine::Sprite::createWithSpriteFrameName(picture);
  shown->setPosition(slot->position());
  shown->setScale(slot->scale());
  // Laid over the "not done" sprite, which stays where it is. That sprite remains the tap target
  // and keeps the tag the tooltip needs.
  addChild(shown, slot->zOrder() + 1);
}

// ---- Walking frog ---------------------------------------------------------------------------------------

void ScoreScreen::showWalkingFrog() {
  // Both showStar() and selectorCloseNewRank() may ask for the walk; the flag lets it start once.
  // The count must have grown since the screen was built.
  if (frogWalking_ || StorageInterface::unlockedLevelsCount() <= prevUnlockedLevelsCount_) return;
  frogWalking_ = true;
  const Vec2 at = newLevelUnlockedSprite_->position();
  // The sprite swings between 5 points above and 5 below its place, one full swing in 0.4 s, while
  // the sway below turns it between 5 and -5 degrees.
  newLevelUnlockedSprite_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveTo::create(0.2f, {at.x, at.y + 5}), engine::MoveTo::create(0.2f, {at.x, at.y - 5}))));
  newLevelUnlockedSprite_->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::RotateTo::create(0.4f, 5), engine::RotateTo::create(0.4f, -5))));
  // Moves the outer node from just off the left edge to the window's width, where the picture has
  // left on the right.
  newLevelUnlockedNode_->runAction(
      engine::MoveTo::create(kWalkDuration, {ws().width, newLevelUnlockedNode_->position().y}));
}

// ---- Ways out ----------------------------------------------------------------------------------------------

void ScoreScreen::selectLevelScreen() {
  // Shared with playAgain() and selectorNewRank(), so a second tap does nothing and no pop-up
  // opens once the player is on the way out.
  if (leaving_) return;
  leaving_ = true;
  // From here on this screen gets no more touches, so no button can act while the next scene is
  // awaited.
  engine::Director::instance().touchDispatcher().removeAllDelegates();
  Ptr<WaitLevelScreen> wait = engine::create<WaitLevelScreen>();
  if (wait) {
    wait->setStopMusic(true);
    addChild(wait, kWaitScreenZOrder);
  }
  const engine::Weak<ScoreScreen> self(this);
  // Put off rather than called here, so that the wait screen added above can be drawn before the
  // loading starts.
  scheduleOnce("ScoreScreen::loadLevelSelect", [self](float) {
    if (Ptr<ScoreScreen> screen = self.lock()) screen->loadLevelSelect();
  }, kLeaveDelay);
}

void ScoreScreen::loadLevelSelect() {
  AnalyticsHelper::logFinishCurrentLevelWithScore(newScore_, levelName());
  // The caches are emptied before the next scene is built. The other way round would throw out
  // what that scene had just loaded.
  engine::SpriteFrameCache::instance().removeSpriteFrames();
  engine::TextureCache::instance().removeAllTextures();
  const SceneFactory& factory = selectLevelSceneFactory();
  // With no factory installed, or none of its scenes made, there is no change of scene.
  Ptr<engine::Scene> scene = factory ? factory(StorageInterface::selectedLevelNumber()) : nullptr;
  if (scene) engine::Director::instance().replaceScene(scene, kSceneFadeDuration);
}

void ScoreScreen::playAgain() {
  if (leaving_) return;
  const LevelFactory& factory = levelFactory();
  // An installed factory takes the place of the level registry.
  Ptr<engine::Node> level = factory ? factory(levelName()) : Ptr<engine::Node>(LevelRegistry::instance().create(levelName()));
  if (!level) return;
  // Set only once the level exists, so a failed creation leaves both ways out usable.
  leaving_ = true;
  AnalyticsHelper::logPlayAgainCurrentLevelWithScore(newScore_, levelName());
  // Carries over the tag this screen was given, so the replayed level has the same one.
  level->setTag(levelTag_);
  Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  scene->addChild(level);
  engine::Director::instance().replaceScene(scene, kSceneFadeDuration);
}

// ---- New-rank pop-up -------------------------------------------------------------------------------------

void ScoreScreen::selectorNewRank() {
  // The box enters a layer and gets its title, name and picture below, so this must run once per
  // screen; a second run would add them again.
  if (newRankOpened_ || leaving_) return;
  newRankOpened_ = true;
  const engine::Size w = ws();
  audio()->setBackgroundMusicVolume(kNewRankMusicVolume);
  // Tells selectorCloseNewRank() that the volume still has to be restored. finishRankAnimation()
  // clears it.
  musicLowered_ = true;
  audio()->playEffect(kNewRankSound);

  // The jump to 0 stands for the start of the new rank; the bar then runs up to the progress made
  // within it.
  progressBar_->setProgress(0, false);
  progressBar_->setProgress(StorageInterface::currentRankProgerss(), true);
  // Keeps the two ways out from being used under the pop-up. selectorCloseNewRank() turns them on
  // again.
  setScreenButtonsEnabled(false);

  // Starts fully black and fades in 0.2 s to 140 of 255, about 55 per cent, so the results stay
  // visible behind the box.
  Ptr<engine::LayerColor> layer = engine::LayerColor::create({0, 0, 0, 255}, w.width, w.height);
  addChild(layer, kPopUpZOrder);
  layer->runAction(engine::FadeTo::create(0.2f, 140));
  newRankLayer_ = layer;

  const Vec2 at{w.width / 2, w.height / 2};
  newRankSprite_->setPosition(at);
  const engine::Size box = newRankSprite_->contentSize();

  addFrames(kFlashSheet);
  const std::vector<Ptr<engine::SpriteFrame>> frames = numberedFrames(kFlashFrames);
  // The lower two flashes sit at 0.4 of the box's height below the centre, not 0.5, so slightly
  // inside its bottom edge.
  const Vec2 corners[] = {{at.x - box.width / 2, at.y + box.height / 2},
                          {at.x + box.width / 2, at.y + box.height / 2},
                          {at.x + box.width / 2, at.y - box.height * 0.4f},
                          {at.x - box.width / 2, at.y - box.height * 0.4f}};
  for (const Vec2& corner : corners) {
    Ptr<engine::Sprite> flash =
        frames.empty() ? engine::create<engine::Sprite>() : engine::Sprite::createWithSpriteFrame(frames.back());
    flash->setBlendFunc(kFlash);
    flash->setPosition(corner);
    layer->addChild(flash);
    if (Ptr<engine::Animate> animate = animateOver(frames, 1.5f)) flash->runAction(animate);
  }

  newRankSprite_->setScale(0);
  newRankSprite_->setVisible(true);
  const engine::Weak<ScoreScreen> self(this);
  // Growing takes 0.5 s and the pause 1.0 s, so the music comes back after 1.5 s, just as the
  // corner flashes end.
  newRankSprite_->runAction(engine::Sequence::create(
      engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1), 0.5f), engine::DelayTime::create(1.0f),
      engine::CallFunc::create([self] {
        if (Ptr<ScoreScreen> screen = self.lock()) screen->finishRankAnimation();
      })));
  layer->addChild(newRankSprite_);

  const int rank = StorageInterface::currentRankNumber();
  Ptr<LocalizedLabel> title = labelWithKey("new rank", kFont);
  title->setColor({255, 255, 0});
  title->setScale(0.7f);
  title->setPosition(box.width * 0.5f, box.height * 0.9f);
  newRankSprite_->addChild(title, 3);
  Ptr<LocalizedLabel> name = labelWithKey(StorageInterface::rankNameWithNumber(rank), kFont);
  name->setColor({255, 255, 0});
  name->setPosition(box.width * 0.5f, box.height * 0.83f);
  newRankSprite_->addChild(name, 3);

  const std::string picture = StorageInterface::rankImageFileWithNumber(rank);
  addFrames(sheetForPicture(picture).c_str());
  Ptr<engine::Sprite> rankPicture = engine::Sprite::createWithSpriteFrameName(picture);
  rankPicture->setScale(0.8f);
  rankPicture->setPosition(box.width * 0.51f, box.height * 0.54f);
  newRankSprite_->addChild(rankPicture, 2);
  // For the top rank two frogs share the box: the rank picture moves from 0.51 to 0.46 of the
  // width, and the pink one stands at 0.56, one level behind it.
  if (StorageInterface::currentRankIsMax()) {
    addFrames("pink_frog.plist");
    rankPicture->setPosition(rankPicture->position().x - box.width * 0.05f, rankPicture->position().y);
    Ptr<engine::Sprite> pink = engine::Sprite::createWithSpriteFrameName("pink_frog.png");
    pink->setScale(0.8f);
    pink->setPosition(rankPicture->position().x + box.width * 0.1f, rankPicture->position().y);
    newRankSprite_->addChild(pink, 1);
  }

  Ptr<engine::Sprite> gradient = engine::Sprite::createWithFile("gradient_vfx.png");
  gradient->setBlendFunc(kFlash);
  gradient->setPosition(at);
  // Added after the box, so it covers it at first; fading out over 0.5 s uncovers the box as it
  // grows.
  layer->addChild(gradient);
  gradient->runAction(engine::FadeTo::create(0.5f, 0));
}

void ScoreScreen::finishRankAnimation() {
  musicLowered_ = false;
  audio()->setBackgroundMusicVolume(kFullMusicVolume);
}

void ScoreScreen::selectorCloseNewRank() {
  // The layer is held weakly, so none left means the pop-up is already closed. The local pointer
  // keeps it alive until it has been removed.
  Ptr<engine::LayerColor> layer = newRankLayer_.lock();
  if (!layer) return;
  setScreenButtonsEnabled(true);
  newRankLayer_ = nullptr;
  layer->removeFromParent(true);
  // Marks the pop-up as closed for touchBegan(). The box itself lives on through its member.
  newRankSprite_->setVisible(false);
  // Closed before the entrance ended: its call-back was stopped with the layer, so the music
  // is brought back here.
  if (musicLowered_) finishRankAnimation();
  // The frog held back by showStar() gets its turn here.
  showWalkingFrog();
}

void ScoreScreen::setScreenButtonsEnabled(bool enabled) {
  if (selectLevelSreenButton_) selectLevelSreenButton_->setEnable(enabled);
  if (playAgainButton_) playAgainButton_->setEnable(enabled);
}

// ---- Microblog post --------------------------------------------------------------------------------------

void ScoreScreen::selectorShareNewRank() {
  // A waiting pop-up still on screen means a post is already under way, so another tap is ignored.
  if (waitingLayer_.lock()) return;
  const engine::Size w = ws();
  Ptr<WaitingPopUpLayer> waiting = WaitingPopUpLayer::waitingPopUpWithColor({0, 0, 0, 150}, w.width, w.height);
  if (!waiting) return;
  waitingLayer_ = waiting;
  // Set before the pop-up is added, so that an entry reported while it is being added would not be
  // missed.
  waiting->setPopUpLayerDelegate(this);
  addChild(waiting, kPopUpZOrder);
  const engine::Weak<ScoreScreen> self(this);
  scheduleOnce("ScoreScreen::runTwitter", [self](float) {
    if (Ptr<ScoreScreen> screen = self.lock()) screen->runTwitter();
  }, kTwitterDelay);
}

void ScoreScreen::runTwitter() {
  Ptr<SocialCreditsActions> sharing = socialCredits();
  // Without the composer nothing will report back: the waiting pop-up goes at once.
  if (sharing && sharing->newRankTwitter()) return;
  // A pop-up that has gone in the meantime locks to null and is skipped.
  if (Ptr<WaitingPopUpLayer> waiting = waitingLayer_.lock()) waiting->closePopUp();
  waitingLayer_ = nullptr;
}

void ScoreScreen::twitterDone() {
  if (Ptr<WaitingPopUpLayer> waiting = waitingLayer_.lock()) waiting->closePopUp();
  waitingLayer_ = nullptr;
}

void ScoreScreen::twitterCancel() { twitterDone(); }

void ScoreScreen::popUpLayerDidEnter(PopUpLayer* /*popUp*/) {
  setTouchEnabled(false);
  auto disable = [](engine::Node* parent) {
    for (const Ptr<engine::Node>& child : parent->children()) {
      if (auto* button = dynamic_cast<MultiLayerButton*>(child.get())) button->setEnable(false);
    }
  };
  // The loop sees direct children only. The rank box's buttons are not among the screen's, so the
  // box needs a pass of its own.
  disable(this);
  disable(newRankSprite_.get());
}

void ScoreScreen::popUpLayerClosed(PopUpLayer* /*popUp*/) {
  setTouchEnabled(true);
  auto enable = [](engine::Node* parent) {
    for (const Ptr<engine::Node>& child : parent->children()) {
      if (auto* button = dynamic_cast<MultiLayerButton*>(child.get())) button->setEnable(true);
    }
  };
  enable(this);
  enable(newRankSprite_.get());
}

// ---- Touches and the badge tooltip ----------------------------------------------------------------------

void ScoreScreen::registerWithTouchDispatcher() {
  // The last argument is the swallow flag: false lets a touch taken here go on to other delegates.
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kTouchPriority, false);
}

bool ScoreScreen::touchBegan(engine::Touch& touch) {
  // A tap outside the open box closes it, except while a post is waiting. The point is turned into
  // the box's own space, so the rectangle starts at (0, 0) wherever the box stands.
  if (newRankSprite_->isVisible() && !waitingLayer_.lock()) {
    const Vec2 p = newRankSprite_->convertTouchToNodeSpace(touch);
    const engine::Size box = newRankSprite_->contentSize();
    if (!engine::Rect{0, 0, box.width, box.height}.containsPoint(p)) selectorCloseNewRank();
  }
  const Vec2 location = engine::Director::instance().convertToGL(touch.locationInView());
  for (const Ptr<engine::Sprite>& slot : badgeSprites_) {
    // The conversion undoes the slot's 0.65 scale, so the unscaled content size is the right
    // rectangle to test against.
    const Vec2 p = slot->convertToNodeSpace(location);
    const engine::Size size = slot->contentSize();
    if (engine::Rect{0, 0, size.width, size.height}.containsPoint(p)) {
      audio()->playEffect(kTapSound);
      // A plain pointer is enough, as badgeSprites_ holds the slot.
      selectedBadgeSprite_ = slot.get();
      return true;
    }
    // Drops an earlier choice as the search passes each slot that was not hit.
    selectedBadgeSprite_ = nullptr;
  }
  hideToolTip();
  // The touch is not claimed, so this layer gets no touchEnded() for it and no tooltip opens.
  return false;
}

void ScoreScreen::touchEnded(engine::Touch& /*touch*/) {
  engine::Sprite* slot = selectedBadgeSprite_;
  if (!slot) return;
  audio()->playEffect(kTapReleaseSound);
  // The labels of the previous badge must go before fillToolTip() adds new ones to the same box.
  clearToolTipLabels();
  const int index = slot->tag();
  if (index < 0 || static_cast<size_t>(index) >= badgeProperties_.size()) return;
  fillToolTip(badgeProperties_[static_cast<size_t>(index)]);

  const Ptr<engine::Sprite>& tip = toolTipBadgeSprite_;
  tip->setVisible(true);
  tip->setAnchorPoint({0.91f, 0});
  // The tip's bottom stands on the slot's top edge: a slot 100 points high at scale 0.65 gives
  // 32.5 above its centre. The 0.91 anchor leaves most of the box to the left.
  tip->setPosition(slot->position().x, slot->position().y + slot->contentSize().height * slot->scaleY() * 0.5f);
  tip->setOpacity(0);
  // Stops the timer of an earlier showing, which would otherwise hide the new text too soon.
  tip->stopAllActions();
  const engine::Weak<ScoreScreen> self(this);
  tip->runAction(engine::Sequence::create(engine::FadeTo::create(kToolTipFadeTime, 255),
                                          engine::DelayTime::create(kToolTipShowTime),
                                          engine::CallFunc::create([self] {
                                            if (Ptr<ScoreScreen> screen = self.lock()) screen->hideToolTip();
                                          })));
  // The labels fade through actions of their own, running beside the box's, so that text and box
  // appear together.
  for (const Ptr<engine::Node>& child : tip->children()) {
    if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child.get())) rgba->setOpacity(0);
    child->stopAllActions();
    child->runAction(engine::FadeTo::create(kToolTipFadeTime, 255));
  }
}

void ScoreScreen::clearToolTipLabels() {
  // Removed, not emptied: empty labels would pile up under the box with every touch.
  toolTipBadgeSprite_->removeAllChildren(true);
}

void ScoreScreen::fillToolTip(const BadgeProperties& entry) {
  const Ptr<engine::Sprite>& tip = toolTipBadgeSprite_;
  const engine::Size size = tip->contentSize();
  const BadgeEntry badge = StorageInterface::badgeWithID(StorageInterface::badgeIDWithBadgeProperties(entry));
  const std::string badgeId = StorageInterface::badgeIDWithBadge(badge);

  // The game data names language keys.
  Ptr<LocalizedLabel> title = labelWithKey(StorageInterface::badgeTitleWithBadge(badge), kFont);
  title->setScale(0.55f);
  title->setAnchorPoint({0.5f, 1});
  title->setPosition(size.width * 0.5f, size.height * 0.89f);
  tip->addChild(title);
  const float titleHeight = title->contentSize().height;

  const std::string description = localized(StorageInterface::badgeDescriptionWithBadge(badge));
  const std::vector<std::string_view> lines = engine::splitLines(description);
  for (size_t k = 0; k < lines.size(); ++k) {
    Ptr<LocalizedLabel> line = LocalizedLabel::labelWithString(std::string(lines[k]), kFont);
    line->setScale(0.4f);
    line->setAnchorPoint({0.5f, 1});
    // With a box 100 high and a title of 20 the lines hang from 82.6, 68.6 and so on, 14 apart.
    // The title's height is its unscaled one.
    line->setPosition(size.width * 0.5f,
                      size.height - size.height * 0.14f * static_cast<float>(k) - 0.87f * titleHeight);
    tip->addChild(line);
  }

  const engine::plist::Array accumulative = StorageInterface::accumBadgesPropertiesForLevelName(levelName());
  const bool isAccumulative =
      std::any_of(accumulative.begin(), accumulative.end(), [&](const BadgeProperties& properties) {
        return StorageInterface::badgeIDWithBadgeProperties(properties) == badgeId;
      });
  // The remaining count is shown only for a badge that builds up over several plays and is not
  // earned yet. Needing 50 with 20 counted gives 30; a counter past the need shows 0.
  if (isAccumulative && !StorageInterface::badgeIsAvailableWithID(badgeId)) {
    const int left = StorageInterface::badgeCountWithBadgeProperties(entry) -
                     StorageInterface::scoreCounterWithLevel(levelName());
    Ptr<LocalizedLabel> countLeft = LocalizedLabel::labelWithString(
        TextFormat::format(kCountLeftFormat, std::max(left, 0), localized("count left")), kFont);
    countLeft->setScale(0.4f);
    countLeft->setAnchorPoint({0.5f, 0});
    // Two steps past the last line and anchored at its bottom: with two lines, a box of 100 and a
    // title of 20, it stands on 100 - 42 - 18 = 40.
    countLeft->setPosition(size.width * 0.5f,
                           size.height - size.height * 0.14f * static_cast<float>(lines.size() + 1) - 0.9f * titleHeight);
    tip->addChild(countLeft);
  }
}

void ScoreScreen::hideToolTip() {
  const Ptr<engine::Sprite>& tip = toolTipBadgeSprite_;
  if (!tip) return;
  // Also ends the showing sequence, whether this call comes from its last step or from a touch
  // elsewhere before its time. The tip is faded, not hidden, and its labels stay until the next
  // one is filled.
  tip->stopAllActions();
  tip->runAction(engine::FadeTo::create(kToolTipFadeTime, 0));
  for (const Ptr<engine::Node>& child : tip->children()) {
    child->stopAllActions();
    child->runAction(engine::FadeTo::create(kToolTipFadeTime, 0));
  }
}

}  // namespace bsk
