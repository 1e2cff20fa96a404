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
// The fruit-conveyor mini-game (Level06).
SheetSpec konveer1Sheet();
SheetSpec konveer2Sheet();
// The candy-bounce mini-game (Level13).
SheetSpec platformItemsSheet();
SheetSpec candyCloudsSheet();
SheetSpec candyBigCloudsSheet();
SheetSpec fruitFrog1Sheet();
SheetSpec fruitFrog2Sheet();
SheetSpec fruitFrog3Sheet();
SheetSpec fruitFrog4Sheet();
SheetSpec gameTip06Sheet();
std::vector<ImageSpec> fruitConveyorImages();
// The tower-building mini-game (Level07).
SheetSpec buildSheet();
SheetSpec build1Sheet();
SheetSpec build568hSheet();
SheetSpec gameTip07Sheet();
std::vector<ImageSpec> towerImages();
// The volleyball mini-game (Level21).
SheetSpec level21Sheet();
SheetSpec sumoEyesSheet();
SheetSpec gameTip21Sheet();
std::vector<ImageSpec> level21Images();
// The two-player sumo mini-game (Level10).
SheetSpec gameTip10Sheet();
std::vector<ImageSpec> sumoRingImages();
// The balloon duel mini-game (Level18).
SheetSpec level18Sheet();
SheetSpec gameTip18Sheet();
std::vector<ImageSpec> level18Images();
// The space jet-pack mini-game (Level16).
SheetSpec level16Sheet();
SheetSpec level16Back01Sheet();
SheetSpec level16Back02Sheet();
SheetSpec level16HorizonSheet();
SheetSpec level16BonusSheet();
SheetSpec planet01Sheet();
SheetSpec cosmoEffectSheet();
SheetSpec cosmoFrogSheet();
SheetSpec gameTip16Sheet();
// The ball keep-up mini-game (Level14).
SheetSpec bubbleLevel14Sheet();
SheetSpec bubbleSheet();
SheetSpec gameTip14Sheet();
std::vector<ImageSpec> level14Images();
SheetSpec candySplashSheet();
SheetSpec candyFlyingClockSheet();
SheetSpec candyWavesSheet();
SheetSpec gameTip13Sheet();
std::vector<ImageSpec> candyBounceImages();
// The candy-logs mini-game (Level08).
SheetSpec candiesSheet();
SheetSpec logsFrogJumpSheet();
SheetSpec logsFrogChewSheet();
SheetSpec frogIdleSmallSheet();
SheetSpec gameTip08Sheet();
std::vector<ImageSpec> candyLogsImages();
// The colour-pairs mini-game (Level17).
SheetSpec colorPinkSheet();
SheetSpec colorYellowSheet();
SheetSpec colorGreen2Sheet();
SheetSpec colorPurpleSheet();
SheetSpec gameTip17Sheet();
std::vector<ImageSpec> colourPairsImages();
// The toy-factory mini-game (Level19).
SheetSpec level19ToysSheet();
SheetSpec level19TransporterSheet();
SheetSpec level19FrogSheet();
SheetSpec gameTip19Sheet();
std::vector<ImageSpec> toyFactoryImages();
// The colour-sorting mini-game (Level20).
SheetSpec level20FrogRedSheet();
SheetSpec level20FrogBlueSheet();
SheetSpec level20FrogPinkSheet();
SheetSpec level20FrogGreenSheet();
SheetSpec level20FrogPurpleSheet();
SheetSpec level20FrogYellowSheet();
SheetSpec level20FrogOrangeSheet();
SheetSpec level20FrogGreySheet();
SheetSpec level20BallsSheet();
SheetSpec gameTip20Sheet();
std::vector<ImageSpec> level20Images();
// The window shooting gallery (Level23).
SheetSpec level23Sheet();
SheetSpec gameTip23Sheet();
std::vector<ImageSpec> level23Images();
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
// The bath mini-game (Level12); its bubble frames go into the ball keep-up game's "bubble" sheet.
SheetSpec bathShowerSheet();
SheetSpec frogBathSheet();
SheetSpec frogWithBrushSheet();
SheetSpec gameTip12Sheet();
std::vector<ImageSpec> bathImages();
// The underwater art shared by the ascent and the maze (Level22, Level24).
SheetSpec frogSwimSheet();
SheetSpec fishSheet();
std::vector<ImageSpec> underwaterImages();
// The underwater ascent (Level22).
SheetSpec level22Sheet();
SheetSpec gameTip22Sheet();
std::vector<ImageSpec> level22Images();
// The stick-climbing mini-game (Level09); its sky strips are the flying frog's "bg".
SheetSpec level09ItemsSheet();
SheetSpec stickBrokenSheet();
SheetSpec frogJumpSheet();
SheetSpec frogLogIdleSheet();
SheetSpec stickMountainsSheet();
SheetSpec stickBottomSheet();
SheetSpec stickBottom568hSheet();
SheetSpec gameTip09Sheet();
// The underwater maze (Level24); its swimming frog and fish are the shared underwater art.
SheetSpec level24Sheet();
SheetSpec frogSwimIdleSheet();
SheetSpec gameTip24Sheet();
std::vector<ImageSpec> level24Images();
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
    // The fruit-conveyor mini-game (Level06).
    konveer1Sheet, konveer2Sheet, fruitFrog1Sheet, fruitFrog2Sheet, fruitFrog3Sheet, fruitFrog4Sheet,
    gameTip06Sheet,
    // The tower-building mini-game (Level07).
    buildSheet, build1Sheet, build568hSheet, gameTip07Sheet,
    // The volleyball mini-game (Level21).
    level21Sheet, gameTip21Sheet,
    // The two-player sumo mini-game (Level10).
    sumoEyesSheet, gameTip10Sheet,
    // The balloon duel mini-game (Level18).
    level18Sheet, gameTip18Sheet,
    // The space jet-pack mini-game (Level16).
    level16Sheet, level16Back01Sheet, level16Back02Sheet, level16HorizonSheet, level16BonusSheet, planet01Sheet,
    cosmoEffectSheet, cosmoFrogSheet, gameTip16Sheet,
    // The ball keep-up mini-game (Level14).
    bubbleLevel14Sheet, bubbleSheet, gameTip14Sheet,
    // The candy-bounce mini-game (Level13).
    platformItemsSheet, candyCloudsSheet, candyBigCloudsSheet, candySplashSheet, candyFlyingClockSheet, candyWavesSheet, gameTip13Sheet,
    // The candy-logs mini-game (Level08).
    candiesSheet, logsFrogJumpSheet, logsFrogChewSheet, frogIdleSmallSheet, gameTip08Sheet,
    // The colour-pairs mini-game (Level17).
    colorPinkSheet, colorYellowSheet, colorGreen2Sheet, colorPurpleSheet, gameTip17Sheet,
    // The toy-factory mini-game (Level19).
    level19ToysSheet, level19TransporterSheet, level19FrogSheet, gameTip19Sheet,
    // The colour-sorting mini-game (Level20).
    level20FrogRedSheet, level20FrogBlueSheet, level20FrogPinkSheet, level20FrogGreenSheet,
    level20FrogPurpleSheet, level20FrogYellowSheet, level20FrogOrangeSheet, level20FrogGreySheet,
    level20BallsSheet, gameTip20Sheet,
    // The window shooting gallery (Level23).
    level23Sheet, gameTip23Sheet,
    // The skateboard-road mini-game (Level11).
    skateSheet, skateFrogSheet, speedupSheet, gameTip11Sheet,
    // The rail-cart mini-game (Level15).
    railAssetsSheet, railCoinSheet, railRoadSheet, level15BackgroundSheet, level15BackSheet, gameTip15Sheet,
    // The bath mini-game (Level12).
    bathShowerSheet, frogBathSheet, frogWithBrushSheet, gameTip12Sheet,
    // The underwater art shared by the ascent and the maze (Level22, Level24).
    frogSwimSheet, fishSheet,
    // The underwater ascent (Level22).
    level22Sheet, gameTip22Sheet,
    // The stick-climbing mini-game (Level09).
    level09ItemsSheet, stickBrokenSheet, frogJumpSheet, frogLogIdleSheet, stickMountainsSheet, stickBottomSheet,
    stickBottom568hSheet, gameTip09Sheet,
    // The underwater maze (Level24).
    level24Sheet, frogSwimIdleSheet, gameTip24Sheet,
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
                                           // The fruit-conveyor mini-game (Level06).
                                           fruitConveyorImages,
                                           // The tower-building mini-game (Level07).
                                           towerImages,
                                           // The volleyball mini-game (Level21).
                                           level21Images,
                                           // The two-player sumo mini-game (Level10).
                                           sumoRingImages,
                                           // The balloon duel mini-game (Level18).
                                           level18Images,
                                           // The ball keep-up mini-game.
                                           level14Images,
                                           // The candy-bounce mini-game (Level13).
                                           candyBounceImages,
                                           // The candy-logs mini-game (Level08).
                                           candyLogsImages,
                                           // The colour-pairs mini-game (Level17).
                                           colourPairsImages,
                                           // The toy-factory mini-game (Level19).
                                           toyFactoryImages,
                                           // The colour-sorting mini-game (Level20).
                                           level20Images,
                                           // The window shooting gallery (Level23).
                                           level23Images,
                                           // The skateboard-road mini-game (Level11).
                                           skateImages,
                                           // The bath mini-game (Level12).
                                           bathImages,
                                           // The underwater art shared by Level22 and Level24.
                                           underwaterImages,
                                           // The underwater ascent (Level22).
                                           level22Images,
                                           // The underwater maze (Level24).
                                           level24Images,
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

bool buildArt(AssetContext& ctx) { return writeArt(ctx, allSheets(), allImages()); }

}  // namespace bsk::assets
