#pragma once
// Opening addresses in the desktop's browser or store handler.
//
// The game links to web pages, its social-network pages and store pages. Only the schemes in
// the table in UrlOpener.cpp (http, https and the store's itms schemes) are ever handed on;
// anything else, or anything malformed, is refused without starting a process. The address
// is passed as one argument to the opener program, never through a shell.
//
// Main thread (it answers at once; the opener program runs on by itself).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class UrlOpener : public Ref {
 public:
  // Whether something took the address. False for refused schemes and malformed addresses.
  virtual bool open(std::string_view url) = 0;
};

// Whether `url` is well formed with a scheme the system opener may hand on.
bool isOpenableUrl(std::string_view url);

// Opens through `xdg-open` (started with posix_spawnp, the address as its only argument).
Ptr<UrlOpener> makeSystemUrlOpener();

// Test stand-in: records every address it is asked to open and answers `takes(url)`, by
// default isOpenableUrl. Set `takes` to make, say, an app address find no taker.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool open(std::string_view url) override;

  std::vector<std::string> requested;  // every call, in order
  std::vector<std::string> opened;     // the calls that answered true
  std::function<bool(std::string_view)> takes = isOpenableUrl;
};

}  // namespace engine
