#pragma once
// The prompt that asks the player to rate the game: a frog animation, the question in lines
// and the answers yes, no and later, which steer the profile's rate counter (yes and no stop
// it for good, later starts it over). Yes also opens the game's review page through the
// URL opener set at launch. The close cross is hidden and off: only an answer closes it.
// Main thread.

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "game/ui/PopUpLayer.h"

namespace bsk {

class RateItLayer : public PopUpLayer {
 public:
  static constexpr const char* kButtonSheet = "rate-buttons.plist";
  static constexpr const char* kFrogSheet = "rate-it.plist";
  static constexpr const char* kFrogFrameFormat = "rate-it%.4i.png";
  static constexpr float kFrogFrameDelay = 0.04f;
  static constexpr const char* kAnswerFont = "dragu.fnt";
  static constexpr float kAnswerScale = 0.7f;
  static constexpr const char* kTextFont = "dragu_ranks.fnt";
  // Fractions of the background's height: the first line, and the step down per line.
  static constexpr float kFirstLineY = 0.89f;
  static constexpr float kLineStep = 0.07f;
  static constexpr float kCharactersTextScale = 0.6f;
  static constexpr engine::Color3B kCharactersTextColor{255, 220, 0};
  // The setting that holds the store's review page.
  static constexpr const char* kReviewPageSetting = "ReviewPageURL";

  // The opener the yes answer uses (set at launch); null: nothing opens.
  static void setUrlOpener(engine::Ptr<engine::UrlOpener> opener);
  static engine::Ptr<engine::UrlOpener> urlOpener();

  static engine::Ptr<RateItLayer> rateItWithColor(engine::Color4B color, float width, float height);

  ~RateItLayer() override;
  std::string className() const override { return "RateItLayer"; }

  using PopUpLayer::initWithColor;
  bool initWithColor(engine::Color4B color, float width, float height) override;
  bool init() override { return initWithColor({0, 0, 0, 0}, 0, 0); }

  // Lines split at "\n"; nullopt keeps the lines shown.
  void setText(std::optional<std::string> text);
  const std::optional<std::string>& text() const { return text_; }
  const std::vector<engine::Ptr<engine::Node>>& textLabels() const { return textLabels_; }

  void selectorYes();
  void selectorNo();
  void selectorLater();

  bool affectToRateProgress() const { return affectToRateProgress_; }
  void setAffectToRateProgress(bool affect) { affectToRateProgress_ = affect; }

 private:
  void addFrog();
  void addAnswer(void (RateItLayer::*selector)(), const char* frame, const char* key, float y);

  std::vector<engine::Ptr<engine::Node>> textLabels_;
  std::optional<std::string> text_;
  bool affectToRateProgress_ = true;
};

}  // namespace bsk
