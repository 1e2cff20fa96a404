/*
 * Turns property lists into actions that nodes can run. A clip is read in two parts: its animation
 * set becomes named animations with repeat counts, and its tree of items is normalised by
 * clipItemWithDictionary, which drops what it can't use. actionForAnimationClipItem then walks
 * that tree, looks animations up by name in the set, and is called again by the container builders
 * for their children. Failure travels upwards as a none value, a null pointer or nullopt. Frames
 * made from picture files go into the shared sprite frame cache, and tag items report to one
 * delegate shared by all clips.
 */
#include "game/level/AKHelpers.h"

#include "game/level/AKCCRandomDelayTime.h"
#include "game/level/AKCCRandomSpawn.h"
#include "game/level/AKCCSoundEffect.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include "engine/actions/Animate.h"
#include "engine/actions/ContainerActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/platform/Folders.h"
#include "engine/plist/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/text/TextFormat.h"
#include "game/ui/AudioFacade.h"

namespace bsk {

namespace {

using engine::Action;
using engine::FiniteTimeAction;
using engine::Ptr;
using engine::plist::Array;
using engine::plist::Dictionary;
using engine::plist::Value;


// Gives null for an action of another kind; the containers take finite actions only, so their
// builders test for it.
Ptr<FiniteTimeAction> asFinite(const Ptr<Action>& action) {
  return engine::dynamicPtrCast<FiniteTimeAction>(action);
}

const std::string& typeOf(const Value& item) { return item["Type"].asString(); }

// A dictionary's "Items" array normalised, None results left out.
Array normalisedItems(const Array& items) {
  Array out;
  for (const Value& child : items) {
    Value normalised = AKHelpers::clipItemWithDictionary(child);
    if (!normalised.isNone()) out.push_back(std::move(normalised));
  }
  return out;
}

// Sequence and spawn share one rule: no items, none; one item, that item; else a new list.
Value listClipItem(const Value& item) {
  const Array& items = item["Items"].asArray();
  if (items.empty()) return {};
  // With one child the wrapper goes away, and the child's normalised form, which may be none,
  // takes its place.
  if (items.size() == 1) return AKHelpers::clipItemWithDictionary(items.front());
  // Only the original number of items decides between the cases, so a list of two with one
  // unusable child stays a list, now of one.
  return Value(Dictionary{{"Type", typeOf(item)}, {"Items", normalisedItems(items)}});
}

// The actions of the "Items", finite ones only, in order.
std::vector<Ptr<FiniteTimeAction>> itemActions(const Value& item, const AKHelpers::AnimationSet& set) {
  std::vector<Ptr<FiniteTimeAction>> actions;
  for (const Value& child : item["Items"].asArray())
    if (Ptr<FiniteTimeAction> action = asFinite(AKHelpers::actionForAnimationClipItem(child, set)))
      actions.push_back(std::move(action));
  return actions;
}

const AKHelpers::LoadedAnimation* findAnimation(const std::string& name, const AKHelpers::AnimationSet& set) {
  // The result points into the set, so it must not be used after the set is gone or the entry is
  // replaced.
  auto it = set.find(name);
  return it == set.end() ? nullptr : &it->second;
}

Ptr<engine::SpriteFrame> frameAt(const AKHelpers::LoadedAnimation& animation, bool last) {
  // Checked first because front and back are undefined on an empty vector.
  if (!animation.animation || animation.animation->frames().empty()) return nullptr;
  const auto& frames = animation.animation->frames();
  // A display frame that is not a SpriteFrame gives null as well.
  return engine::dynamicPtrCast<engine::SpriteFrame>(last ? frames.back() : frames.front());
}

}  // namespace

// ---- Frames -----------------------------------------------------------------------------

Ptr<engine::SpriteFrame> AKHelpers::frameFromFile(const std::string& name) {
  if (name.empty()) return nullptr;
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  // Looked up before the name is checked as a file, so frames of a loaded atlas are found even
  // though no picture file has their name.
  if (Ptr<engine::SpriteFrame> frame = cache.spriteFrameByName(name)) return frame;
  if (!engine::Folders::isSafeResourceName(name)) return nullptr;
  Ptr<engine::Texture2D> texture = engine::TextureCache::instance().addImage(name);
  if (!texture) return nullptr;
  Ptr<engine::SpriteFrame> frame =
      engine::make<engine::SpriteFrame>(texture, engine::Rect({0, 0}, texture->contentSize()));
  frame->setName(name);
  // Stored under the file name, so that the next request for it ends at the lookup above.
  cache.addSpriteFrame(frame, name);
  return frame;
}

AKHelpers::Frames AKHelpers::imageFramesFromArray(const Array& names) {
  // Names that give no frame are left out: the result can be shorter than the list, and the later
  // frames move up.
  Frames frames;
  for (const Value& name : names)
    if (Ptr<engine::SpriteFrame> frame = frameFromFile(name.asString())) frames.push_back(std::move(frame));
  return frames;
}

std::optional<std::vector<std::string>> AKHelpers::frameNamesFromPattern(const Dictionary& pattern) {
  // Two outcomes are kept apart: nullopt for a pattern that can't be used, an empty list for a
  // range that ends before it starts. Both ends belong to the range, so 3 to 5 gives three names.
  const Value* format = pattern.find("Format");
  const Value* start = pattern.find("StartIndex");
  const Value* end = pattern.find("EndIndex");
  if (!format || !start || !end || !format->isString() || !start->isNumber() || !end->isNumber())
    return std::nullopt;
  const int64_t first = start->asInt();
  const int64_t last = end->asInt();
  std::vector<std::string> names;
  if (last < first) return names;
  // The difference is one less than the number of names, so exactly kMaxPatternFrames names still
  // pass. Tested before the loop, so that a huge range builds no names at all.
  if (last - first >= kMaxPatternFrames) return std::nullopt;
  for (int64_t i = first; i <= last; ++i) {
    std::string name = TextFormat::frameName(format->asString(), i);
    if (name.empty()) return std::nullopt;  // not a one-integer format
    names.push_back(std::move(name));
  }
  return names;
}

std::optional<AKHelpers::Frames> AKHelpers::imageFramesFromPattern(const Dictionary& pattern) {
  std::optional<std::vector<std::string>> names = frameNamesFromPattern(pattern);
  // An unusable pattern fails as a whole, while a single name without a picture is merely left out
  // below.
  if (!names) return std::nullopt;
  Frames frames;
  for (const std::string& name : *names)
    if (Ptr<engine::SpriteFrame> frame = frameFromFile(name)) frames.push_back(std::move(frame));
  return frames;
}

std::optional<AKHelpers::Frames> AKHelpers::imageFramesFromPlist(const std::string& fileName) {
  std::optional<Value> list = readPlist(fileName, false);
  if (!list || !list->isArray()) return std::nullopt;
  return imageFramesFromArray(list->asArray());
}

// ---- Animation sets ---------------------------------------------------------------------

std::optional<AKHelpers::AnimationSet> AKHelpers::animationSetFromDictionary(const Dictionary& set) {
  // All or nothing: one entry without a usable frame makes the whole set fail, though the frames
  // loaded up to then stay in the cache.
  AnimationSet loaded;
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
  for (const auto& [name, entry] : set) {
    const std::string& atlas = entry["Atlas"].asString();
    // The atlases come first, because the frame lookups below search the cache that these calls
    // fill.
    if (!atlas.empty() && engine::Folders::isSafeResourceName(atlas)) cache.addSpriteFramesWithFile(atlas);
    for (const Value& more : entry["Atlases"].asArray())
      if (more.isString() && engine::Folders::isSafeResourceName(more.asString()))
        cache.addSpriteFramesWithFile(more.asString());

    std::optional<Frames> frames;
    // "Frame" wins over "Frames" when both are there, even if its own picture can't be loaded.
    const Value& single = entry["Frame"];
    const Value& list = entry["Frames"];
    if (!single.isNone()) {
      frames = Frames{};
      if (Ptr<engine::SpriteFrame> frame = frameFromFile(single.asString())) frames->push_back(std::move(frame));
    } else if (list.isArray()) {
      frames = imageFramesFromArray(list.asArray());
    } else if (list.isDictionary()) {
      frames = imageFramesFromPattern(list.asDictionary());
    }
    // No frames at all would give a zero-frame animation and a division by zero below.
    if (!frames || frames->empty()) return std::nullopt;

    const double count = static_cast<double>(frames->size());
    // "Duration" is the time of one pass, shared evenly by the frames that were found: 0.6 seconds
    // over 3 frames give 0.2 each. A picture that gave no frame isn't counted, so the others last
    // longer. Without the key, each frame lasts kDefaultFrameDuration.
    const double duration = entry["Duration"].asDouble(count * kDefaultFrameDuration);
    // A count of 0 or less is kept as it is and means endless to actionForAnimation and
    // durationOfAnimation.
    const int64_t repeat = entry["RepeatCount"].asInt(1);
    std::vector<Ptr<engine::DisplayFrame>> shown(frames->begin(), frames->end());
    loaded[name] = {engine::Animation::create(std::move(shown), static_cast<float>(duration / count)), repeat};
  }
  return loaded;
}

std::optional<AKHelpers::AnimationSet> AKHelpers::animationSetFromPlist(const std::string& file) {
  // Callers of this entry point may pass an absolute path; a set named inside a clip file may not.
  return animationSetFromFile(file, true);
}

std::optional<AKHelpers::AnimationSet> AKHelpers::animationSetFromFile(const std::string& file, bool allowAbsolute) {
  std::optional<Value> set = readPlist(file, allowAbsolute);
  if (!set || !set->isDictionary()) return std::nullopt;
  return animationSetFromDictionary(set->asDictionary());
}

Ptr<Action> AKHelpers::actionForAnimation(const LoadedAnimation& animation) {
  if (!animation.animation) return nullptr;
  Ptr<engine::Animate> animate = engine::Animate::create(animation.animation, false);
  if (animation.repeatCount <= 0) return engine::RepeatForever::create(animate);
  // Capped while still 64 bits wide: with a 32-bit unsigned, a plain cast would turn 4294967296
  // repeats into 0.
  const auto times = static_cast<unsigned>(std::min<int64_t>(animation.repeatCount, std::numeric_limits<unsigned>::max()));
  return engine::Repeat::create(animate, times);
}

Ptr<Action> AKHelpers::actionForAnimationWithName(const std::string& name, const AnimationSet& set) {
  const LoadedAnimation* animation = findAnimation(name, set);
  return animation ? actionForAnimation(*animation) : nullptr;
}

void AKHelpers::applyAnimation(const LoadedAnimation& animation, engine::Node* node) {
  if (!node) return;
  if (Ptr<Action> action = actionForAnimation(animation)) node->runAction(action);
}

void AKHelpers::applyAnimationWithName(const std::string& name, const AnimationSet& set, engine::Node* node) {
  // An unknown name starts nothing, and the node's running actions are left as they are.
  if (const LoadedAnimation* animation = findAnimation(name, set)) applyAnimation(*animation, node);
}

Ptr<engine::SpriteFrame> AKHelpers::initialFrameForAnimation(const LoadedAnimation& animation) {
  return frameAt(animation, false);
}

Ptr<engine::SpriteFrame> AKHelpers::finalFrameForAnimation(const LoadedAnimation& animation) {
  return frameAt(animation, true);
}

Ptr<engine::SpriteFrame> AKHelpers::initialFrameForAnimationWithName(const std::string& name, const AnimationSet& set) {
  const LoadedAnimation* animation = findAnimation(name, set);
  return animation ? initialFrameForAnimation(*animation) : nullptr;
}

Ptr<engine::SpriteFrame> AKHelpers::finalFrameForAnimationWithName(const std::string& name, const AnimationSet& set) {
  const LoadedAnimation* animation = findAnimation(name, set);
  return animation ? finalFrameForAnimation(*animation) : nullptr;
}

double AKHelpers::durationOfAnimation(const LoadedAnimation& animation) {
  if (!animation.animation) return 0;
  // Matches actionForAnimation, which repeats forever for the same counts.
  if (animation.repeatCount <= 0) return std::numeric_limits<double>::infinity();
  // Repeats times seconds per frame times frames: 2 repeats of 3 frames at 0.2 seconds last 1.2
  // seconds.
  return static_cast<double>(animation.repeatCount) * animation.animation->delayPerFrame() *
         static_cast<double>(animation.animation->frames().size());
}

double AKHelpers::durationOfAnimationWithName(const std::string& name, const AnimationSet& set) {
  const LoadedAnimation* animation = findAnimation(name, set);
  // An unknown name gives 0, the same as an entry that holds no animation.
  return animation ? durationOfAnimation(*animation) : 0;
}

// ---- Clips ------------------------------------------------------------------------------

std::optional<AKHelpers::AnimationClip> AKHelpers::animationClipFromPlist(const std::string& file) {
  std::optional<Value> clip = readPlist(file, true);
  if (!clip || !clip->isDictionary()) return std::nullopt;
  return animationClipFromDictionary(clip->asDictionary());
}

std::optional<AKHelpers::AnimationClip> AKHelpers::animationClipFromDictionary(const Dictionary& file) {
  // The set is either written out in the clip or named as a file; any other value leaves it empty
  // and the clip fails.
  const Value& setValue = file.get("AnimationSet");
  std::optional<AnimationSet> set;
  if (setValue.isDictionary())
    set = animationSetFromDictionary(setValue.asDictionary());
  else if (setValue.isString())
    set = animationSetFromFile(setValue.asString(), false);  // a name inside a file stays in the resources
  if (!set) return std::nullopt;
  // The tree must be normalised before actions are built from it: this step rewrites "Repeat" to
  // "Loop" and "RandomItem" to "RandomSpawn", and actionForAnimationClipItem knows only the latter
  // names.
  Value root = clipItemWithDictionary(file.get("Clip"));
  if (root.isNone()) return std::nullopt;
  // The items refer to animations by name alone, so the set has to travel with them.
  return AnimationClip{std::move(*set), std::move(root)};
}

Value AKHelpers::clipItemWithDictionary(const Value& item) {
  // Without a string "Type" an item becomes none, which the containers drop from their lists.
  if (!item.isDictionary() || !item["Type"].isString()) return {};
  const std::string& type = typeOf(item);
  if (type == "Sequence") return sequenceClipItemWithDictionary(item);
  if (type == "Spawn") return spawnClipItemWithDictionary(item);
  if (type == "Loop" || type == "Repeat") return loopClipItemWithDictionary(item);
  if (type == "RandomSpawn" || type == "RandomItem") return randomSpawnClipItemWithDictionary(item);
  // Leaf items pass unchanged, and so do unknown types; those are turned away later, when
  // actionForAnimationClipItem returns null for them.
  return item;
}

Value AKHelpers::sequenceClipItemWithDictionary(const Value& item) { return listClipItem(item); }

Value AKHelpers::spawnClipItemWithDictionary(const Value& item) { return listClipItem(item); }

Value AKHelpers::loopClipItemWithDictionary(const Value& item) {
  Value inner = clipItemWithDictionary(item["Item"]);
  // A loop around nothing is dropped as a whole, so that its parent can leave it out.
  if (inner.isNone()) return {};
  const Value& count = item["Count"];
  // A missing count is written as 0, which loopActionWithDictionary plays without end.
  return Value(Dictionary{{"Type", "Loop"}, {"Count", count.isNone() ? Value(0) : count}, {"Item", std::move(inner)}});
}

Value AKHelpers::randomSpawnClipItemWithDictionary(const Value& item) {
  const Array& entries = item["Items"].asArray();
  if (entries.empty()) return {};
  Array kept;
  for (const Value& entry : entries) {
    Value inner = clipItemWithDictionary(entry["Item"]);
    // A dropped entry takes its chance with it and the rest is not scaled up: if one of two
    // entries at 0.5 goes, about half of the starts run nothing.
    if (inner.isNone()) continue;
    // Working on a copy of the entry keeps its other keys, "Chance" among them; only the item is
    // replaced.
    Value copy = entry;
    copy.makeDictionary().set("Item", std::move(inner));
    kept.push_back(std::move(copy));
  }
  // Unlike in a sequence or spawn, a single entry is not unwrapped, as its chance may be below 1
  // and would be lost.
  return Value(Dictionary{{"Type", "RandomSpawn"}, {"Items", std::move(kept)}});
}

Ptr<Action> AKHelpers::actionForAnimationClip(const AnimationClip& clip) {
  return actionForAnimationClipItem(clip.clip, clip.animationSet);
}

void AKHelpers::applyAnimationClip(const AnimationClip& clip, engine::Node* node) {
  if (!node) return;
  if (Ptr<Action> action = actionForAnimationClip(clip)) node->runAction(action);
}

// Builds the action for one item and, through the container builders, for everything below it.
// Each call makes new action objects, while the animations they play are the ones held by the set.
// An unknown type, or an item that lacks what it needs, gives null, and the container around it
// goes on without it.
Ptr<Action> AKHelpers::actionForAnimationClipItem(const Value& item, const AnimationSet& set) {
  if (!item.isDictionary()) return nullptr;
  const std::string& type = typeOf(item);
  if (type == "Sequence") return sequenceActionWithDictionary(item, set);
  if (type == "Spawn") return spawnActionWithDictionary(item, set);
  if (type == "SoundEffect") return soundEffectActionWithDictionary(item);
  if (type == "Animation") return animationActionWithDictionary(item, set);
  if (type == "Loop") return loopActionWithDictionary(item, set);
  if (type == "Delay") return delayActionWithDictionary(item);
  if (type == "RandomDelay") return randomDelayActionWithDictionary(item);
  if (type == "RandomSpawn") return randomSpawnActionWithDictionary(item, set);
  if (type == "Tag") return tagActionWithDictionary(item);
  return nullptr;
}

Ptr<Action> AKHelpers::sequenceActionWithDictionary(const Value& item, const AnimationSet& set) {
  std::vector<Ptr<FiniteTimeAction>> actions = itemActions(item, set);
  // Happens when no child gave a finite action; the null lets an outer container skip this one
  // too.
  if (actions.empty()) return nullptr;
  // Joined pairwise from the left: ((first then second) then third) ...
  Ptr<FiniteTimeAction> joined = actions.front();
  for (size_t i = 1; i < actions.size(); ++i) joined = engine::Sequence::create(joined, actions[i]);
  return joined;
}

Ptr<Action> AKHelpers::spawnActionWithDictionary(const Value& item, const AnimationSet& set) {
  std::vector<Ptr<FiniteTimeAction>> actions = itemActions(item, set);
  if (actions.empty()) return nullptr;
  Ptr<FiniteTimeAction> joined = actions.front();
  // Nested in pairs like the sequence, but each pair runs together; a single action is returned
  // without a wrapper.
  for (size_t i = 1; i < actions.size(); ++i) joined = engine::Spawn::create(joined, actions[i]);
  return joined;
}

Ptr<Action> AKHelpers::loopActionWithDictionary(const Value& item, const AnimationSet& set) {
  Ptr<FiniteTimeAction> inner = asFinite(actionForAnimationClipItem(item["Item"], set));
  // Nothing to repeat, or an inner action that isn't finite: the loop as a whole gives no action.
  if (!inner) return nullptr;
  const int64_t count = item["Count"].asInt(0);
  // A missing count reads as 0 and so also repeats forever.
  if (count < 1) return engine::RepeatForever::create(inner);
  // Capped before the cast for the same reason as in actionForAnimation.
  return engine::Repeat::create(inner, static_cast<unsigned>(std::min<int64_t>(count, std::numeric_limits<unsigned>::max())));
}

Ptr<Action> AKHelpers::randomSpawnActionWithDictionary(const Value& item, const AnimationSet& set) {
  std::vector<AKCCRandomSpawn::Entry> entries;
  // Entries without a finite action are left out together with their chance. A missing "Chance"
  // counts as 0 and adds nothing to the running sum, so such an entry is practically never picked.
  for (const Value& entry : item["Items"].asArray())
    if (Ptr<FiniteTimeAction> action = asFinite(actionForAnimationClipItem(entry["Item"], set)))
      entries.push_back({std::move(action), static_cast<float>(entry["Chance"].asDouble(0))});
  // An empty list still gives an action here, one that lasts 0 seconds, where a sequence would
  // give null.
  return AKCCRandomSpawn::actionWithItems(std::move(entries));
}

Ptr<Action> AKHelpers::animationActionWithDictionary(const Value& item, const AnimationSet& set) {
  return actionForAnimationWithName(item["Name"].asString(), set);
}

Ptr<Action> AKHelpers::soundEffectActionWithDictionary(const Value& item) {
  const std::string& file = item["File"].asString();
  // The name is data from a clip, so it has to pass the resource name check before it reaches the
  // audio facade.
  if (file.empty() || !engine::Folders::isSafeResourceName(file)) return nullptr;
  return AKCCSoundEffect::actionWithEffectName(file);
}

Ptr<Action> AKHelpers::delayActionWithDictionary(const Value& item) {
  // A negative duration is raised to 0; a missing one is 0 already.
  return engine::DelayTime::create(std::max(0.0f, static_cast<float>(item["Duration"].asDouble(0))));
}

Ptr<Action> AKHelpers::randomDelayActionWithDictionary(const Value& item) {
  // Missing bounds count as 0, so an item with neither waits for no time.
  return AKCCRandomDelayTime::actionWithMinDuration(static_cast<float>(item["MinValue"].asDouble(0)),
                                                    static_cast<float>(item["MaxValue"].asDouble(0)));
}

Ptr<Action> AKHelpers::tagActionWithDictionary(const Value& item) {
  // Decided when the action is built: without a delegate at that moment the tag is left out, and
  // one set later hears nothing from this action.
  if (!hasTagDelegate()) return nullptr;
  // The name is copied into the closure, since the action may run long after the item is gone. The
  // delegate is looked up only then, so a tag reaches the one set at that time.
  return engine::CallFuncN::create([name = item["Name"].asString()](engine::Node* node) { tellTagDelegate(node, name); });
}

// ---- Tag delegate -----------------------------------------------------------------------

engine::WeakDelegate<AnimationClipTagDelegate>& AKHelpers::tagDelegate() {
  // Made on first use and shared by all callers, so setting a delegate replaces the one before it
  // for every clip.
  static engine::WeakDelegate<AnimationClipTagDelegate> delegate;
  return delegate;
}

void AKHelpers::tellTagDelegate(engine::Node* node, const std::string& name) {
  tagDelegate().with([&](AnimationClipTagDelegate& d) { d.animationClipOnNode(node, name); });
}

// ---- Files ------------------------------------------------------------------------------

std::optional<Value> AKHelpers::readPlist(const std::string& file, bool allowAbsolute) {
  if (file.empty()) return std::nullopt;
  const std::filesystem::path path(file);
  if (path.is_absolute()) {
    // Animation sets and clips opened by the caller may lie anywhere; frame lists and sets named
    // inside a clip must be resources.
    if (!allowAbsolute) return std::nullopt;
    return engine::plist::readFile(path);
  }
  // A refused name and a file that isn't found both end in nullopt, so callers can't tell them
  // apart.
  if (!engine::Folders::isSafeResourceName(file)) return std::nullopt;
  std::optional<std::filesystem::path> found = engine::Folders::shared().resourcePath(file);
  if (!found) return std::nullopt;
  return engine::plist::readFile(*found);
}

}  // namespace bsk
