// Every resource the game asks for by name is in the built resource folder, and what is
// there is well formed: sheets parse and their frames lie inside their textures, "-hd"
// sheets carry the same frames, numbered runs are long enough and move, fonts cover the
// letters of our languages, sounds have the length their use needs, movies are movies.
//
// The tables below are the list of names: a screen or mini-game that adds resources adds
// its rows here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tools/ResourceFolder.h"
#include "tools/assets/SoundSynth.h"

namespace bsk::test {
namespace {

namespace fs = std::filesystem;

// Which texture files lie beside a sheet: "name.png", "name.pvr.ccz" or both. texturesOf turns the
// value into file names. Rows with Both get one more test, which compares the two textures pixel
// by pixel.
enum class Textures { Png, PvrCcz, Both };

// A run of frames "pattern" % i for i = 1, 2, ... that the game plays until a frame is
// missing (`exact` false) or for exactly `count` frames.
struct FrameRun {
  // A printf pattern with exactly one int conversion; numbered() fills it in. The frame names
  // carry no "-hd", because both scales of a sheet use the same names.
  const char* pattern;
  // With `exact` the length of the run, without it the least length. Either way it is counted from
  // frame 1 up to the first gap.
  int count;
  // False lets a run grow freely, as its player goes on to the last frame it finds. True also
  // refuses extra frames: a run of 28 fails with 29 just as it does with 27.
  bool exact;
};

// One sheet and what the game looks up in it. The row is written once and checked twice, for the
// plain sheet and for its "-hd" sibling, so it must be true of both.
struct SheetRow {
  // Without "-hd" and without extension; the tests append both. "menu" stands for "menu.plist" and
  // "menu-hd.plist".
  const char* name;
  Textures textures;
  // Frames asked for one by one. Sheets whose numbering doesn't start at 1 list their end frames
  // here, such as "fruit-frog0101.png" and "fruit-frog0200.png", because a run is counted from 1
  // and would come out as 0.
  std::vector<const char*> frames;
  // Numbered runs that start at 1. The sheet test checks their length, and a further test checks
  // that neighbouring frames differ. A sheet may hold several, as "score_screen" does with its
  // stars and glow.
  std::vector<FrameRun> runs;
};

// Give each sheet one row: the number of rows also sets the least number of sheet files expected
// in the folder, two per row. Frame names may repeat between sheets ("cloud1.png" is in "fly40"
// and in "bgtile"), as each row is looked up in its own sheet. Levels 15, 20 and 23 have no trick
// badge row, which agrees with the data test's table of what a level can earn.
const std::vector<SheetRow> kSheets = {
    {"universal_button_big", Textures::Png,
     {"01.png", "02.png", "03.png", "04.png", "05.png", "06.png", "07.png", "arrow.png"}, {}},
    {"universal_button_long", Textures::Png,
     {"uni_long_01.png", "uni_long_02.png", "uni_long_03.png", "uni_long_04.png", "uni_long_05.png",
      "uni_long_06.png", "uni_long_07.png"},
     {}},
    {"star_count_holder", Textures::Png, {"star_01.png", "star_02.png", "star_03.png", "star_counter_icon.png"}, {}},
    {"star_glow2", Textures::Png, {}, {{"star_glow_01%.4i.png", 8, false}}},
    {"star_glow", Textures::Png, {}, {{"star_glow_01%.4i.png", 8, false}}},
    {"loading-frog", Textures::Png, {}, {{"loading-frog%.4i.png", 8, false}}},
    // Played as "time00%02d.png" 1 to 28 by the mini-games and "time%.4i.png" until missing
    // by the results screen: both name the same 28 frames.
    {"time", Textures::Both, {}, {{"time%.4i.png", 28, true}}},
    {"menu", Textures::Png, {"top-box.png", "menu_pause.png", "menu_help.png", "menu-box.png"}, {}},
    {"exp_bar", Textures::Png,
     {"exp_bar.png", "exp_bar_shadow.png", "exp_bar_holder_back.png", "exp_bar_holder.png"}, {}},
    {"rate-buttons", Textures::Png, {"rate-button1.png", "rate-button2.png"}, {}},
    {"rate-it", Textures::Png, {}, {{"rate-it%.4i.png", 4, false}}},
    {"game_tips_background", Textures::Png, {"game_tips_background.png"}, {}},
    // The main screen: logo, arrow, button icons, the unseen-badge markers and the rank frogs
    // (each rank's sheet is named like its picture; the blinking eyes lie over ranks 2 and up).
    {"main_screen", Textures::Png,
     {"logo.png", "logo_shadow.png", "main_screen_arrow.png", "achievements.png", "settings.png"}, {}},
    {"achiev-notification", Textures::Png, {"ach-not1.png", "ach-not2.png"}, {}},
    {"frog-ranks", Textures::Png, {}, {{"rank-eye%.4i.png", 8, false}}},
    // The first rank plays frames 0-4, 5-53, 55-153 and 155-199 of its run.
    {"rank_01_anim", Textures::Png, {}, {{"rank_01_anim%.4i.png", 200, false}}},
    {"rank_01", Textures::Png, {"rank_01.png"}, {}},
    {"rank_02", Textures::Png, {"rank_02.png"}, {}},
    {"rank_03", Textures::Png, {"rank_03.png"}, {}},
    {"rank_04", Textures::Png, {"rank_04.png"}, {}},
    {"rank_05", Textures::Png, {"rank_05.png"}, {}},
    {"rank_06", Textures::Png, {"rank_06.png"}, {}},
    {"rank_07", Textures::Png, {"rank_07.png"}, {}},
    {"rank_08", Textures::Png, {"rank_08.png"}, {}},
    {"rank_09", Textures::Png, {"rank_09.png"}, {}},
    {"rank_10", Textures::Png, {"rank_10.png"}, {}},
    {"pink_frog", Textures::Png, {"pink_frog.png"}, {}},
    {"pink-eyes", Textures::Png, {}, {{"pink-frog-eyes%.4i.png", 8, false}}},
    // The level select: holders, icons, the padlock and the page marker.
    {"levels_holders", Textures::Png, {"level_holder.png", "level_holder_extra.png", "level_holder_social.png",
                                             "level_holder_original.png", "level_holder_soon.png", "holder_shadow.png"}, {}},
    {"levels_holders2", Textures::Png, {"level_holder_duel.png", "level_lock_holder.png"}, {}},
    {"lock", Textures::Png, {"lock_01.png", "lock_02.png", "lock_03.png", "lock_unlocked.png"}, {}},
    {"levels_boxes", Textures::Png,
     {"level_icon_01.png", "level_icon_02.png", "level_icon_03.png", "level_icon_04.png", "level_icon_05.png", "level_icon_06.png", "level_icon_07.png", "level_icon_08.png", "level_icon_09.png"}, {}},
    {"levels_boxes_02", Textures::Png,
     {"level_icon_10.png", "level_icon_11.png", "level_icon_12.png", "level_icon_13.png", "level_icon_14.png", "level_icon_15.png", "level_icon_16.png", "level_icon_17.png", "level_icon_18.png"}, {}},
    {"levels_boxes_03", Textures::Png,
     {"level_icon_19.png", "level_icon_20.png", "level_icon_21.png", "level_icon_22.png", "level_icon_23.png", "level_icon_24.png",
      "level_icon_facebook.png", "level_icon_get_original.png", "level_icon_coming_soon.png"},
     {}},
    {"paging_animation", Textures::Png, {}, {{"paging_01%.4i.png", 4, false}}},
    // Achievements, the in-play badge banner's shine, the results screen's tooltip and
    // new-rank pop-up; every badge of the game data has its own sheet.
    {"achiev_not_done", Textures::Png, {"achiev_not_done.png", "leaderboard.png"}, {}},
    {"achiev_effect", Textures::Png, {}, {{"achiev_effect_01%.4i.png", 6, false}}},
    {"achiev_tip", Textures::Png, {"achiev_tip.png"}, {}},
    {"new_rank", Textures::Png, {"new_rank_box_2.png", "cross.png"}, {}},
    {"badge_level01_trick", Textures::Png, {"badge_level01_trick.png"}, {}},
    {"badge_level01_highscore", Textures::Png, {"badge_level01_highscore.png"}, {}},
    {"badge_level01_total", Textures::Png, {"badge_level01_total.png"}, {}},
    {"badge_level02_trick", Textures::Png, {"badge_level02_trick.png"}, {}},
    {"badge_level02_highscore", Textures::Png, {"badge_level02_highscore.png"}, {}},
    {"badge_level02_total", Textures::Png, {"badge_level02_total.png"}, {}},
    {"badge_level03_trick", Textures::Png, {"badge_level03_trick.png"}, {}},
    {"badge_level03_highscore", Textures::Png, {"badge_level03_highscore.png"}, {}},
    {"badge_level03_total", Textures::Png, {"badge_level03_total.png"}, {}},
    {"badge_level04_trick", Textures::Png, {"badge_level04_trick.png"}, {}},
    {"badge_level04_highscore", Textures::Png, {"badge_level04_highscore.png"}, {}},
    {"badge_level04_total", Textures::Png, {"badge_level04_total.png"}, {}},
    {"badge_level05_trick", Textures::Png, {"badge_level05_trick.png"}, {}},
    {"badge_level05_highscore", Textures::Png, {"badge_level05_highscore.png"}, {}},
    {"badge_level05_total", Textures::Png, {"badge_level05_total.png"}, {}},
    {"badge_level06_trick", Textures::Png, {"badge_level06_trick.png"}, {}},
    {"badge_level06_highscore", Textures::Png, {"badge_level06_highscore.png"}, {}},
    {"badge_level06_total", Textures::Png, {"badge_level06_total.png"}, {}},
    {"badge_level07_trick", Textures::Png, {"badge_level07_trick.png"}, {}},
    {"badge_level07_highscore", Textures::Png, {"badge_level07_highscore.png"}, {}},
    {"badge_level07_total", Textures::Png, {"badge_level07_total.png"}, {}},
    {"badge_level08_trick", Textures::Png, {"badge_level08_trick.png"}, {}},
    {"badge_level08_highscore", Textures::Png, {"badge_level08_highscore.png"}, {}},
    {"badge_level08_total", Textures::Png, {"badge_level08_total.png"}, {}},
    {"badge_level09_trick", Textures::Png, {"badge_level09_trick.png"}, {}},
    {"badge_level09_highscore", Textures::Png, {"badge_level09_highscore.png"}, {}},
    {"badge_level09_total", Textures::Png, {"badge_level09_total.png"}, {}},
    {"badge_level11_trick", Textures::Png, {"badge_level11_trick.png"}, {}},
    {"badge_level11_highscore", Textures::Png, {"badge_level11_highscore.png"}, {}},
    {"badge_level11_total", Textures::Png, {"badge_level11_total.png"}, {}},
    {"badge_level12_trick", Textures::Png, {"badge_level12_trick.png"}, {}},
    {"badge_level12_highscore", Textures::Png, {"badge_level12_highscore.png"}, {}},
    {"badge_level12_total", Textures::Png, {"badge_level12_total.png"}, {}},
    {"badge_level13_trick", Textures::Png, {"badge_level13_trick.png"}, {}},
    {"badge_level13_highscore", Textures::Png, {"badge_level13_highscore.png"}, {}},
    {"badge_level13_total", Textures::Png, {"badge_level13_total.png"}, {}},
    {"badge_level14_trick", Textures::Png, {"badge_level14_trick.png"}, {}},
    {"badge_level14_highscore", Textures::Png, {"badge_level14_highscore.png"}, {}},
    {"badge_level14_total", Textures::Png, {"badge_level14_total.png"}, {}},
    {"badge_level15_highscore", Textures::Png, {"badge_level15_highscore.png"}, {}},
    {"badge_level15_total", Textures::Png, {"badge_level15_total.png"}, {}},
    {"badge_level16_trick", Textures::Png, {"badge_level16_trick.png"}, {}},
    {"badge_level16_highscore", Textures::Png, {"badge_level16_highscore.png"}, {}},
    {"badge_level16_total", Textures::Png, {"badge_level16_total.png"}, {}},
    {"badge_level17_trick", Textures::Png, {"badge_level17_trick.png"}, {}},
    {"badge_level17_highscore", Textures::Png, {"badge_level17_highscore.png"}, {}},
    {"badge_level17_total", Textures::Png, {"badge_level17_total.png"}, {}},
    {"badge_level19_trick", Textures::Png, {"badge_level19_trick.png"}, {}},
    {"badge_level19_highscore", Textures::Png, {"badge_level19_highscore.png"}, {}},
    {"badge_level19_total", Textures::Png, {"badge_level19_total.png"}, {}},
    {"badge_level20_highscore", Textures::Png, {"badge_level20_highscore.png"}, {}},
    {"badge_level20_total", Textures::Png, {"badge_level20_total.png"}, {}},
    {"badge_level23_highscore", Textures::Png, {"badge_level23_highscore.png"}, {}},
    {"badge_level23_total", Textures::Png, {"badge_level23_total.png"}, {}},
    // The two-player result screen: the duels' winner frogs (its button icons are the
    // results screen's).
    {"sumo", Textures::Png, {"sumo-red.png", "sumo-blue.png"}, {}},
    // Settings screen: a flag for every language of the tables, and the movie icon.
    {"flags", Textures::Png,
     {"flag_en.png", "flag_ru.png", "flag_uk.png", "flag_ja.png", "flag_zh-Hant.png", "movie.png"}, {}},
    // The results screen.
    {"score_screen", Textures::Png,
     {"score.png", "score_star_holder_01.png", "score_star_holder_02.png", "score_star_holder_03.png",
      "small_box.png", "big_box.png", "levels.png", "replay.png"},
     {{"star_animation_01%.4i.png", 10, false}, {"sg01%.4i.png", 10, false}}},
    // Frog-popping mini-game (Level01).
    {"frog-ribbit", Textures::PvrCcz, {"frog-ribbit10001.png"}, {{"frog-ribbit100%02d.png", 28, true}}},
    {"frog-pop", Textures::PvrCcz, {}, {{"frog-hd-pop00%02d.png", 17, true}}},
    {"helmet", Textures::Png, {"helmet-hd.png", "helmet-crack-hd.png", "helmet2-hd.png"}, {}},
    {"helmet_animation", Textures::Png, {}, {{"0100%02d.png", 15, true}}},
    // Astro-frog counting mini-game (Level02).
    {"astrofrog", Textures::PvrCcz, {}, {{"astrofrog0%03d.png", 243, true}}},
    {"space-frog-legs", Textures::PvrCcz, {}, {{"space-frog-legs00%02d.png", 30, true}}},
    {"asteroids", Textures::PvrCcz, {}, {{"asteroid_%02d.png", 9, true}}},
    // Help pictures of the mini-games (the level base layer's help overlay).
    {"game_tip_01", Textures::Png, {"game_tip_01.png"}, {}},
    {"game_tip_02", Textures::Png, {"game_tip_02.png"}, {}},
    {"game_tip_03", Textures::Png, {"game_tip_03.png"}, {}},
    {"game_tip_04", Textures::Png, {"game_tip_04.png"}, {}},
    {"game_tip_05", Textures::Png, {"game_tip_05.png"}, {}},
    // The colour-swap mini-game: splashes and the four frog colours, each ribbiting.
    {"splat", Textures::Png, {"green-splat-hd.png", "orange-splat-hd.png", "blue-splat-hd.png", "red-splat-hd.png"}, {}},
    {"color-green", Textures::Png, {}, {{"color-green%.4i.png", 25, true}}},
    {"color-orange", Textures::Png, {}, {{"color-orange%.4i.png", 25, true}}},
    {"color-blue", Textures::Png, {}, {{"color-blue%.4i.png", 25, true}}},
    {"color-red", Textures::Png, {}, {{"color-red%.4i.png", 25, true}}},
    // The flying-frog mini-game.
    {"bg", Textures::PvrCcz, {"bg1.png", "bg2.png", "bg3.png", "bg4.png", "stars2.png", "moon.png", "sun.png"}, {}},
    {"fly40", Textures::PvrCcz,
     {"cloud1.png", "cloud2.png", "cloud3.png", "cloud4.png", "cloud5.png", "cloud6.png", "cloud7.png",
      "cloud31.png", "cloud41.png", "cloud51.png", "cloud32.png", "cloud42.png", "cloud52.png"},
     {}},
    {"fly41", Textures::PvrCcz,
     {"balloon.png", "big-balloon.png", "birdy.png", "derijabl.png", "rocket.png", "ufo.png", "flight-ball.png",
      "fly-left1.png", "fly-right1.png"},
     {{"flying-clock%.4i.png", 3, true}}},
    {"fly41-eyes", Textures::PvrCcz, {"flying-eyes0001.png", "flying-eyes0250.png"}, {}},
    {"fly42", Textures::PvrCcz, {"ground.png"}, {}},
    {"fly42-568h", Textures::PvrCcz, {"ground-568h.png"}, {}},
    {"fly43", Textures::PvrCcz, {"flying-frog-smile1.png", "flying-frog-smile2.png", "flying-frog-smile3.png"},
     {{"flying-frog%.4i.png", 5, true}}},
    {"fly44", Textures::PvrCcz, {}, {{"sopla%.4i.png", 9, true}}},
    // The lily-pad mini-game.
    {"bgtile", Textures::PvrCcz, {"bgtile.png", "cloud1.png", "cloud2.png", "cloud3.png", "bubble1.png", "bubble2.png", "bubble3.png"}, {}},
    {"jumper1", Textures::PvrCcz, {"clock.png"}, {{"objects%.4i.png", 12, true}, {"waves%.4i.png", 29, true}}},
    {"jumper2", Textures::PvrCcz,
     {"jumpbutton10.png", "jumpbutton11.png", "jumpbutton20.png", "jumpbutton21.png", "bgbig2.png", "bgbig3.png",
      "bigbg5.png"},
     {{"frog-jump%.4i.png", 63, true}}},
    {"frog-jump-ribbit", Textures::Png, {"frog-jump-ribbit0001.png", "frog-jump-ribbit0200.png"}, {}},
    // The fruit-conveyor mini-game.
    {"konveer1", Textures::PvrCcz, {"konveer0001.png"}, {{"fruits%.4i.png", 5, true}}},
    {"konveer2", Textures::PvrCcz, {}, {{"fruits-button%.4i.png", 5, true}, {"fruits-button-tap%.4i.png", 5, true}}},
    // The candy-bounce mini-game (Level13).
    {"platform_items", Textures::Png,
     {"island.png", "platform_move_effect.png", "left_arrow.png", "right_arrow.png", "water_object_01.png",
      "water_object_02.png", "water_object_03.png", "water_object_04.png", "water_object_05.png"},
     {{"candy_%.2i.png", 5, true}}},
    {"clouds", Textures::PvrCcz, {}, {{"cloud_%.2i.png", 5, true}}},
    {"clouds_big", Textures::PvrCcz, {"clouds.png"}, {}},
    {"fruit-frog-1", Textures::PvrCcz, {}, {{"fruit-frog%.4i.png", 100, true}}},
    {"fruit-frog-2", Textures::PvrCcz, {"fruit-frog0101.png", "fruit-frog0200.png"}, {}},
    {"fruit-frog-3", Textures::PvrCcz, {"fruit-frog0201.png", "fruit-frog0300.png"}, {}},
    {"fruit-frog-4", Textures::PvrCcz, {"fruit-frog0301.png", "fruit-frog0400.png"}, {}},
    {"game_tip_06", Textures::Png, {"game_tip_06.png"}, {}},
    // The tower-building mini-game.
    {"build", Textures::PvrCcz,
     {"hook.png", "build-cloud1.png", "build-cloud2.png", "build-cloud3.png", "build-cloud4.png"},
     {{"box%.4i.png", 22, true}, {"dust%.4i.png", 17, true}}},
    {"build1", Textures::PvrCcz, {"build-fg.png"}, {}},
    {"build-568h", Textures::PvrCcz, {"build-fg-568h.png"}, {}},
    {"game_tip_07", Textures::Png, {"game_tip_07.png"}, {}},
    // The volleyball mini-game (Level21): its sheet, the blinking eyes it shares with the duels
    // and its help picture.
    {"level_21", Textures::PvrCcz,
     {"level_21_ball.png", "level_21_frog_red_0.png", "level_21_frog_red_1.png", "level_21_frog_blue_0.png",
      "level_21_frog_blue_1.png", "snood.png", "grass.png"},
     {{"level_21_cloud_%d.png", 5, true}}},
    {"game_tip_21", Textures::Png, {"game_tip_21.png"}, {}},
    // The two-player sumo mini-game (Level10); the balloon duel wears the same eyes.
    {"sumo-eyes", Textures::Png, {}, {{"red-eyes%.4i.png", 47, true}}},
    {"game_tip_10", Textures::Png, {"game_tip_10.png"}, {}},
    // The balloon duel mini-game (Level18).
    {"level_18", Textures::PvrCcz,
     {"red_sumo_frog.png", "blue_sumo_frog.png", "red_bubble.png", "blue_bubble.png", "bubble_rope_top.png",
      "bubble_rope_mid.png", "bubble_rope_bottom.png", "pump_bottom.png", "pump_top.png", "sumo_frog_shadow.png",
      "boom.png", "cloud_01.png", "cloud_02.png", "cloud_03.png", "cloud_04.png", "cloud_05.png"},
     {}},
    {"game_tip_18", Textures::Png, {"game_tip_18.png"}, {}},
    // The space jet-pack mini-game.
    {"level_16", Textures::PvrCcz,
     {"cosmo_air_object_01.png", "cosmo_air_object_02.png", "cosmo_air_object_03.png", "cosmo_air_object_04.png",
      "cosmo_air_object_05.png", "cosmo_air_object_a01.png", "cosmo_air_object_a02.png", "cosmo_air_object_a03.png",
      "cosmo_air_object_a04.png", "cosmo_air_object_b01.png", "cosmo_air_object_b02.png", "cosmo_air_object_b03.png",
      "cosmo_air_object_b04.png", "cosmo_air_object_c01.png", "cosmo_air_object_c02.png", "cosmo_air_object_c03.png",
      "cosmo_air_object_c04.png", "spaceship.png", "sputnik.png", "cosmo_shadow.png", "cosmo-helmet.png",
      "star_effect.png", "bottom_back.png"},
     {{"cosmo_candy_%02d.png", 8, true}, {"cosmo_ground_decor_%02d.png", 7, true}, {"cosmo_ground_object_%02d.png", 5, true}}},
    {"level_16_back_01", Textures::PvrCcz, {"cosmo_back_01.png"}, {}},
    {"level_16_back_02", Textures::PvrCcz, {"cosmo_back_02.png"}, {}},
    {"level_16_horizon", Textures::PvrCcz, {"mountains.png", "cosmo_horizon_01.png"}, {}},
    {"level_16_bonus", Textures::PvrCcz, {"speed_bonus.png", "cosmo_bonus1.png", "cosmo_clock.png", "speed_vfx.png"}, {}},
    {"planet_01", Textures::PvrCcz, {"planet_01.png"}, {}},
    {"cosmo_effect", Textures::PvrCcz, {}, {{"cosmo_effect_0100%02d.png", 15, true}}},
    {"cosmo-frog", Textures::PvrCcz, {}, {{"cosmo-frog00%02d.png", 41, true}, {"cosmo-ribbit0%03d.png", 300, true}}},
    {"game_tip_16", Textures::Png, {"game_tip_16.png"}, {}},
    // The ball keep-up mini-game.
    {"bubble-level14", Textures::PvrCcz, {"level_14_clock.png", "zorb_shadow.png"}, {{"bubble_%02d.png", 8, true}}},
    // The bath game's soap bubble and its pop share the sheet.
    {"bubble", Textures::Png, {"bubble.png"}, {{"zorb_bubble%04d.png", 15, true}, {"bubble%04d.png", 17, true}}},
    {"game_tip_14", Textures::Png, {"game_tip_14.png"}, {}},
    {"splash", Textures::PvrCcz, {}, {{"splash%.4i.png", 25, true}}},
    {"13-flying-clock", Textures::PvrCcz, {}, {{"flying-clock%.4i.png", 3, true}}},
    {"level-13-waves", Textures::PvrCcz, {}, {{"waves%.4i.png", 29, true}}},
    {"game_tip_13", Textures::Png, {"game_tip_13.png"}, {}},
    // The candy-logs mini-game (Level08).
    {"candies", Textures::PvrCcz, {}, {{"candy_%.2i.png", 8, true}}},
    {"logs_frog_jump", Textures::PvrCcz, {}, {{"logs_frog_0100%.2i.png", 12, true}}},
    {"logs_frog_chew", Textures::PvrCcz, {"logs_frog_010013.png", "logs_frog_010075.png"}, {}},
    {"frog_idle_small", Textures::Png, {"frog_idle_small0001.png", "frog_idle_small0200.png"}, {}},
    {"game_tip_08", Textures::Png, {"game_tip_08.png"}, {}},
    // The colour-pairs mini-game (Level17): the four colours the colour swap has not, its help.
    {"color-pink", Textures::Png, {}, {{"color-pink%.4i.png", 25, true}}},
    {"color-yellow", Textures::Png, {}, {{"color-yellow%.4i.png", 25, true}}},
    {"color-green2", Textures::Png, {}, {{"color-green2%.4i.png", 25, true}}},
    {"color-purple", Textures::Png, {}, {{"color-purple%.4i.png", 25, true}}},
    {"game_tip_17", Textures::Png, {"game_tip_17.png"}, {}},
    // The toy-factory mini-game (Level19): toys, belt pieces and boxes, the worker frog, its help.
    {"level19-toys", Textures::PvrCcz, {}, {{"level-19-toy%i.png", 20, true}}},
    {"level19-transporter", Textures::PvrCcz,
     {"level-19-transporter00.png", "level-19-transporter01.png", "level-19-transporter02.png",
      "level-19-transporter03.png", "level-19-transporter04.png", "level-19-box1.png", "level-19-box2.png",
      "level-19-box3.png", "level-19-plinth.png"},
     {}},
    {"level19-frog", Textures::PvrCcz, {}, {{"toys-frog-%.4i.png", 12, true}, {"frog-hand_%.4i.png", 10, true}}},
    {"game_tip_19", Textures::Png, {"game_tip_19.png"}, {}},
    // The colour-sorting mini-game (Level20): eight croaking frog colours, the balls, the splash.
    {"level20-frog-red", Textures::Png, {}, {{"color-red-%.4i.png", 2, false}}},
    {"level20-frog-blue", Textures::Png, {}, {{"color-blue-%.4i.png", 2, false}}},
    {"level20-frog-pink", Textures::Png, {}, {{"color-pink-%.4i.png", 2, false}}},
    {"level20-frog-green", Textures::Png, {}, {{"color-green-%.4i.png", 2, false}}},
    {"level20-frog-purple", Textures::Png, {}, {{"color-purple-%.4i.png", 2, false}}},
    {"level20-frog-yellow", Textures::Png, {}, {{"color-yellow-%.4i.png", 2, false}}},
    {"level20-frog-orange", Textures::Png, {}, {{"color-orange-%.4i.png", 2, false}}},
    {"level20-frog-grey", Textures::Png, {}, {{"color-grey-%.4i.png", 2, false}}},
    {"level20-balls", Textures::Png,
     {"level20_ball_00.png", "level20_ball_01.png", "level20_ball_02.png", "level20_ball_03.png", "level20_ball_05.png",
      "level20_ball_07.png", "level20_ball_08.png", "level20_ball_09.png", "level20_ball_10.png"},
     {}},
    {"game_tip_20", Textures::Png, {"game_tip_20.png"}, {}},
    // The window shooting gallery (Level23): windows, townsfolk, bandits and the blast.
    {"level_23", Textures::Png,
     {"window_back.png", "window_closed.png", "level_23_frog_1.png", "level_23_frog_2.png", "level_23_frog_3.png",
      "level_23_frog_4.png", "level_23_frog_5.png", "level_23_frog_6.png", "level_23_frog_7.png",
      "level_23_frog_8.png", "level_23_frog_9.png", "level_23_frog_10.png", "level_23_frog_11.png",
      "level_23_frog_12.png", "level_23_mobster_1.png", "level_23_mobster_2.png", "level_23_mobster_3.png",
      "level_23_mobster_4.png", "level_23_mobster_5.png", "level_23_mobster_6.png", "level_23_mobster_3_1.png",
      "level_23_mobster_4_1.png", "level_23_boom.png", "window_0.png", "window_1.png"},
     {}},
    {"game_tip_23", Textures::Png, {"game_tip_23.png"}, {}},
    // The skateboard-road mini-game (Level11).
    {"skate", Textures::Png,
     {"skate-bg1.png", "skate-bg2.png", "line.png", "cone1.png", "cone2.png", "cone3.png", "cone4.png", "cone5.png",
      "skate-clock.png", "upbutton.png", "upbutton1.png", "downbutton.png", "downbutton1.png"},
     {{"street%.4i.png", 5, true}}},
    {"skate-frog", Textures::Png, {}, {{"skate-frog%.4i.png", 6, true}}},
    {"speedup", Textures::Png, {}, {{"speedup%.4i.png", 8, true}}},
    {"game_tip_11", Textures::Png, {"game_tip_11.png"}, {}},
    // The rail-cart mini-game (Level15).
    {"rail-assets", Textures::PvrCcz,
     {"tachka.png", "mid_item_01.png", "mid_item_03.png", "mid_item_04.png", "mid_item_05.png", "mid_item_07.png",
      "bottom_item_01.png", "bottom_item_02.png", "bottom_item_03.png", "bottom_item_04.png", "button1.png",
      "button2.png"},
     {}},
    {"rail-coin", Textures::PvrCcz, {}, {{"coin00%02d.png", 50, true}}},
    {"rail-doroga", Textures::PvrCcz, {"doroga.png"}, {}},
    {"level_15_background", Textures::PvrCcz, {"level_15_background.png"}, {}},
    {"level_15_back", Textures::PvrCcz, {"rail-bg-tile.png"}, {}},
    {"game_tip_15", Textures::Png, {"game_tip_15.png"}, {}},
    // The bath mini-game (Level12); its bubbles are in "bubble" above.
    {"bath-shower", Textures::Png, {}, {{"shower%04d.png", 14, true}}},
    {"frog-bath", Textures::Png, {"frog_bathroom.png"}, {}},
    {"frog_with_brush", Textures::PvrCcz, {"brush.png"}, {}},
    {"game_tip_12", Textures::Png, {"game_tip_12.png"}, {}},
    // The underwater art of the ascent and the maze (Level22, Level24): the swimming frog,
    // four kinds of fish.
    {"frog_swim", Textures::PvrCcz, {}, {{"frog_swim%.4i.png", 12, false}}},
    {"fish", Textures::PvrCcz, {},
     {{"fish_01%.4i.png", 8, false}, {"fish_02%.4i.png", 8, false}, {"fish_03%.4i.png", 8, false},
      {"fish_04%.4i.png", 8, false}}},
    // The underwater ascent (Level22): the frog, its buttons and the tiles its map names.
    {"level_22", Textures::PvrCcz,
     {"level_22_frog_1.png", "level_22_left_button.png", "level_22_right_button.png", "level_22_bubbles.png",
      "level_22_leaf.png", "level_22_starfish.png", "level_22_shell.png", "level_22_pearl.png",
      "level_22_jellyfish.png", "level_22_urchin.png", "level_22_boost.png"},
     {}},
    {"game_tip_22", Textures::Png, {"game_tip_22.png"}, {}},
    // The stick-climbing mini-game (Level09); its sky is the flying frog's "bg".
    {"level_09_items", Textures::PvrCcz,
     {"level09-clock.png", "4pixels.png", "jumpbutton_up_left.png", "jumpbutton_up_right.png"},
     {{"stick_03_%.2i.png", 3, true}, {"cloud_%.2i.png", 4, true}, {"tree_%.2i.png", 6, true}}},
    {"stick_broken", Textures::PvrCcz, {"stick_broken.png"}, {}},
    {"frog_jump", Textures::PvrCcz, {}, {{"frog_jump_up_0100%.2i.png", 12, true}}},
    {"frog_log_idle", Textures::PvrCcz, {}, {{"frog_log_idle_ribbit0%.3i.png", 200, true}}},
    {"mountains", Textures::PvrCcz, {"mountains.png"}, {}},
    {"bottom", Textures::PvrCcz, {"bottom.png"}, {}},
    {"bottom-568h", Textures::PvrCcz, {"bottom-568h.png"}, {}},
    {"game_tip_09", Textures::Png, {"game_tip_09.png"}, {}},
    // The underwater maze (Level24): the tile map's tiles and the tap ring; its resting frog
    // beside the shared swimming one.
    {"level_24", Textures::PvrCcz,
     {"level_24_candy_1.png", "level_24_candy_2.png", "level_24_candy_3.png", "level_24_urchin.png",
      "level_24_jellyfish.png", "level_24_bubble.png", "level_24_shell.png", "level_24_starfish.png",
      "level_24_coral.png"},
     {{"tap_effect%.4i.png", 8, true}}},
    {"frog_swim_idle", Textures::PvrCcz, {}, {{"frog_swim_idle%.4i.png", 10, true}}},
    {"game_tip_24", Textures::Png, {"game_tip_24.png"}, {}},
};

// Pictures loaded by file name; each also has its "-hd" sibling.
const std::vector<const char*> kImages = {
    "background.png", "background-568h.png", "achiev_info.png", "achiev_info_cross.png",
    "newlevel_info.png", "snow_particle.png", "white.png", "4pixels.png",
    "publisher.png", "publisher-568h.png", "achievements_in_game.png", "gradient_vfx.png", "paging.png",
    "facebook_icon.png", "twitter_icon.png", "sharetimer.png",
    // Frog-popping mini-game (Level01).
    "paper_background.png", "paper_background-568h.png",
    // Astro-frog counting mini-game (Level02).
    "cosmos_background.png", "cosmos_background-568h.png", "correct.png", "wrong.png",
    "space-frog-bottom.png", "space-frog-top.png",
    // The colour-swap mini-game.
    "colorize_background.png", "colorize_background-568h.png",
    // The results screen.
    "green_background.png", "green_background-568h.png", "top_and_bottom_line.png",
    // The two-player result screen.
    "sumo_win_background.png", "sumo_win_background-568h.png",
    // Credits screen.
    "credits_logo.png", "credits_frog.png",
    // The fruit-conveyor mini-game.
    "fruits-bg.png", "fruits-bg-568h.png",
    // The tower-building mini-game.
    "build-bg.png", "build-bg-568h.png", "build-bg-tile.png", "build-bg-tile-568h.png",
    // The volleyball mini-game (Level21) and the two-player result's background it names.
    "level_21_bg.png", "level_21_bg-568h.png",
    // The two-player sumo mini-game (Level10).
    "sumo-bg.png", "sumo-bg-568h.png",
    // The balloon duel mini-game (Level18).
    "level_18_background.png", "level_18_background-568h.png",
    // The ball keep-up mini-game.
    "level_14_background.png", "level_14_background-568h.png", "ball_with_frog.png",
    // The candy-bounce mini-game (Level13).
    "level_13_background.png", "level_13_background-568h.png", "land_left.png", "land_right.png", "platform.png",
    // The candy-logs mini-game (Level08).
    "level_08_background.png", "level_08_background-568h.png", "logs.png",
    // The colour-pairs mini-game (Level17).
    "level_17_background.png", "level_17_background-568h.png",
    // The toy-factory mini-game (Level19).
    "level19-bg.png", "level19-bg-568h.png", "toys_shadow.png",
    // The colour-sorting mini-game (Level20).
    "level20-bg.png", "level20-bg-568h.png",
    // The window shooting gallery (Level23).
    "level_23_bg.png", "level_23_bg-568h.png",
    // The skateboard-road mini-game (Level11).
    "skate-middle.png",
    // The bath mini-game (Level12).
    "bath-bg_new.png", "bath.png", "bubble_pop.png",
    // The underwater ascent (Level22), with its tiles as single pictures for the map editor; the
    // bubble the maze shares.
    "plants.png", "bubbleParticle.png", "level_22_bubbles.png", "level_22_leaf.png", "level_22_starfish.png",
    "level_22_shell.png", "level_22_pearl.png", "level_22_jellyfish.png", "level_22_urchin.png",
    "level_22_boost.png",
    // The underwater maze (Level24), with its tiles as single pictures for the map editor.
    "underwater_background.png", "underwater_background-568h.png",
    "level_24_candy_1.png", "level_24_candy_2.png", "level_24_candy_3.png", "level_24_urchin.png",
    "level_24_jellyfish.png", "level_24_bubble.png", "level_24_shell.png", "level_24_starfish.png",
    "level_24_coral.png",
};

// Bitmap fonts, each with "-hd"; `allLanguages` fonts show localized text.
struct FontRow {
  // The name without "-hd" and extension. The tests build the ".fnt" name from it, and they expect
  // the page picture to be called the same with ".png".
  const char* name;
  // False limits the letter check to the digits 0 to 9, which suits a font that shows nothing but
  // scores. True adds the letters and signs of kLocalizedSamples.
  bool allLanguages;
};
// The clock test opens "dragu" by name as well and measures texts with it, so a change to that row
// alone does not move the test to another font.
const std::vector<FontRow> kFonts = {
    {"dragu", true},
    {"dragu_ranks", true},
    {"dragu_score_120", false},
};
// One collection and one single face. They begin with different signatures, and the test that
// reads these names accepts either of them.
const std::vector<const char*> kTrueTypeFonts = {"wqy-microhei.ttc", "Comfortaa-Bold.ttf"};

// Seconds a sound may last, by what it is for.
enum class Use { Click, Effect, Jingle, Loop, Music };
// Seconds, with both ends included: a sound of exactly `min` or `max` passes.
struct LengthRange {
  double min, max;
};
// The ranges overlap, so they are limits for a use and do not sort sounds into uses: a sound of
// 0.1 s would pass as a Click and as an Effect. One of 0.5 s passes as an Effect or a Jingle but
// is too long for a Click.
LengthRange rangeFor(Use use) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point here
  // when Use gets a new value.
  switch (use) {
    case Use::Click: return {0.04, 0.16};
    case Use::Effect: return {0.05, 0.8};
    case Use::Jingle: return {0.3, 1.6};
    case Use::Loop: return {0.9, 2.0};
    case Use::Music: return {8.0, 16.0};
  }
  // Reached only by a value outside the enumerators. The range 0 to 0 refuses any sound that has a
  // length, so such a value would show up as a failure and not pass unnoticed.
  return {0, 0};
}

// Either one file or a numbered family, told apart by `count`. All files of a family share one use
// and so one length range.
struct SoundRow {
  const char* pattern;  // a file name, or a printf pattern with `count` numbers from 1
  // 0 means that `pattern` is the file name itself and is not formatted. With 4, "ribbit%d.caf"
  // stands for "ribbit1.caf" to "ribbit4.caf".
  int count;
  Use use;
};
// The extensions vary, but the test measures all of these files with the same WAV reader, so the
// name says nothing about how the content is read. The "step" sounds have a row each because
// numbers such as 11, 21 and 31 leave gaps that a family counted from 1 can't express.
const std::vector<SoundRow> kSounds = {
    {"tap.caf", 0, Use::Click}, {"tap2.caf", 0, Use::Click}, {"counter.caf", 0, Use::Click},
    {"counter-last.caf", 0, Use::Effect}, {"lock.caf", 0, Use::Click}, {"unlock.caf", 0, Use::Jingle},
    {"lane-change.caf", 0, Use::Click}, {"timerout.caf", 0, Use::Click}, {"timer-stop.caf", 0, Use::Jingle},
    {"time-pick.caf", 0, Use::Effect}, {"star-gain.caf", 0, Use::Jingle}, {"newachiev.caf", 0, Use::Jingle},
    {"newrank.caf", 0, Use::Jingle}, {"bonus1.caf", 0, Use::Effect}, {"bonus2.caf", 0, Use::Effect},
    {"coin1.caf", 0, Use::Effect}, {"speedup.caf", 0, Use::Effect}, {"correct.mp3", 0, Use::Effect},
    {"wrong.mp3", 0, Use::Effect}, {"level19-error.caf", 0, Use::Effect}, {"level_miss.caf", 0, Use::Effect},
    {"ribbit.caf", 0, Use::Effect}, {"lick.caf", 0, Use::Click}, {"swallowing.caf", 0, Use::Effect},
    {"pop.caf", 0, Use::Click}, {"hit.caf", 0, Use::Click}, {"ball.caf", 0, Use::Click},
    {"cone1.caf", 0, Use::Effect}, {"wood-jump.caf", 0, Use::Click}, {"helmet-crack.mp3", 0, Use::Effect},
    {"helmet-off.mp3", 0, Use::Effect}, {"splash.caf", 0, Use::Effect}, {"splash2.caf", 0, Use::Effect},
    {"level13-pump-in.caf", 0, Use::Effect}, {"level13-pump-out.caf", 0, Use::Effect},
    {"propeller.caf", 0, Use::Loop}, {"jet-loop.caf", 0, Use::Loop}, {"shower-loop.caf", 0, Use::Loop},
    {"music1.m4a", 0, Use::Music}, {"music.m4a", 0, Use::Music},
    {"ribbit%d.caf", 4, Use::Effect}, {"space-ribbit%d.caf", 2, Use::Effect}, {"smile%d.caf", 3, Use::Effect},
    {"claps%d.caf", 5, Use::Jingle}, {"drop%d.caf", 6, Use::Click}, {"bubble-pop%d.caf", 4, Use::Click},
    {"bath%d.caf", 5, Use::Effect}, {"splat_%d.caf", 2, Use::Effect}, {"chewinng_%d.caf", 4, Use::Effect},
    {"level14-eat%d.caf", 4, Use::Effect}, {"kick%d.caf", 3, Use::Click}, {"sumo_%d.caf", 4, Use::Effect},
    {"vball%d.caf", 5, Use::Click}, {"whistle%d.caf", 3, Use::Effect}, {"zorb%d.caf", 2, Use::Effect},
    {"level_%d.caf", 3, Use::Effect},
    {"step1.caf", 0, Use::Click}, {"step3.caf", 0, Use::Click}, {"step5.caf", 0, Use::Click},
    {"step11.caf", 0, Use::Click}, {"step21.caf", 0, Use::Click}, {"step31.caf", 0, Use::Click},
    {"step41.caf", 0, Use::Click}, {"step51.caf", 0, Use::Click},
    // The lily-pad mini-game's other steps.
    {"step2.caf", 0, Use::Click}, {"step4.caf", 0, Use::Click}, {"step6.caf", 0, Use::Click},
    {"step61.caf", 0, Use::Click},
};

// One intro for each kind of device. The test looks at the content and not at the extension.
const std::vector<const char*> kMovies = {"intro-iphone.mp4", "intro-ipad.mp4"};

// Fills the number into a pattern from the tables above: "rate-it%.4i.png" with 3 gives
// "rate-it0003.png". "%.4i" and "%04d" pad alike, so both spellings in the tables work. The
// pattern serves as the format string, so it must come from these tables and hold one int
// conversion, no more.
std::string numbered(const char* pattern, int i) {
  char buf[128];
  // snprintf cuts a name longer than 127 characters instead of overrunning the buffer; the names
  // in the tables are far shorter.
  std::snprintf(buf, sizeof buf, pattern, i);
  return buf;
}

// Builds the texture names that go with one scale of a sheet. `suffix` is "" or "-hd" and goes
// before the extension, so "time" with "-hd" gives "time-hd.png" and "time-hd.pvr.ccz".
std::vector<std::string> texturesOf(const SheetRow& row, const std::string& suffix) {
  std::vector<std::string> out;
  // Each line excludes the one kind that lacks its file, so Both passes the two conditions and
  // yields two names. An else here would lose the second texture.
  if (row.textures != Textures::PvrCcz) out.push_back(row.name + suffix + ".png");
  if (row.textures != Textures::Png) out.push_back(row.name + suffix + ".pvr.ccz");
  return out;
}

// Every "frames"/"metadata" property list in the folder, whoever made it.
std::vector<fs::path> sheetPlists() {
  std::vector<fs::path> out;
  // Looks at the folder itself and not at subfolders. The order of the entries is unspecified, so
  // callers must not rely on it. A folder that doesn't exist makes the iterator throw, which gtest
  // reports as a failure of the calling test.
  for (const auto& entry : fs::directory_iterator(resourceDir())) {
    const fs::path p = entry.path();
    // Compares the last extension only, so "menu-hd.plist" is taken while textures, fonts and
    // sounds are left out before anything is read.
    if (p.extension() != ".plist") continue;
    const auto bytes = readBytes(p);
    // A file that can't be read counts as empty text and is therefore not listed as a sheet.
    const std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : "";
    // Property lists of other kinds, such as settings or game data, share the extension, so the
    // content decides. The search is for the literal XML tag, which finds sheets without parsing
    // them. A broken sheet therefore still gets into the list, and the tests that parse it can
    // report it.
    if (text.find("<key>frames</key>") != std::string::npos) out.push_back(p);
  }
  return out;
}

// Compares two frames inside the same texture by their packed rectangles. The rectangles must lie
// inside the texture, as there is no bounds check here;
// EverySheetParsesAndItsFramesLieInsideItsTexture is the test that looks at that.
bool pixelsDiffer(const Pixels& tex, const Rect& a, const Rect& b) {
  // Different sizes already mean different pictures. Leaving here also keeps the loop below from
  // reading the second frame with the width and height of the first.
  if (a.width != b.width || a.height != b.height) return true;
  for (int y = 0; y < a.height; ++y) {
    // Four bytes per pixel, rows one after another. In a texture 100 wide, a frame at x 10, y 2
    // has its row 1 at (3 * 100 + 10) * 4 = 1240. The cast comes before the multiplication, so the
    // product is formed in size_t and can't overflow int.
    const uint8_t* ra = &tex.rgba[(static_cast<size_t>(a.y + y) * tex.width + a.x) * 4];
    const uint8_t* rb = &tex.rgba[(static_cast<size_t>(b.y + y) * tex.width + b.x) * 4];
    // Compared row by row, because the rows of a frame are not adjacent in memory: the rest of the
    // texture's width lies between them. The first differing row settles the answer.
    if (std::memcmp(ra, rb, static_cast<size_t>(a.width) * 4) != 0) return true;
  }
  return false;
}

// Checks the table against the folder: for each row and each scale, the sheet parses, its textures
// exist, the single frames are there and the runs have their length. What the textures contain is
// left to the tests further down.
TEST(ResourceCheck, NamedSheetsHoldTheirFramesAndRunsAtBothScales) {
  for (const SheetRow& row : kSheets) {
    // The list holds C strings; making each a std::string lets it be appended to the const char*
    // names of the rows.
    for (const std::string suffix : {"", "-hd"}) {
      SCOPED_TRACE(row.name + suffix);
      const auto sheet = readSheet(resourceDir() / (row.name + suffix + ".plist"));
      // Fatal because the lines below dereference the sheet. It ends the whole test, so rows after
      // an unreadable sheet are not checked in that run.
      ASSERT_TRUE(sheet.has_value());
      // Only existence is asked for here, and by the name the row implies. The texture that the
      // sheet itself names is opened in a separate test.
      for (const std::string& t : texturesOf(row, suffix)) EXPECT_TRUE(fs::exists(resourceDir() / t)) << t;
      for (const char* f : row.frames) EXPECT_TRUE(sheet->frames.contains(f)) << f;
      for (const FrameRun& run : row.runs) {
        // Ends as the number of frames before the first gap: with frames 1, 2 and 4 present it
        // stays at 2. That is also how far a player gets that stops at a missing frame.
        int n = 0;
        while (sheet->frames.contains(numbered(run.pattern, n + 1))) ++n;
        if (run.exact)
          EXPECT_EQ(n, run.count) << run.pattern;
        else
          EXPECT_GE(n, run.count) << run.pattern;
      }
    }
  }
}

// Runs that one sprite shows in turn keep one size, or the sprite jumps when it switches.
TEST(ResourceCheck, RunsShownByOneSpriteShareTheirSize) {
  // Two frames from different sheets that stand for the runs one sprite switches between. Just the
  // named frames are measured, so each should be typical of its run.
  struct Pair {
    const char* sheet;
    const char* frame;
    const char* otherSheet;
    const char* otherFrame;
  };
  // Add a row when a sprite begins to alternate between two more runs. Sheet names are written
  // without suffix, as in kSheets, and the loop covers both scales.
  const Pair pairs[] = {
      // The maze's frog rests and swims.
      {"frog_swim_idle", "frog_swim_idle0001.png", "frog_swim", "frog_swim0001.png"},
  };
  for (const Pair& p : pairs) {
    for (const std::string suffix : {"", "-hd"}) {
      const auto a = readSheet(resourceDir() / (p.sheet + suffix + ".plist"));
      const auto b = readSheet(resourceDir() / (p.otherSheet + suffix + ".plist"));
      // One condition for everything the next lines need: both sheets parsed and both frames
      // present. Without it, at() would throw and the message would not say which sheet was at
      // fault.
      ASSERT_TRUE(a && b && a->frames.contains(p.frame) && b->frames.contains(p.otherFrame)) << p.sheet << suffix;
      // The sizes compared are those of the frames' rectangles in the sheets. Width and height are
      // checked apart, so a failure tells which of them is off.
      EXPECT_EQ(a->frames.at(p.frame).width, b->frames.at(p.otherFrame).width) << p.frame << suffix;
      EXPECT_EQ(a->frames.at(p.frame).height, b->frames.at(p.otherFrame).height) << p.frame << suffix;
    }
  }
}

// Finds runs that stand still: each frame is compared with its predecessor, pixel by pixel. This
// is done on the plain sheets only. The last frame is not compared with the first, so a looping
// run may end on the picture it starts with.
TEST(ResourceCheck, EveryFrameOfARunDiffersFromTheOneBefore) {
  for (const SheetRow& row : kSheets) {
    // Sheet and texture are loaded inside this loop, so rows without runs cost nothing. A sheet
    // with two runs is read twice.
    for (const FrameRun& run : row.runs) {
      SCOPED_TRACE(row.name);
      const auto sheet = readSheet(resourceDir() / (std::string(row.name) + ".plist"));
      ASSERT_TRUE(sheet.has_value());
      // The texture is the one the sheet names itself, so the frame rectangles and the pixels
      // belong together whichever format the row lists.
      const auto tex = readTexture(resourceDir() / sheet->textureFileName);
      ASSERT_TRUE(tex.has_value());
      // Starts at 2 because each step looks back at i - 1, and goes on to the first gap, not to
      // run.count. The extra frames of an open-ended run are thus compared too. Since the loop
      // moves up one frame at a time from 2, frame i - 1 was found in the step before, except for
      // frame 1, which the run itself requires.
      for (int i = 2; sheet->frames.contains(numbered(run.pattern, i)); ++i) {
        EXPECT_TRUE(pixelsDiffer(*tex, sheet->frames.at(numbered(run.pattern, i - 1)),
                                 sheet->frames.at(numbered(run.pattern, i))))
            << numbered(run.pattern, i) << " repeats the frame before";
      }
    }
  }
}

// Works from the folder and not from kSheets, so sheets that no row mentions are held to the same
// rules.
TEST(ResourceCheck, EverySheetParsesAndItsFramesLieInsideItsTexture) {
  const auto plists = sheetPlists();
  // Each row stands for a plain and an "-hd" sheet, hence the factor 2. Without this the loop
  // would pass quietly if the scan found few sheets or none.
  ASSERT_GE(plists.size(), kSheets.size() * 2);
  for (const fs::path& plist : plists) {
    SCOPED_TRACE(plist.filename().string());
    const auto sheet = readSheet(plist);
    ASSERT_TRUE(sheet.has_value()) << "not a format-2 sheet";
    // A sheet that parses but holds no frames would get through the loop below without a single
    // check.
    ASSERT_FALSE(sheet->frames.empty());
    const auto tex = readTexture(resourceDir() / sheet->textureFileName);
    ASSERT_TRUE(tex.has_value()) << sheet->textureFileName;
    // The size written in the sheet must be the real one of the texture, because the frame
    // rectangles are given in that space.
    EXPECT_EQ(tex->width, sheet->width);
    EXPECT_EQ(tex->height, sheet->height);
    for (const auto& [name, r] : sheet->frames) {
      // The right and bottom edges may touch the border: in a texture 256 wide, a frame 100 wide
      // may start at 156 but not at 157. Width and height must be positive, so an empty frame
      // fails even at a valid position.
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= tex->width &&
                  r.y + r.height <= tex->height)
          << name;
    }
  }
}

// Pairs each plain sheet with its "-hd" sibling and compares frame names and sizes. This lets the
// game use one set of frame names at both scales.
TEST(ResourceCheck, HdSheetsHaveTheFramesOfTheirSiblingAtTwiceTheSize) {
  for (const fs::path& plist : sheetPlists()) {
    const std::string stem = plist.stem().string();
    // The "-hd" sheets are in the list as well. They are opened from their plain sibling, so
    // taking them here would look for names ending in "-hd-hd".
    if (stem.ends_with("-hd")) continue;
    SCOPED_TRACE(stem);
    const auto low = readSheet(plist);
    const auto high = readSheet(resourceDir() / (stem + "-hd.plist"));
    ASSERT_TRUE(low && high) << "missing or broken -hd sibling";
    // With equal counts, finding each plain name in the other sheet leaves no room for an
    // additional "-hd" frame.
    ASSERT_EQ(low->frames.size(), high->frames.size());
    // Source sizes are the sizes before transparent borders are cut off. The packed rectangles
    // would not do, since cutting can take a different share at each scale.
    for (const auto& [name, r] : low->sourceSizes) {
      ASSERT_TRUE(high->sourceSizes.contains(name)) << name;
      // Sizes are pairs of width and height. A plain width of 25 allows 49, 50 or 51 here.
      const auto& [width, height] = high->sourceSizes.at(name);
      // Twice the points, give or take the pixel that rounding up adds.
      EXPECT_NEAR(width, 2 * r.first, 1) << name;
      EXPECT_NEAR(height, 2 * r.second, 1) << name;
    }
  }
}

// Only rows with Textures::Both have two textures to compare, and only the plain scale is read.
// The two files must hold the same picture in the same form, so that it makes no difference which
// of them the game loads.
TEST(ResourceCheck, PvrTexturesMatchTheirPngTwinPremultiplied) {
  for (const SheetRow& row : kSheets) {
    if (row.textures != Textures::Both) continue;
    SCOPED_TRACE(row.name);
    const auto png = readTexture(resourceDir() / (std::string(row.name) + ".png"));
    const auto pvr = readTexture(resourceDir() / (std::string(row.name) + ".pvr.ccz"));
    ASSERT_TRUE(png && pvr);
    // The sizes come first because the pixel data is one flat array: a 2 by 8 and a 4 by 4 picture
    // have the same number of bytes and could otherwise be compared as if they matched.
    ASSERT_EQ(png->width, pvr->width);
    ASSERT_EQ(png->height, pvr->height);
    // The bytes can be compared only if both sides treat alpha alike. Half-transparent white is
    // 255, 255, 255, 128 when stored straight but 128, 128, 128, 128 when premultiplied.
    EXPECT_TRUE(pvr->premultiplied && png->premultiplied) << "the game's PNGs hold premultiplied colour too";
    // Exact equality with no tolerance, so a lossy format for either file would fail.
    EXPECT_EQ(png->rgba, pvr->rgba);
  }
}

// Opens each listed picture at both scales. Reading the pixels asks for more than the file's
// existence: a picture that can't be decoded fails as well.
TEST(ResourceCheck, PicturesExistAtBothScales) {
  for (const char* image : kImages) {
    const fs::path p = image;
    for (const std::string suffix : {"", "-hd"}) {
      // The suffix belongs between stem and extension: "paging.png" becomes "paging-hd.png", and
      // "background-568h.png" becomes "background-568h-hd.png", with the screen suffix first.
      const std::string name = p.stem().string() + suffix + p.extension().string();
      const auto px = readTexture(resourceDir() / name);
      EXPECT_TRUE(px.has_value()) << name;
    }
  }
  // The tall-phone background is exactly that screen's size.
  const auto tall = readTexture(resourceDir() / "background-568h.png");
  // Fatal, because the size checks dereference the picture. The loop above does not stop at a
  // missing one.
  ASSERT_TRUE(tall.has_value());
  EXPECT_EQ(tall->width, 568);
  EXPECT_EQ(tall->height, 320);
}

// Letters each localized font must show: accents of the Latin languages, Russian and the
// Ukrainian letters, digits and the signs labels use.
constexpr uint32_t kLocalizedSamples[] = {
    'A', 'z', '0', '9', '%', '+', '/', ':', '.', ',', '!', '?', '-', 0xe9, 0xfc, 0xdf, 0xf1, 0xe7,
    0x105, 0x142, 0x17c, 0x410, 0x44f, 0x401, 0x451, 0x404, 0x454, 0x406, 0x456, 0x407, 0x457, 0x490, 0x491,
};

// Checks each font description against itself, against its page picture and against the letters
// its use needs, at both scales.
TEST(ResourceCheck, BitmapFontsCoverTheirLettersInsideTheirPages) {
  for (const FontRow& row : kFonts) {
    for (const std::string suffix : {"", "-hd"}) {
      const std::string name = row.name + suffix;
      SCOPED_TRACE(name);
      const auto font = readFont(resourceDir() / (name + ".fnt"));
      ASSERT_TRUE(font.has_value());
      // One page is required, and the rest of the test relies on it: all glyph rectangles are
      // measured against that single picture.
      EXPECT_EQ(font->pages, 1);
      // The name includes the suffix, so an "-hd" description that still points to the small page
      // fails here.
      EXPECT_EQ(font->pageFile, name + ".png");
      // The count written in the file against the glyphs stored by character code. A glyph line
      // that was lost, or a code given twice, makes the two differ.
      EXPECT_EQ(font->declaredChars, static_cast<int>(font->chars.size()));
      EXPECT_GT(font->lineHeight, 0);
      EXPECT_GT(font->base, 0);
      const auto page = readTexture(resourceDir() / font->pageFile);
      ASSERT_TRUE(page.has_value());
      // The scale values are the page size that the description assumes. If the picture had
      // another size, the glyph rectangles would cut out the wrong parts.
      EXPECT_EQ(page->width, font->scaleW);
      EXPECT_EQ(page->height, font->scaleH);
      // Zero width or height is allowed here, unlike for sheet frames, since a glyph such as the
      // space may have nothing to draw.
      for (const auto& [id, r] : font->chars)
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= page->width && r.y + r.height <= page->height) << id;
      // Digits are required of every font in the table, also of the one that is not localized.
      // Character codes '0' to '9' are consecutive, so a plain loop reaches them all.
      for (uint32_t c = '0'; c <= '9'; ++c) EXPECT_TRUE(font->chars.contains(c)) << c;
      // Fonts that don't show localized text are done at this point.
      if (!row.allLanguages) continue;
      // The message prints the code in hexadecimal, so a missing Cyrillic capital A appears as
      // "U+410".
      for (uint32_t c : kLocalizedSamples) EXPECT_TRUE(font->chars.contains(c)) << "U+" << std::hex << c;
    }
  }
}

// The font counterpart of the sheet size test: the "-hd" font must look the same at double
// resolution.
TEST(ResourceCheck, HdFontsAreTwiceAsTall) {
  for (const FontRow& row : kFonts) {
    const auto low = readFont(resourceDir() / (std::string(row.name) + ".fnt"));
    const auto high = readFont(resourceDir() / (std::string(row.name) + "-hd.fnt"));
    ASSERT_TRUE(low && high) << row.name;
    // The tolerance of 2 leaves room for rounding: a plain line height of 40 allows 78 to 82.
    EXPECT_NEAR(high->lineHeight, 2 * low->lineHeight, 2) << row.name;
    // Compares the number of glyphs, not their codes. The letters themselves are looked up at both
    // scales in the test above.
    EXPECT_EQ(high->chars.size(), low->chars.size()) << row.name;
  }
}

// The heads-up clock: a "dragu.fnt" label whose left edge stays where "20.00" was centred in
// the clock box; the later texts grow to the right and must stay inside the box.
TEST(ResourceCheck, ClockDigitsFitTheClockBox) {
  for (const std::string suffix : {"", "-hd"}) {
    SCOPED_TRACE(suffix);
    const auto font = readFont(resourceDir() / ("dragu" + suffix + ".fnt"));
    const auto menu = readSheet(resourceDir() / ("menu" + suffix + ".plist"));
    // All that the lines below dereference or fetch with at() is checked in one go; the box is a
    // frame of the "menu" sheet.
    ASSERT_TRUE(font && menu && menu->frames.contains("top-box.png"));
    const int boxWidth = menu->frames.at("top-box.png").width;
    // The left edge of a centred "20.00". In a box 100 wide with that text 60 wide it is 50 - 30 =
    // 20, so any later text may be at most 80 wide. Dividing by 2.0 keeps the half pixel of an odd
    // width.
    const double left = boxWidth / 2.0 - textWidth(*font, "20.00") / 2.0;
    // The first text is the starting one, the second a short time, and the last has an additional
    // digit. The last one is the widest case, as all the growth goes to the right.
    for (const char* text : {"20.00", "05.50", "100.00"})
      EXPECT_LE(left + textWidth(*font, text), boxWidth) << text;
    // The line height stands for the height of any text, so no single digit needs measuring.
    EXPECT_LE(font->lineHeight, menu->frames.at("top-box.png").height);
  }
}

TEST(ResourceCheck, TrueTypeFontsAreBundled) {
  for (const char* name : kTrueTypeFonts) {
    const auto bytes = readBytes(resourceDir() / name);
    ASSERT_TRUE(bytes.has_value()) << name;
    // The signature takes four bytes; a shorter file has to stop here before memcmp and the index
    // accesses read past its end.
    ASSERT_GE(bytes->size(), 4u) << name;
    // "ttcf" for a collection, 0x00010000 for a single TrueType face.
    const bool ttc = std::memcmp(bytes->data(), "ttcf", 4) == 0;
    // The version number is stored with its high byte first, so 0x00010000 lies in the file as the
    // bytes 0, 1, 0, 0. Comparing byte by byte works whatever the byte order of the machine.
    const bool ttf = (*bytes)[0] == 0 && (*bytes)[1] == 1 && (*bytes)[2] == 0 && (*bytes)[3] == 0;
    // Either signature will do for either file, since the extension is not consulted.
    EXPECT_TRUE(ttc || ttf) << name;
  }
}

// Expands each row into file names, then measures each file and compares it with the range for its
// use. A wrong length matters in play: a tap that rings on overlaps the next one.
TEST(ResourceCheck, SoundsAreWavOfTheLengthTheirUseNeeds) {
  for (const SoundRow& row : kSounds) {
    std::vector<std::string> names;
    // A row is either a single name or a family. With count 0 the name is taken as it is and the
    // loop below doesn't run; with a count above 0 only the formatted names are added.
    if (row.count == 0) names.push_back(row.pattern);
    for (int i = 1; i <= row.count; ++i) names.push_back(numbered(row.pattern, i));
    for (const std::string& name : names) {
      const auto bytes = readBytes(resourceDir() / name);
      // Ends the test at the first file that can't be read, so later sounds are not measured in
      // that run.
      ASSERT_TRUE(bytes.has_value()) << name;
      // The length comes from the file's bytes, not from its name, which is why ".caf", ".mp3" and
      // ".m4a" names can all be measured in the same way.
      const double seconds = assets::wavSeconds(*bytes);
      const LengthRange range = rangeFor(row.use);
      // Two checks instead of one, so the failure shows whether the sound is too short or too
      // long.
      EXPECT_GE(seconds, range.min) << name;
      EXPECT_LE(seconds, range.max) << name;
    }
  }
}

TEST(ResourceCheck, MoviesAreMp4) {
  for (const char* name : kMovies) {
    const auto bytes = readBytes(resourceDir() / name);
    ASSERT_TRUE(bytes.has_value()) << name;
    // Makes the byte range 4 to 8 below valid and at the same time refuses a file that holds
    // little more than a header.
    ASSERT_GT(bytes->size(), 1000u) << name;
    // An MP4 file is a chain of boxes, each with a four-byte size followed by a four-byte type.
    // The file type box "ftyp" comes first, so its name is found at bytes 4 to 7.
    EXPECT_EQ(std::string(bytes->begin() + 4, bytes->begin() + 8), "ftyp") << name;
  }
}

}  // namespace
}  // namespace bsk::test
