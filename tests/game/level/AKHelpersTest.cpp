// The animation clip loader: clip normalisation, frame patterns, animation sets with their
// defaults, actions built from items (skipping what yields none), tags and clip files.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/plist/PropertyList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/level/AKHelpers.h"

namespace {

using bsk::AKHelpers;
using engine::Ptr;
using engine::plist::Array;
using engine::plist::Dictionary;
using engine::plist::Value;

// "Type" is set last, so it wins over a "Type" already in `more`. Both arguments are taken by
// value and moved into the result.
Value item(std::string type, Dictionary more = {}) {
  more.set("Type", std::move(type));
  return Value(std::move(more));
}

// Names run from 1 to `count` inclusive. The fixture registers frames 1 to 10, so a larger count
// would name pictures that the cache does not have.
Value frameList(int count) {
  Array names;
  for (int i = 1; i <= count; ++i) names.push_back("clip-frame-" + std::to_string(i) + ".png");
  return Value(std::move(names));
}

class AKHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    // The frames have no texture: the loader looks them up by name, and these tests compare the
    // frame objects, not their pixels.
    for (int i = 1; i <= 10; ++i)
      engine::SpriteFrameCache::instance().addSpriteFrame(
          engine::make<engine::SpriteFrame>(nullptr, engine::Rect(0, 0, 10, 10)), "clip-frame-" + std::to_string(i) + ".png");
  }
  void TearDown() override {
    // The tag delegate is shared static state. Left set, it would make tags yield actions in tests
    // that expect them to be skipped.
    AKHelpers::setTagDelegate(nullptr);
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::Director::instance().reset();
  }
  // {"walk": 10 frames, default length, repeat as given}
  static AKHelpers::AnimationSet walkSet(Value repeat = {}) {
    // No "Duration" is given, so the loader's default length applies.
    Dictionary entry{{"Frames", frameList(10)}};
    // None leaves the "RepeatCount" key out altogether, which is not the same as passing 0:
    // without the key the animation is finite, with 0 it runs forever.
    if (!repeat.isNone()) entry.set("RepeatCount", repeat);
    return AKHelpers::animationSetFromDictionary(Dictionary{{"walk", Value(entry)}}).value();
  }
};

TEST_F(AKHelpersTest, NormalisationCollapsesKeepsAndRenames) {
  const Value leaf = item("Delay", {{"Duration", 1.0}});
  struct Case {
    const char* what;
    Value in;
    Value expected;
  };
  // A dictionary without "Type" normalises to none, which is why the empty ones vanish from a
  // sequence and empty a loop. A sequence of one collapses to its item, but a random spawn of one
  // keeps its entry, because "Chance" and other keys sit on the entry around the item. The item
  // inside that entry is still normalised, so its one-item sequence becomes the leaf.
  const std::vector<Case> cases = {
      {"one-item sequence is its item", item("Sequence", {{"Items", Array{leaf}}}), leaf},
      {"empty spawn is none", item("Spawn", {{"Items", Array{}}}), Value()},
      {"nil items are left out", item("Sequence", {{"Items", Array{leaf, Value(Dictionary{}), leaf}}}),
       item("Sequence", {{"Items", Array{leaf, leaf}}})},
      {"Repeat without Count", item("Repeat", {{"Item", leaf}}), item("Loop", {{"Count", 0}, {"Item", leaf}})},
      {"loop of nothing is none", item("Loop", {{"Item", Value(Dictionary{})}}), Value()},
      {"one-entry random spawn stays",
       item("RandomItem", {{"Items", Array{Value(Dictionary{{"Item", item("Sequence", {{"Items", Array{leaf}}})},
                                                            {"Chance", 1.0}, {"Note", "x"}})}}}),
       item("RandomSpawn", {{"Items", Array{Value(Dictionary{{"Item", leaf}, {"Chance", 1.0}, {"Note", "x"}})}}})},
      {"unknown type unchanged", item("Wobble", {{"Size", 3}}), item("Wobble", {{"Size", 3}})},
      {"no type is none", Value(Dictionary{{"Items", Array{leaf}}}), Value()},
  };
  for (const Case& c : cases) {
    // Key order may differ from the expectation's; compare by key.
    const Value got = AKHelpers::clipItemWithDictionary(c.in);
    // Stops the test at a wrong type, before the two values are read as dictionaries.
    ASSERT_EQ(got.type(), c.expected.type()) << c.what;
    for (const auto& [key, value] : c.expected.asDictionary()) EXPECT_EQ(got[key], value) << c.what << ": " << key;
    // The loop above looks up the expected keys alone, so a surplus key in the result would show
    // up here and nowhere else.
    EXPECT_EQ(got.asDictionary().size(), c.expected.asDictionary().size()) << c.what;
  }
}

TEST_F(AKHelpersTest, PatternsNameTheirFramesInclusively) {
  auto names = [](Dictionary pattern) { return AKHelpers::frameNamesFromPattern(pattern); };
  EXPECT_EQ(names({{"Format", "walk%02d.png"}, {"StartIndex", 1}, {"EndIndex", 3}}),
            (std::vector<std::string>{"walk01.png", "walk02.png", "walk03.png"}));
  // An end one below the start is a valid empty range and gives an empty list. A missing index, or
  // a format that does not take an integer, gives no list at all, and callers can tell the two
  // apart.
  EXPECT_EQ(names({{"Format", "walk%02d.png"}, {"StartIndex", 1}, {"EndIndex", 0}}), std::vector<std::string>{});
  EXPECT_EQ(names({{"Format", "walk%02d.png"}, {"StartIndex", 1}}), std::nullopt);
  EXPECT_EQ(names({{"Format", "walk%s.png"}, {"StartIndex", 1}, {"EndIndex", 2}}), std::nullopt);
}

TEST_F(AKHelpersTest, SetDefaultsAndUnusableEntries) {
  const AKHelpers::AnimationSet once = walkSet();
  EXPECT_NEAR(AKHelpers::durationOfAnimationWithName("walk", once), 0.33, 1e-5);
  // An animation without "RepeatCount" is still wrapped in a Repeat, so its action is finite.
  EXPECT_NE(engine::dynamicPtrCast<engine::Repeat>(AKHelpers::actionForAnimationWithName("walk", once)), nullptr);
  EXPECT_EQ(AKHelpers::initialFrameForAnimationWithName("walk", once),
            engine::SpriteFrameCache::instance().spriteFrameByName("clip-frame-1.png"));
  EXPECT_EQ(AKHelpers::finalFrameForAnimationWithName("walk", once),
            engine::SpriteFrameCache::instance().spriteFrameByName("clip-frame-10.png"));

  // A count of 0 means endless: the duration is infinity and the action a RepeatForever, so code
  // that adds up durations must expect infinity.
  const AKHelpers::AnimationSet forever = walkSet(0);
  EXPECT_TRUE(std::isinf(AKHelpers::durationOfAnimationWithName("walk", forever)));
  EXPECT_NE(engine::dynamicPtrCast<engine::RepeatForever>(AKHelpers::actionForAnimationWithName("walk", forever)),
            nullptr);

  // Unknown names answer empty.
  EXPECT_EQ(AKHelpers::durationOfAnimationWithName("run", once), 0);
  // An unknown name is no error: it yields a duration of 0 and null for the action and the frame,
  // so callers have to check for null.
  EXPECT_EQ(AKHelpers::actionForAnimationWithName("run", once), nullptr);
  EXPECT_EQ(AKHelpers::finalFrameForAnimationWithName("run", once), nullptr);

  // "Frames" as a number, absent, or naming only missing frames: the whole set is none.
  for (const Value& entry : {Value(Dictionary{{"Frames", 3}}), Value(Dictionary{{"Duration", 1.0}}),
                             Value(Dictionary{{"Frames", Array{"no-such-frame.png"}}})}) {
    // A good "walk" stands beside the bad entry to show that one unusable entry voids the whole
    // set, and with it the clip that carries the set, instead of being dropped by itself.
    const Dictionary set{{"walk", Value(Dictionary{{"Frames", frameList(2)}})}, {"bad", entry}};
    EXPECT_EQ(AKHelpers::animationSetFromDictionary(set), std::nullopt);
    EXPECT_EQ(AKHelpers::animationClipFromDictionary({{"AnimationSet", Value(set)}, {"Clip", item("Delay")}}),
              std::nullopt);
  }
}

TEST_F(AKHelpersTest, SequencesSkipItemsWithoutActionAndTagsWithoutDelegate) {
  const AKHelpers::AnimationSet set = walkSet();
  // Normalising keeps all four items, since "Wobble" has a type even though no action is known for
  // it. The skipping happens later, when actions are built.
  const Value clip = AKHelpers::clipItemWithDictionary(item(
      "Sequence", {{"Items", Array{item("Animation", {{"Name", "walk"}}), item("Tag", {{"Name", "t"}}),
                                   item("Wobble"), item("Delay", {{"Duration", 0.5}})}}}));
  Ptr<engine::Sequence> sequence =
      engine::dynamicPtrCast<engine::Sequence>(AKHelpers::actionForAnimationClipItem(clip, set));
  ASSERT_NE(sequence, nullptr);
  // The tag yields nothing because no delegate is set, and "Wobble" nothing because its type is
  // unknown. The animation's 0.33 s and the delay's 0.5 s remain, 0.83 s together.
  EXPECT_EQ(sequence->actionCount(), 2u);
  EXPECT_NEAR(sequence->duration(), 0.83, 1e-5);
  // With no item left to run, the answer is null and not an empty sequence.
  EXPECT_EQ(AKHelpers::actionForAnimationClipItem(item("Sequence", {{"Items", Array{item("Wobble"), item("Tag")}}}), set),
            nullptr);
}

// Keeps nodes and names in the order of the calls. It is counted, so dropping the test's reference
// destroys it while the loader still has it set as delegate.
class TagListener : public engine::Ref, public bsk::AnimationClipTagDelegate {
 public:
  void animationClipOnNode(engine::Node* node, const std::string& name) override {
    nodes.push_back(node);
    names.push_back(name);
  }
  std::vector<engine::Node*> nodes;
  std::vector<std::string> names;
};

TEST_F(AKHelpersTest, TagsTellTheDelegateWithTheRunningNodeWhileItLives) {
  Ptr<TagListener> listener = engine::make<TagListener>();
  // Has to come before the clip is applied: a tag built while there is no delegate yields no
  // action, and setting one afterwards would not bring it back.
  AKHelpers::setTagDelegate(listener.get());
  const AKHelpers::AnimationClip clip = AKHelpers::animationClipFromDictionary(
      {{"AnimationSet", Value(Dictionary{{"walk", Value(Dictionary{{"Frames", frameList(2)}})}})},
       {"Clip", item("Sequence", {{"Items", Array{item("Delay", {{"Duration", 0.1}}), item("Tag", {{"Name", "landed"}})}}})}})
                                                   .value();
  engine::Director& director = engine::Director::instance();
  Ptr<engine::Scene> scene = engine::create<engine::Scene>();
  director.replaceScene(scene);
  director.step(1.0f / 60);
  Ptr<engine::Sprite> frog = engine::Sprite::createWithSpriteFrameName("clip-frame-1.png");
  scene->addChild(frog);
  AKHelpers::applyAnimationClip(clip, frog.get());
  // 12 frames are 0.2 s, enough to get through the 0.1 s delay and reach the tag behind it. The
  // exact lists below also show that it fires once.
  for (int i = 0; i < 12; ++i) director.step(1.0f / 60);
  EXPECT_EQ(listener->names, std::vector<std::string>{"landed"});
  EXPECT_EQ(listener->nodes, std::vector<engine::Node*>{frog.get()});

  // A delegate that went away is no delegate: tags are left out again.
  listener = nullptr;
  // Setting the delegate did not keep the listener alive, so releasing the test's reference is
  // enough for the loader to report none.
  EXPECT_FALSE(AKHelpers::hasTagDelegate());
  EXPECT_EQ(AKHelpers::tagActionWithDictionary(item("Tag", {{"Name", "x"}})), nullptr);
}

TEST_F(AKHelpersTest, ClipFilesLoadByPathAndKeepInnerNamesInTheResources) {
  // The folder name is fixed, so a failed assertion can leave files behind. Creating the folder
  // again is no error, and the files are written anew on the next run.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bsk-akhelpers-test";
  std::filesystem::create_directories(folder);
  const std::filesystem::path setFile = folder / "set.plist";
  ASSERT_TRUE(engine::plist::writeFile(setFile, Value(Dictionary{{"walk", Value(Dictionary{{"Frames", frameList(3)}})}})));
  // Shared by both clip files, so they differ in how they supply their animation set: one inline,
  // the other by path.
  const Value root = item("Loop", {{"Item", item("Animation", {{"Name", "walk"}})}, {"Count", 2}});
  const std::filesystem::path inlineClip = folder / "inline.plist";
  // This entry uses "Frame" with a single name in place of a "Frames" list, and that must load as
  // a set too.
  ASSERT_TRUE(engine::plist::writeFile(
      inlineClip, Value(Dictionary{{"AnimationSet", Value(Dictionary{{"walk", Value(Dictionary{{"Frame", "clip-frame-1.png"}})}})},
                                   {"Clip", root}})));
  // Names its set by an absolute path outside the game's resources.
  const std::filesystem::path escaping = folder / "escaping.plist";
  ASSERT_TRUE(engine::plist::writeFile(escaping, Value(Dictionary{{"AnimationSet", setFile.string()}, {"Clip", root}})));

  std::optional<AKHelpers::AnimationClip> clip = AKHelpers::animationClipFromPlist(inlineClip.string());
  ASSERT_TRUE(clip.has_value());
  Ptr<engine::Repeat> loop = engine::dynamicPtrCast<engine::Repeat>(AKHelpers::actionForAnimationClip(*clip));
  ASSERT_NE(loop, nullptr);
  // The count of 2 in the file arrives as a Repeat of two rounds, whereas a count of 0 would mean
  // endless.
  EXPECT_EQ(loop->times(), 2u);
  EXPECT_TRUE(AKHelpers::animationSetFromPlist(setFile.string()).has_value());

  // The set file itself is sound, as it loaded two lines up when the caller passed its path. It is
  // refused here because the path came from inside a clip file, and the clip fails with it.
  EXPECT_EQ(AKHelpers::animationClipFromPlist(escaping.string()), std::nullopt);
  EXPECT_EQ(AKHelpers::animationClipFromPlist((folder / "missing.plist").string()), std::nullopt);
  // A relative path that climbs out with ".." gives no clip, the same answer as for a missing
  // file.
  EXPECT_EQ(AKHelpers::animationClipFromPlist("../escape.plist"), std::nullopt);
  std::filesystem::remove_all(folder);
}

}  // namespace
