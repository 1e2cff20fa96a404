/*
 * Builds one scene out of small groups of nodes, each added by its own helper. The helpers place
 * nodes by window fractions and read the window size, content scale and device from the Director,
 * so those must be set up before createScene is called. The scene is only returned; running it is
 * left to the caller.
 */
#include "engine/app/EngineShowcase.h"

#include "engine/actions/ContainerActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/core/Director.h"
#include "engine/render/ClippedSprite.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/LayerGradient.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemLabel.h"
#include "engine/render/ParticleSnow.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

namespace {

// Positions are fractions of the window, so the scene fits every device.
Vec2 at(float fx, float fy) {
  // In a 480 by 320 window, at(0.5f, 0.9f) is (240, 288).
  const Size s = Director::instance().winSize();
  return {s.width * fx, s.height * fy};
}

void addBackground(Scene& scene) {
  Ptr<Sprite> background = Sprite::createWithFile("background.png");
  background->setPosition(at(0.5f, 0.5f));
  scene.addChild(background, -10);
  // The two colours differ only in their last component, 0 against 180, so the band fades without
  // changing hue.
  Ptr<LayerGradient> band = LayerGradient::create({20, 60, 20, 0}, {20, 60, 20, 180});
  band->setContentSize({Director::instance().winSize().width, Director::instance().winSize().height * 0.18f});
  scene.addChild(band, -5);
}

void addSheetFrames(Scene& scene) {
  // The sheets are registered before any sprite is made, because the sprites below look up their
  // frames by name.
  SpriteFrameCache::instance().addSpriteFramesWithFile("loading-frog.plist");
  SpriteFrameCache::instance().addSpriteFramesWithFile("universal_button_big.plist");
  SpriteFrameCache::instance().addSpriteFramesWithFile("time.plist");
  Ptr<Sprite> frog = Sprite::createWithSpriteFrameName("loading-frog0001.png");
  frog->setPosition(at(0.15f, 0.72f));
  // The second step returns to 1.0, the scale the frog starts with, so after the first round each
  // repeat begins where the last one ended, without a jump.
  frog->runAction(RepeatForever::create(Sequence::create(EaseSineInOut::create(ScaleTo::create(0.6f, 1.2f)),
                                                         EaseSineInOut::create(ScaleTo::create(0.6f, 1.0f)))));
  scene.addChild(frog);
  Ptr<Sprite> flipped = Sprite::createWithSpriteFrameName("loading-frog0001.png");
  flipped->setFlipX(true);
  flipped->setPosition(at(0.28f, 0.72f));
  scene.addChild(flipped);
  Ptr<Sprite> clock = Sprite::createWithSpriteFrameName("time0014.png");
  clock->setBlendFunc({blend::kSrcAlpha, blend::kDstAlpha});  // the glow of the clock bonus
  clock->setPosition(at(0.42f, 0.72f));
  // A full turn in 4 seconds is 90 degrees a second, and ending on a multiple of 360 from the
  // start hides the seam between repeats.
  clock->runAction(RepeatForever::create(RotateBy::create(4.0f, 360)));
  scene.addChild(clock);
  Ptr<Sprite> button = Sprite::createWithSpriteFrameName("04.png");
  button->setPosition(at(0.56f, 0.72f));
  scene.addChild(button);
  Ptr<ClippedSprite> half = ClippedSprite::createWithSpriteFrameName("04.png");
  half->setPosition(at(0.70f, 0.72f));
  const float scale = Director::instance().contentScale();
  // Read after setPosition, since the clip rectangle is built from where the box lies. The box is
  // in points and the clip in pixels: with a content scale of 2, a box starting at x = 50 and 100
  // points wide gives a clip starting at 100 and 100 pixels wide, which is 50 points.
  const Rect box = half->boundingBox();
  // Only the left half shows.
  half->setClipRectInPixels({box.minX() * scale, box.minY() * scale, box.size.width * scale / 2,
                             box.size.height * scale});
  scene.addChild(half);
}

void addText(Scene& scene) {
  // Halves the TrueType sizes off tablets: the font goes from 40 to 20, the stroke from 2 to 1 and
  // the shadow offset from (2, -2) to (1, -1). The bitmap-font title does not use it.
  const float k = Director::instance().device().isTablet() ? 1.0f : 0.5f;
  Ptr<LabelBMFont> title = LabelBMFont::create("Brisklet 20.00 +5 \xD0\x9B\xD1\x8F\xD0\xB3\xD1\x83\xD1\x88\xD0\xBA\xD0\xB0", "dragu.fnt");
  title->setPosition(at(0.5f, 0.9f));
  scene.addChild(title);
  Ptr<LabelTTF> ttf = LabelTTF::create("Frogs \xE3\x82\xAB\xE3\x82\xA8\xE3\x83\xAB \xE9\x9D\x92\xE8\x9B\x99", "Helvetica-Bold", 40 * k);
  ttf->enableStroke({20, 80, 20}, 2 * k);
  ttf->enableShadow({2 * k, -2 * k});
  ttf->setPosition(at(0.5f, 0.5f));
  scene.addChild(ttf);
}

void addMenuAndSnow(Scene& scene) {
  Ptr<LabelBMFont> text = LabelBMFont::create("Tap me", "dragu.fnt");
  // The callback is empty on purpose of display: a tap triggers no action of the scene's own.
  Ptr<MenuItemLabel> item = MenuItemLabel::create(text, [](MenuItem&) {});
  Ptr<Menu> menu = Menu::create({item});
  menu->setPosition(at(0.5f, 0.28f));
  scene.addChild(menu);
  Ptr<ParticleSnow> snow = ParticleSnow::create(300);
  // The emitter sits 2 percent of the window height beyond the edge, so its centre is out of view.
  snow->setPosition(at(0.5f, 1.02f));
  scene.addChild(snow, 5);
}

}  // namespace

Ptr<Scene> EngineShowcase::createScene() {
  Ptr<Scene> scene = create<Scene>();
  addBackground(*scene);
  addSheetFrames(*scene);
  addText(*scene);
  addMenuAndSnow(*scene);
  return scene;
}

}  // namespace engine
