// Sprite sheets and single pictures. Each sheet is one source file under tools/assets/art/
// (its size table and drawing) and one entry in the table below.
#include <vector>

#include "tools/assets/AssetContext.h"
#include "tools/assets/SpriteSheet.h"

namespace bsk::assets {

// Defined in tools/assets/art/*.cpp.
SheetSpec universalButtonBigSheet();
SheetSpec universalButtonLongSheet();
SheetSpec starCountHolderSheet();
SheetSpec starGlowSheet();
SheetSpec starGlow2Sheet();
SheetSpec loadingFrogSheet();
SheetSpec timeSheet();
SheetSpec menuSheet();
SheetSpec expBarSheet();
SheetSpec rateButtonsSheet();
SheetSpec rateItSheet();
SheetSpec gameTipsBackgroundSheet();
std::vector<ImageSpec> sharedImages();
SheetSpec mainScreenSheet();
SheetSpec achievNotificationSheet();
SheetSpec frogRanksSheet();
SheetSpec rankOneAnimSheet();
SheetSpec pinkFrogSheet();
SheetSpec pinkEyesSheet();
template <int Rank>
SheetSpec rankSheet();  // "rank_%02d", Rank from 1
template <int Index>
SheetSpec badgeSheet();  // "badge_<id>", Index in the game data's list of badges
SheetSpec achievNotDoneSheet();
SheetSpec achievEffectSheet();
SheetSpec achievTipSheet();
SheetSpec newRankSheet();
SheetSpec levelsHoldersSheet();
SheetSpec levelsHolders2Sheet();
SheetSpec lockSheet();
SheetSpec levelsBoxesSheet();
SheetSpec levelsBoxes02Sheet();
SheetSpec levelsBoxes03Sheet();
SheetSpec pagingAnimationSheet();
std::vector<ImageSpec> splashImages();
std::vector<ImageSpec> badgeImages();
std::vector<ImageSpec> newRankImages();
std::vector<ImageSpec> levelSelectImages();
std::vector<ImageSpec> shareImages();
std::vector<ImageSpec> shareTimerImages();
// The two-player result screen.
SheetSpec sumoSheet();
std::vector<ImageSpec> twoPlayerResultImages();
// Settings and credits screens.
SheetSpec flagsSheet();
std::vector<ImageSpec> creditsImages();
// The results screen.
SheetSpec scoreScreenSheet();
std::vector<ImageSpec> scoreScreenImages();
// Frog-popping and astro-frog mini-games (Level01, Level02).
SheetSpec frogRibbitSheet();
SheetSpec frogPopSheet();
SheetSpec helmetSheet();
SheetSpec helmetAnimationSheet();
std::vector<ImageSpec> level01Images();
SheetSpec astrofrogSheet();
SheetSpec spaceFrogLegsSheet();
SheetSpec asteroidsSheet();
std::vector<ImageSpec> level02Images();
// Help pictures of the mini-games (the level base layer's help overlay).
SheetSpec gameTip01Sheet();
SheetSpec gameTip02Sheet();
SheetSpec gameTip03Sheet();
SheetSpec gameTip04Sheet();
SheetSpec gameTip05Sheet();
// The colour-swap, flying-frog and lily-pad mini-games.
SheetSpec splatSheet();
SheetSpec colorGreenSheet();
SheetSpec colorOrangeSheet();
SheetSpec colorBlueSheet();
SheetSpec colorRedSheet();
std::vector<ImageSpec> colorSwapImages();
SheetSpec flyingBgSheet();
SheetSpec fly40Sheet();
SheetSpec fly41Sheet();
SheetSpec fly41EyesSheet();
SheetSpec fly42Sheet();
SheetSpec fly42TallSheet();
SheetSpec fly43Sheet();
SheetSpec fly44Sheet();
SheetSpec bgtileSheet();
SheetSpec jumper1Sheet();
SheetSpec jumper2Sheet();
SheetSpec frogJumpRibbitSheet();
// The skateboard-road mini-game (Level11).
SheetSpec skateSheet();
SheetSpec skateFrogSheet();
SheetSpec speedupSheet();
SheetSpec gameTip11Sheet();
std::vector<ImageSpec> skateImages();
// The rail-cart mini-game (Level15).
SheetSpec railAssetsSheet();
SheetSpec railCoinSheet();
SheetSpec railRoadSheet();
SheetSpec level15BackgroundSheet();
SheetSpec level15BackSheet();
SheetSpec gameTip15Sheet();
using SheetMaker = SheetSpec (*)();
constexpr SheetMaker kSheets[] = {
    universalButtonBigSheet, universalButtonLongSheet, starCountHolderSheet, starGlowSheet,
    starGlow2Sheet,          loadingFrogSheet,         timeSheet,            menuSheet,
    expBarSheet,             rateButtonsSheet,         rateItSheet,          gameTipsBackgroundSheet,
    mainScreenSheet,         achievNotificationSheet,  frogRanksSheet,       rankOneAnimSheet,
    pinkFrogSheet,           pinkEyesSheet,            achievNotDoneSheet,   achievEffectSheet,
    achievTipSheet,          newRankSheet,             levelsHoldersSheet,   levelsHolders2Sheet,
    lockSheet,               levelsBoxesSheet,         levelsBoxes02Sheet,   levelsBoxes03Sheet,
    pagingAnimationSheet,
    rankSheet<1>, rankSheet<2>, rankSheet<3>, rankSheet<4>, rankSheet<5>,
    rankSheet<6>, rankSheet<7>, rankSheet<8>, rankSheet<9>, rankSheet<10>,
    badgeSheet<0>, badgeSheet<1>, badgeSheet<2>, badgeSheet<3>, badgeSheet<4>, badgeSheet<5>,
    badgeSheet<6>, badgeSheet<7>, badgeSheet<8>, badgeSheet<9>, badgeSheet<10>, badgeSheet<11>,
    badgeSheet<12>, badgeSheet<13>, badgeSheet<14>, badgeSheet<15>, badgeSheet<16>, badgeSheet<17>,
    badgeSheet<18>, badgeSheet<19>, badgeSheet<20>, badgeSheet<21>, badgeSheet<22>, badgeSheet<23>,
    badgeSheet<24>, badgeSheet<25>, badgeSheet<26>, badgeSheet<27>, badgeSheet<28>, badgeSheet<29>,
    badgeSheet<30>, badgeSheet<31>, badgeSheet<32>, badgeSheet<33>, badgeSheet<34>, badgeSheet<35>,
    badgeSheet<36>, badgeSheet<37>, badgeSheet<38>, badgeSheet<39>, badgeSheet<40>, badgeSheet<41>,
    badgeSheet<42>, badgeSheet<43>, badgeSheet<44>, badgeSheet<45>, badgeSheet<46>, badgeSheet<47>,
    badgeSheet<48>, badgeSheet<49>, badgeSheet<50>, badgeSheet<51>, badgeSheet<52>, badgeSheet<53>,
    // Frog-popping and astro-frog mini-games (Level01, Level02).
    frogRibbitSheet, frogPopSheet, helmetSheet, helmetAnimationSheet, astrofrogSheet, spaceFrogLegsSheet,
    asteroidsSheet,
    // Help pictures of the mini-games (the level base layer's help overlay).
    gameTip01Sheet, gameTip02Sheet, gameTip03Sheet, gameTip04Sheet, gameTip05Sheet,
    // The colour-swap, flying-frog and lily-pad mini-games.
    splatSheet, colorGreenSheet, colorOrangeSheet, colorBlueSheet, colorRedSheet,
    flyingBgSheet, fly40Sheet, fly41Sheet, fly41EyesSheet, fly42Sheet, fly42TallSheet, fly43Sheet, fly44Sheet,
    bgtileSheet, jumper1Sheet, jumper2Sheet, frogJumpRibbitSheet,
    // The results screen.
    scoreScreenSheet,
    // The two-player result screen.
    sumoSheet,
    // Settings screen.
    flagsSheet,
    // The skateboard-road mini-game (Level11).
    skateSheet, skateFrogSheet, speedupSheet, gameTip11Sheet,
    // The rail-cart mini-game (Level15).
    railAssetsSheet, railCoinSheet, railRoadSheet, level15BackgroundSheet, level15BackSheet, gameTip15Sheet,
};

using ImageListMaker = std::vector<ImageSpec> (*)();
constexpr ImageListMaker kImageLists[] = {sharedImages, splashImages, badgeImages, newRankImages,
                                           levelSelectImages, shareImages,
                                           shareTimerImages,
                                           // The results screen.
                                           scoreScreenImages,
                                           // Frog-popping and astro-frog mini-games.
                                           level01Images, level02Images,
                                           // The colour-swap mini-game.
                                           colorSwapImages,
                                           // The two-player result screen.
                                           twoPlayerResultImages,
                                           // Credits screen.
                                           creditsImages,
                                           // The skateboard-road mini-game (Level11).
                                           skateImages,
};

std::vector<SheetSpec> allSheets() {
  std::vector<SheetSpec> out;
  for (SheetMaker make : kSheets) out.push_back(make());
  return out;
}

std::vector<ImageSpec> allImages() {
  std::vector<ImageSpec> out;
  for (ImageListMaker make : kImageLists)
    for (ImageSpec& i : make()) out.push_back(std::move(i));
  return out;
}

bool buildArt(AssetContext& ctx) {
  bool ok = true;
  for (const SheetSpec& sheet : allSheets()) ok = writeSheet(ctx, sheet) && ok;
  for (const ImageSpec& image : allImages()) ok = writeImage(ctx, image) && ok;
  return ok;
}

}  // namespace bsk::assets
