#include "game/screens/SelectLevelScreen.h"

#include <atomic>

namespace bsk {

namespace {
std::atomic<bool> buildingLevel{false};
}  // namespace

engine::Ptr<SelectLevelScreen> SelectLevelScreen::create(int32_t itemNumber, bool unlockAnimation) {
  engine::Ptr<SelectLevelScreen> screen = engine::make<SelectLevelScreen>();
  if (!screen->initWithSelectLevelItemNumber(itemNumber, unlockAnimation)) return {};
  return screen;
}

engine::Ptr<engine::Scene> SelectLevelScreen::scene(int32_t itemNumber, bool unlockAnimation) {
  engine::Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  if (engine::Ptr<SelectLevelScreen> screen = create(itemNumber, unlockAnimation)) scene->addChild(screen);
  return scene;
}

bool SelectLevelScreen::isBuildingLevel() { return buildingLevel.load(); }
void SelectLevelScreen::waitForLevelBuilder() {}

SelectLevelScreen::~SelectLevelScreen() = default;

bool SelectLevelScreen::initWithSelectLevelItemNumber(int32_t itemNumber, bool withUnlockAnimation) {
  if (!InterfaceLayer::init()) return false;
  prevItemNumber_ = itemNumber;
  unlockItemNumber_ = withUnlockAnimation ? itemNumber : -1;
  return true;
}

void SelectLevelScreen::onEnter() { InterfaceLayer::onEnter(); }
void SelectLevelScreen::onEnterTransitionDidFinish() { InterfaceLayer::onEnterTransitionDidFinish(); }
void SelectLevelScreen::selectedItemPage(ScrollPickerLayer&, int32_t) {}
void SelectLevelScreen::scrollItemPage(ScrollPickerLayer&, int32_t) {}
void SelectLevelScreen::selectItem(TouchMultiLayerItem&) {}
void SelectLevelScreen::popUpLayerDidEnter(PopUpLayer*) {}
void SelectLevelScreen::popUpLayerClosed(PopUpLayer*) {}
void SelectLevelScreen::updateLaunchTimer(float) {}
void SelectLevelScreen::fadeVolume(float) {}
void SelectLevelScreen::postTimerFacebook() {}
void SelectLevelScreen::postTimerTwitter() {}

TouchMultiLayerItem* SelectLevelScreen::itemAt(int32_t index) const {
  if (!scrollPicker_ || index < 0 || index >= static_cast<int32_t>(scrollPicker_->items().size())) return nullptr;
  return dynamic_cast<TouchMultiLayerItem*>(scrollPicker_->items()[static_cast<size_t>(index)].get());
}

}  // namespace bsk
