#pragma once
// The main screen, for now a stand-in: the pond background ("background.png", its tall
// variant on the tall phone) with the screen's name on it. It keeps the hooks the start-up
// drives (the automatic banner switch and the banner request) so that the real screen can
// take its place.
//
// Main thread.

#include <string_view>

#include "engine/core/Layer.h"

namespace bsk {

class MainScreen : public engine::Layer {
 public:
  static constexpr std::string_view kBackgroundFile = "background.png";
  static constexpr std::string_view kTitle = "MainScreen";
  // The cross-promotion placement of the main screen's banner.
  static constexpr std::string_view kPromoPlacement = "main_screen";

  bool init() override;
  std::string className() const override { return "MainScreen"; }

  // Whether the banner is requested on entry by itself; the start-up switches it off and
  // asks for it once the intro is over.
  bool autoRunPromoBanner() const { return autoRunPromoBanner_; }
  void setAutoRunPromoBanner(bool on) { autoRunPromoBanner_ = on; }

  // Requests the banner for kPromoPlacement. The stand-in only counts the requests.
  void runPromoBanner();
  int promoBannerRequests() const { return promoBannerRequests_; }

 private:
  bool autoRunPromoBanner_ = true;
  int promoBannerRequests_ = 0;
};

}  // namespace bsk
