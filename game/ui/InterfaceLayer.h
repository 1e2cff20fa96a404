#pragma once
// The base of the menu screens and the two results screens: the common background, the
// star counter "%i/%i" in the top right corner, the back-to-main-screen button in the
// bottom left, the menu music on entry, full-screen movies over the game and the
// cross-promotion banner. Main thread.
//
// Hooks the application plugs in (all optional; without one the matching feature does
// nothing):
//   setMainSceneFactory   the scene the back button fades to (the main screen)
//   setSocialCreditsSource the run's one sharing object, read at init
//   setCrossPromotion     the cross-promotion client the banner request goes through
// The application posts kApplicationDidBecomeActiveNotification on NotificationCenter::main()
// when it becomes active again; a movie paused by the system then plays on.

#include <functional>
#include <string>

#include "engine/actions/Animation.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakDelegate.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/MoviePlayer.h"
#include "engine/render/Sprite.h"
#include "engine/services/CrossPromotion.h"
#include "engine/services/PromotionContentDelegate.h"
#include "engine/services/PromotionContentRequest.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/InterfaceLayerDelegate.h"
#include "game/ui/MultiLayerButton.h"
#include "game/ui/MultiLayerItem.h"

namespace bsk {

inline constexpr const char* kApplicationDidBecomeActiveNotification = "ApplicationDidBecomeActiveNotification";

class InterfaceLayer : public BaseLayer, public engine::PromotionContentDelegate {
 public:
  static constexpr int kTouchPriority = 1;
  static constexpr int kWidgetZOrder = 10;
  // The movie and its tap catcher lie over everything a scene shows, snow included.
  static constexpr int kMovieZOrder = 20000;
  static constexpr float kBackFadeDuration = 0.5f;  // seconds
  static constexpr float kGlowFrameDelay = 0.07f;   // seconds
  static constexpr float kStarsLabelScale = 0.8f;
  static constexpr const char* kMenuMusic = "music1.m4a";
  static constexpr const char* kBackground = "background.png";
  static constexpr const char* kStarsFont = "dragu.fnt";
  static constexpr const char* kStarsFormat = "%i/%i";
  static constexpr const char* kGlowFrames = "star_glow_01%.4i.png";
  static constexpr const char* kIntroTablet = "intro-ipad.mp4";
  static constexpr const char* kIntroPhone = "intro-iphone.mp4";
  static constexpr const char* kPromoTokenSetting = "CrossPromotionToken";
  static constexpr const char* kPromoSecretSetting = "CrossPromotionSecret";

  using SceneFactory = std::function<engine::Ptr<engine::Scene>()>;
  using RefSource = std::function<engine::Ptr<engine::Ref>()>;
  static void setMainSceneFactory(SceneFactory factory);
  static void setSocialCreditsSource(RefSource source);
  static void setCrossPromotion(engine::Ptr<engine::CrossPromotion> client);

  ~InterfaceLayer() override;
  bool init() override;
  std::string className() const override { return "InterfaceLayer"; }
  void onEnter() override;
  void onExit() override;
  void registerWithTouchDispatcher() override;
  // Claims no touch; screens that take touches override it.
  bool touchBegan(engine::Touch& touch) override;

  void getPromoBannerWithPlacement(const std::string& placement);
  // Nothing here; the main screen requests its placement.
  virtual void runPromoBanner() {}
  void cancelPromoBanner();

  // A resource movie ("intro-ipad.mp4") over the scene this layer is in (running or not
  // yet); the screen's own buttons are off while it plays. A second movie while one plays is
  // refused. A file that cannot be played finishes at once, before this returns.
  void playMovieWithFile(const std::string& file);
  void playMovieIntro();
  static bool canPlayMovie() { return true; }
  bool movieIsPlayed() const { return static_cast<bool>(movieController_); }
  void stopMoviePlayer();
  void touchUp() { stopMoviePlayer(); }
  void preloadMoviePlay(const engine::Notification& notification);
  void stopMoviePlay(const engine::Notification& notification);
  void applicationDidBecomeActive(const engine::Notification& notification);

  void selectorBackMenu();

  engine::Ptr<engine::Animation> animationWithTemplate(const std::string& format, float delay) const {
    return BaseLayer::animationWithTemplate(format, delay);
  }
  engine::Ptr<engine::Animation> animationWithTemplate(const std::string& format, float delay, int from,
                                                       int to) const {
    return BaseLayer::animationWithTemplate(format, delay, from, to);
  }

  const engine::Ptr<engine::Sprite>& bgSprite() const { return bgSprite_; }
  void setBgSprite(engine::Ptr<engine::Sprite> sprite) { bgSprite_ = std::move(sprite); }
  const engine::Ptr<MultiLayerItem>& star() const { return star_; }
  void setStar(engine::Ptr<MultiLayerItem> star) { star_ = std::move(star); }
  const engine::Ptr<engine::LabelBMFont>& starsCountLabel() const { return starsCountLabel_; }
  void setStarsCountLabel(engine::Ptr<engine::LabelBMFont> label) { starsCountLabel_ = std::move(label); }
  const engine::Ptr<MultiLayerButton>& backMainSreenButton() const { return backMainSreenButton_; }
  void setBackMainSreenButton(engine::Ptr<MultiLayerButton> button) { backMainSreenButton_ = std::move(button); }
  engine::Ptr<engine::Ref> socialCreditsTarget() const { return socialCreditsTarget_.lock(); }
  bool isLevelUIScene() const { return levelUIScene_; }
  void setLevelUIScene(bool on) { levelUIScene_ = on; }
  bool autoRunPromoBanner() const { return autoRunPromoBanner_; }
  void setAutoRunPromoBanner(bool on) { autoRunPromoBanner_ = on; }
  const engine::Ptr<engine::PromotionContentRequest>& promoRequest() const { return promoRequest_; }
  void setPromoRequest(engine::Ptr<engine::PromotionContentRequest> request) { promoRequest_ = std::move(request); }
  const engine::Ptr<engine::MoviePlayer>& movieController() const { return movieController_; }

  // Held weakly; empty once the delegate is gone.
  engine::DelegatePtr<InterfaceLayerDelegate> interfaceLayerDelegate() const { return delegate_.lock(); }
  template <class T>
  void setInterfaceLayerDelegate(T* delegate) { delegate_.set(delegate); }
  void setInterfaceLayerDelegate(std::nullptr_t) { delegate_.reset(); }

 protected:
  // Sets the class-wide "PVR images are premultiplied" switch for one scope and puts the
  // previous value back on every way out, so other screens' loads see what they expect.
  class PremultipliedPvrScope {
   public:
    explicit PremultipliedPvrScope(bool on);
    ~PremultipliedPvrScope();
    PremultipliedPvrScope(const PremultipliedPvrScope&) = delete;
    PremultipliedPvrScope& operator=(const PremultipliedPvrScope&) = delete;

   private:
    bool previous_;
  };

  // The round button's picture on `button`: the seven-layer disc, bottom first (its fourth
  // layer reacts to presses), then `icon` on top with its own blend, reacting too.
  static void addRoundButtonLayers(MultiLayerButton& button, const char* icon);
  // The disc alone.
  static void addRoundButtonDisc(MultiLayerButton& button);

 private:
  void loadSheets();
  void buildBackground();
  void buildStarCounter();
  void buildBackButton();
  void setDirectButtonsEnabled(bool enabled);
  bool isMine(const engine::Notification& notification) const;

  engine::Ptr<engine::Sprite> bgSprite_;
  engine::Ptr<MultiLayerItem> star_;
  engine::Ptr<engine::LabelBMFont> starsCountLabel_;
  engine::Ptr<MultiLayerButton> backMainSreenButton_;
  engine::Weak<engine::Ref> socialCreditsTarget_;
  engine::Ptr<engine::MoviePlayer> movieController_;
  bool levelUIScene_ = false;
  bool autoRunPromoBanner_ = true;
  engine::Ptr<engine::PromotionContentRequest> promoRequest_;
  engine::WeakDelegate<InterfaceLayerDelegate> delegate_;
};

}  // namespace bsk
