/*
 * Builds the common menu screen in init and runs its music, banner request and movies afterwards.
 * The sheets are loaded first, since the star counter and the back button take their frames from
 * the sprite-frame cache. A movie starts in playMovieWithFile, which disables the buttons, and
 * ends in stopMoviePlay, reached through the player's finished notification whether the file ran
 * out, failed or was tapped away; movieController_ is set in between. The application's hooks are
 * shared by all these layers and read at the moment a feature needs them.
 */
#include "game/ui/InterfaceLayer.h"

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/core/Director.h"
#include "engine/core/RunLoop.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/touch/TouchDispatcher.h"
#include "game/storage/ResourceManager.h"
#include "game/storage/StorageInterface.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

struct Hooks {
  InterfaceLayer::SceneFactory mainScene;
  InterfaceLayer::RefSource socialCredits;
  engine::Ptr<engine::CrossPromotion> crossPromotion;
};

// A function-local static is built on first use, so a setter may run before any layer exists and
// does not depend on the initialization order of globals.
Hooks& hooks() {
  static Hooks instance;
  return instance;
}

constexpr const char* kCommonSheets[] = {"star_count_holder.plist", "universal_button_big.plist",
                                         "star_glow2.plist"};

using engine::BlendFunc;
namespace blend = engine::blend;
constexpr BlendFunc kMultiply{blend::kDstColor, blend::kOneMinusSrcAlpha};
// Source times (1 - destination), plus the destination: 0.5 over 0.8 gives 0.1 + 0.8 = 0.9, so it
// can only brighten and does not pass 1.
constexpr BlendFunc kScreen{blend::kOneMinusDstColor, blend::kOne};
// Weights the source by its own alpha and the destination by the destination's alpha; over an
// opaque target this adds the glow to what is there.
constexpr BlendFunc kGlow{blend::kSrcAlpha, blend::kDstAlpha};

// The star counter's picture, bottom first.
struct StarLayer {
  const char* frame;
  BlendFunc blend;
};
constexpr StarLayer kStarLayers[] = {
    {"star_01.png", kMultiply},
    {"star_02.png", kMultiply},
    {"star_03.png", kScreen},
};
constexpr const char* kStarIcon = "star_counter_icon.png";

// The round button's disc, bottom first.
struct DiscLayer {
  const char* frame;
  BlendFunc blend;
  bool taped;
};
constexpr DiscLayer kRoundButtonDisc[] = {
    {"01.png", kScreen, false},   {"02.png", kMultiply, false}, {"03.png", kMultiply, false},
    {"04.png", kMultiply, true},  {"05.png", kMultiply, false}, {"06.png", kScreen, false},
    {"07.png", kScreen, false},
};
constexpr const char* kBackIcon = "arrow.png";

}  // namespace

void InterfaceLayer::setMainSceneFactory(SceneFactory factory) { hooks().mainScene = std::move(factory); }
void InterfaceLayer::setSocialCreditsSource(RefSource source) { hooks().socialCredits = std::move(source); }
void InterfaceLayer::setCrossPromotion(engine::Ptr<engine::CrossPromotion> client) {
  hooks().crossPromotion = std::move(client);
}

// The notification handlers capture a plain `this`, and the request holds this layer as its
// delegate, so both ties must be cut before the members go. A movie still playing is taken off the
// scene without a finished notice to the delegate.
InterfaceLayer::~InterfaceLayer() {
  engine::NotificationCenter::main().removeObserver(static_cast<engine::Ref*>(this));
  if (promoRequest_) promoRequest_->clearDelegate();
  if (movieController_) {
    if (engine::MoviePlayerTapCatcher* catcher = movieController_->tapCatcher()) catcher->setAction({});
    movieController_->detach();
  }
}

bool InterfaceLayer::init() {
  if (!BaseLayer::init()) return false;
  setTouchEnabled(true);

  engine::NotificationCenter::main().addObserver(
      kApplicationDidBecomeActiveNotification, this,
      [this](const engine::Notification& notification) { applicationDidBecomeActive(notification); });

  // Lives to the end of init, so it covers the image loads in loadSheets and the build methods
  // below. It has to stand before them.
  const PremultipliedPvrScope premultiplied(true);
  delegate_.reset();
  loadSheets();
  // Only a weak reference is kept: the source's owner must hold the object, or
  // socialCreditsTarget() returns null.
  if (hooks().socialCredits) socialCreditsTarget_ = engine::Weak<engine::Ref>(hooks().socialCredits().get());
  buildBackground();
  buildStarCounter();
  buildBackButton();

  // These resets, like the delegate reset above, undo anything set earlier. Callers must set the
  // level flag, banner flag and delegate after init, and the two flags before onEnter if they are
  // to count on first entry.
  autoRunPromoBanner_ = true;
  promoRequest_ = nullptr;
  movieController_ = nullptr;
  levelUIScene_ = false;
  return true;
}

void InterfaceLayer::loadSheets() {
  for (const char* sheet : kCommonSheets) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
}

void InterfaceLayer::buildBackground() {
  bgSprite_ = engine::Sprite::createWithFile(ResourceManager::resouceNameTo568h(kBackground));
  // A background that cannot be loaded is left out, and init still succeeds.
  if (!bgSprite_) return;
  bgSprite_->setPosition(ws().width / 2, ws().height / 2);
  addChild(bgSprite_, 0);
}

void InterfaceLayer::buildStarCounter() {
  // By printf rules, kGlowFrames with index 1 names star_glow_010001.png; the precision pads the
  // number to four digits. The animation takes as many consecutive frames as are loaded.
  engine::Ptr<engine::Animation> glow = animationWithTemplate(kGlowFrames, kGlowFrameDelay);
  // Both show the first frame until their actions start.
  auto glowSprite = [] { return engine::Sprite::createWithSpriteFrameName(TextFormat::frameName(kGlowFrames, 1)); };
  engine::Ptr<engine::Sprite> glow1 = glowSprite();
  engine::Ptr<engine::Sprite> glow2 = glowSprite();

  star_ = engine::create<MultiLayerItem>();
  for (const StarLayer& layer : kStarLayers) {
    star_->addLayer(engine::Sprite::createWithSpriteFrameName(layer.frame), layer.blend);
  }
  // The order of addLayer calls is the stacking order: the icon covers the three blended pictures,
  // and the two glows then lie over the icon.
  star_->addLayer(engine::Sprite::createWithSpriteFrameName(kStarIcon));
  for (const engine::Ptr<engine::Sprite>& sprite : {glow1, glow2}) {
    // An animation without frames has nothing to repeat, so in that case the sprites are added but
    // stay still.
    star_->addLayer(sprite, kGlow);
    // Each runs its own action; the animation itself is shared.
    if (!glow->frames().empty()) sprite->runAction(engine::RepeatForever::create(engine::Animate::create(glow)));
  }
  star_->setPosition(ws().width * 0.95f, ws().height * 0.93f);
  addChild(star_, kWidgetZOrder);

  // For 37 of 120 stars the text is "37/120". It is built once here, so the label does not follow
  // a later change of the totals by itself.
  const std::string count =
      TextFormat::format(kStarsFormat, StorageInterface::totalStarsCount(), StorageInterface::possibleStarsCount());
  starsCountLabel_ = engine::LabelBMFont::create(count, kStarsFont);
  if (!starsCountLabel_) return;
  starsCountLabel_->setScale(kStarsLabelScale);
  // Anchored at its right edge, the label keeps that edge half a star's width left of the star's
  // position and grows leftwards as the count gets longer. With the star at x 540 and 60 wide, the
  // edge is at 510.
  starsCountLabel_->setAnchorPoint({1, 0.5f});
  starsCountLabel_->setPosition(star_->position().x - star_->contentSize().width * 0.5f, star_->position().y);
  addChild(starsCountLabel_, kWidgetZOrder);
}

InterfaceLayer::PremultipliedPvrScope::PremultipliedPvrScope(bool on)
    : previous_(engine::Texture2D::pvrImagesHavePremultipliedAlpha()) {
  engine::Texture2D::setPvrImagesHavePremultipliedAlpha(on);
}

InterfaceLayer::PremultipliedPvrScope::~PremultipliedPvrScope() {
  engine::Texture2D::setPvrImagesHavePremultipliedAlpha(previous_);
}

void InterfaceLayer::addRoundButtonDisc(MultiLayerButton& button) {
  for (const DiscLayer& layer : kRoundButtonDisc) {
    button.addLayer(engine::Sprite::createWithSpriteFrameName(layer.frame), layer.blend, layer.taped);
  }
}

void InterfaceLayer::addRoundButtonLayers(MultiLayerButton& button, const char* icon) {
  addRoundButtonDisc(button);
  button.addLayer(engine::Sprite::createWithSpriteFrameName(icon), true);
}

void InterfaceLayer::buildBackButton() {
  backMainSreenButton_ = MultiLayerButton::multiLayerButtonWithTarget(this, &InterfaceLayer::selectorBackMenu);
  if (!backMainSreenButton_) return;
  addRoundButtonLayers(*backMainSreenButton_, kBackIcon);
  // The tall phone screen is 568 points across in landscape.
  const bool tallScreen = ws().width == 568;
  // A width of 568 puts the button at x 45.44; a width of 480 puts it at 48. The fraction is
  // smaller on the wide screen so the distance from the edge stays similar.
  backMainSreenButton_->setPosition(ws().width * (tallScreen ? 0.08f : 0.1f), ws().height * 0.1f);
  addChild(backMainSreenButton_, kWidgetZOrder);
}

void InterfaceLayer::onEnter() {
  BaseLayer::onEnter();
  if (autoRunPromoBanner_) runPromoBanner();

  engine::Ptr<AudioFacade> audio = AudioFacade::sharedEngine();
  // Leaving early when the menu music is already the current track lets it run on from one menu
  // screen to the next without a restart.
  if (!audio || audio->bgFilePathPlayed() == kMenuMusic) return;
  // Results shown as part of a level set the level flag and so leave the music alone, as does a
  // player who has turned music off.
  if (StorageInterface::musicStatus() && !levelUIScene_) {
    audio->setBackgroundMusicVolume(1.0f);
    audio->playBackgroundMusic(kMenuMusic, true);
  }
}

void InterfaceLayer::onExit() {
  BaseLayer::onExit();
  // A banner request belongs to the visit that made it; dropping it here keeps a late answer from
  // reaching a screen that is no longer shown.
  cancelPromoBanner();
}

void InterfaceLayer::registerWithTouchDispatcher() {
  engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kTouchPriority, false);
}

bool InterfaceLayer::touchBegan(engine::Touch& /*touch*/) { return false; }

void InterfaceLayer::getPromoBannerWithPlacement(const std::string& placement) {
  const engine::Ptr<engine::CrossPromotion>& client = hooks().crossPromotion;
  if (!client) return;
  const engine::Settings& settings = engine::Settings::shared();
  engine::Ptr<engine::PromotionContentRequest> request = client->makeContentRequest(
      settings.string(kPromoTokenSetting), settings.string(kPromoSecretSetting), placement);
  if (!request) return;
  // A request replaced before its answer must not talk to this layer any more.
  if (promoRequest_) promoRequest_->clearDelegate();
  // Delegate and promoRequest_ are both in place before send, so an answer that arrives during the
  // call finds the layer ready.
  request->setDelegate(this);
  promoRequest_ = request;
  request->send();
}

void InterfaceLayer::cancelPromoBanner() {
  if (!promoRequest_) return;
  promoRequest_->cancel();
  promoRequest_->clearDelegate();
}

void InterfaceLayer::setDirectButtonsEnabled(bool enabled) {
  for (const engine::Ptr<engine::Node>& child : children()) {
    // Looks at direct children only; a button nested inside another node keeps its state.
    if (auto* button = dynamic_cast<MultiLayerButton*>(child.get())) button->setEnable(enabled);
  }
}

void InterfaceLayer::playMovieWithFile(const std::string& file) {
  if (movieController_) return;
  engine::Ptr<engine::MoviePlayer> player = engine::MoviePlayer::createWithFile(file);
  if (!player) return;
  setDirectButtonsEnabled(false);
  // Must be set before play: a file that fails posts its finished notification from inside that
  // call, and isMine accepts it only if the player is already stored here. The observers are added
  // first for the same reason.
  movieController_ = player;

  engine::NotificationCenter& center = engine::NotificationCenter::main();
  center.addObserver(engine::kMoviePlayerPlaybackDidFinishNotification, this,
                     [this](const engine::Notification& n) { stopMoviePlay(n); });
  center.addObserver(engine::kMoviePlayerLoadStateDidChangeNotification, this,
                     [this](const engine::Notification& n) { preloadMoviePlay(n); });

  engine::Weak<InterfaceLayer> weakSelf(this);
  if (engine::MoviePlayerTapCatcher* catcher = player->tapCatcher()) {
    // The weak reference lets a tap that arrives after the layer is gone do nothing, and the
    // locked one keeps the layer alive while touchUp runs.
    catcher->setAction([weakSelf] {
      if (engine::Ptr<InterfaceLayer> self = weakSelf.lock()) self->touchUp();
    });
  }
  // Over the scene this layer belongs to, which need not run yet: the launch starts the
  // intro while the splash is still the running scene, just before the main screen's scene
  // replaces it.
  engine::Node* over = this;
  while (over->parent()) over = over->parent();
  if (over == this) {
    if (engine::Node* running = engine::Director::instance().runningScene()) over = running;
  }
  player->attach(over, kMovieZOrder);
  // The menu music, if any, goes on under the movie. A missing file finishes in here.
  player->play();
}

void InterfaceLayer::playMovieIntro() {
  playMovieWithFile(engine::Director::instance().device().isTablet() ? kIntroTablet : kIntroPhone);
}

void InterfaceLayer::stopMoviePlayer() {
  // The local reference keeps the player alive through stop, because the notification sent from
  // there clears movieController_. keepAlive does the same for the layer, which the delegate might
  // release.
  engine::Ptr<engine::MoviePlayer> player = movieController_;
  if (!player) return;
  engine::Ptr<InterfaceLayer> keepAlive(this);
  // A stopped movie is reported twice, first here and then as finished from stopMoviePlay; one
  // that runs to its end is reported only as finished.
  delegate_.with([this](InterfaceLayerDelegate& d) { d.moviePlayStoped(this); });
  // Posts the finished notification, which tears the movie down.
  player->stop();
}

bool InterfaceLayer::isMine(const engine::Notification& notification) const {
  // The notification reaches every layer observing it, so the player in the event is compared with
  // this layer's own. The pointer form of any_cast gives null for another payload type, where the
  // reference form would throw.
  const auto* event = std::any_cast<engine::MoviePlayerEvent>(&notification.userInfo);
  return event && movieController_ && event->player == movieController_.get();
}

void InterfaceLayer::preloadMoviePlay(const engine::Notification& /*notification*/) {}

void InterfaceLayer::stopMoviePlay(const engine::Notification& notification) {
  if (!isMine(notification)) return;
  engine::Ptr<InterfaceLayer> keepAlive(this);
  // Emptied before anything else, so a repeated notification fails isMine, and playMovieWithFile
  // accepts a new movie by the time the delegate is told.
  engine::Ptr<engine::MoviePlayer> player = std::move(movieController_);
  movieController_ = nullptr;

  setDirectButtonsEnabled(true);
  engine::NotificationCenter& center = engine::NotificationCenter::main();
  center.removeObserver(this, engine::kMoviePlayerPlaybackDidFinishNotification);
  center.removeObserver(this, engine::kMoviePlayerLoadStateDidChangeNotification);
  if (engine::MoviePlayerTapCatcher* catcher = player->tapCatcher()) catcher->setAction({});
  player->detach();
  // The player is still posting this notification: let go of it on the next turn of the
  // run loop, once the post has returned.
  engine::RunLoop::main().post([player] {});

  // Told last, so a delegate sees the movie gone and may start another.
  delegate_.with([this](InterfaceLayerDelegate& d) { d.moviePlayFinished(this); });
}

void InterfaceLayer::applicationDidBecomeActive(const engine::Notification& /*notification*/) {
  if (movieController_) movieController_->play();
}

void InterfaceLayer::selectorBackMenu() {
  const SceneFactory& factory = hooks().mainScene;
  if (!factory) return;
  // A fresh scene is made for each tap. If the factory returns null, the current screen simply
  // stays.
  engine::Ptr<engine::Scene> scene = factory();
  if (scene) engine::Director::instance().replaceScene(scene, kBackFadeDuration);
}

}  // namespace bsk
