// The layer stack: the item takes the size of its largest layer by area, every child sits
// at the centre of that size, and the blend function given with a layer is kept.

#include <gtest/gtest.h>

#include <ostream>

#include "UiTestSupport.h"
#include "game/ui/MultiLayerItem.h"

namespace {

using engine::Size;
using engine::Vec2;
using uitest::blankLayer;

// One pair of layers and the size the item should end up with. The name becomes part of the test's
// name, so it must be unique and hold only characters GoogleTest accepts there.
struct SizingCase {
  const char* name;
  Size first, second;
  Size expected;
};
// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const SizingCase& c, std::ostream* os) { *os << c.name; }

class MultiLayerItemSizing : public ::testing::TestWithParam<SizingCase> {};

// The cases compare areas, not widths: 200 against 1200 grows the item, 1600 against 600 keeps it
// although the second layer is wider, and 400 against 400 keeps the first.
TEST_P(MultiLayerItemSizing, TakesTheLargestAreaAndCentresEveryLayer) {
  const SizingCase& c = GetParam();
  engine::Ptr<bsk::MultiLayerItem> item = engine::create<bsk::MultiLayerItem>();
  engine::Sprite* first = item->addLayer(blankLayer(c.first.width, c.first.height));
  engine::Sprite* second = item->addLayer(blankLayer(c.second.width, c.second.height));

  EXPECT_EQ(item->contentSize(), c.expected);
  const Vec2 centre{c.expected.width / 2, c.expected.height / 2};
  // The first layer is checked too, because it was placed for the old size and has to move when a
  // larger one arrives.
  for (engine::Sprite* layer : {first, second}) {
    EXPECT_EQ(layer->position(), centre);
    EXPECT_EQ(layer->anchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(layer->zOrder(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Layers, MultiLayerItemSizing,
                         ::testing::Values(SizingCase{"LargerSecondRecentresTheFirst", {20, 10}, {40, 30}, {40, 30}},
                                           SizingCase{"WiderButSmallerAreaKeepsTheSize", {40, 40}, {60, 10}, {40, 40}},
                                           SizingCase{"EqualAreaKeepsTheFirst", {20, 20}, {40, 10}, {20, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second child comes in through addChild rather than addLayer, so centring has to cover plain
// nodes as well. For 100 x 50 the centre is (50, 25).
TEST(MultiLayerItem, ANewContentSizeMovesEveryChildToItsCentre) {
  engine::Ptr<bsk::MultiLayerItem> item = engine::create<bsk::MultiLayerItem>();
  item->addLayer(blankLayer(10, 10));
  engine::Ptr<engine::Node> other = engine::make<engine::Node>();
  item->addChild(other);
  item->setContentSize({100, 50});
  for (const engine::Ptr<engine::Node>& child : item->children()) EXPECT_EQ(child->position(), (Vec2{50, 25}));
  EXPECT_EQ(item->anchorPoint(), (Vec2{0.5f, 0.5f}));
}

// A null layer is answered with null and adds no child, so the count stays at the one real layer.
TEST(MultiLayerItem, KeepsTheBlendGivenWithALayerAndIgnoresNull) {
  engine::Ptr<bsk::MultiLayerItem> item = engine::create<bsk::MultiLayerItem>();
  constexpr engine::BlendFunc multiply{engine::blend::kDstColor, engine::blend::kOneMinusSrcAlpha};
  engine::Sprite* layer = item->addLayer(blankLayer(10, 10), multiply);
  EXPECT_EQ(layer->blendFunc(), multiply);
  EXPECT_EQ(item->addLayer(engine::Ptr<engine::Sprite>()), nullptr);
  EXPECT_EQ(item->childrenCount(), 1u);
}

}  // namespace
