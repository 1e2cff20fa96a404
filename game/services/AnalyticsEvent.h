#pragma once
// The names of the analytics events the game sends, exactly as the service's reports show
// them. Names with a placeholder are made by AnalyticsHelper's name functions.

#include <string_view>

namespace bsk::AnalyticsEvent {

// Timed; opened at launch, ended on return from the background.
constexpr std::string_view kApplicationTurnedToTray = "Application turned to tray";
constexpr std::string_view kGoToMainScreen = "Go To Main Screen";
constexpr std::string_view kGoToSelectLevelScreen = "Go To Select Level Screen";
constexpr std::string_view kSelectComingSoon = "Select Coming Soon";
constexpr std::string_view kGoToSettingsScreen = "Go To Settings Screen";
// With kLanguageParameter = the selected language code.
constexpr std::string_view kSelectedLanguage = "Selected Language";
constexpr std::string_view kSoundOn = "Sound On";
constexpr std::string_view kSoundOff = "Sound Off";
constexpr std::string_view kMusicOn = "Music On";
constexpr std::string_view kMusicOff = "Music Off";
constexpr std::string_view kLaunchMovie = "Launch Movie";
constexpr std::string_view kResetGame = "Reset Game";
constexpr std::string_view kGoToAchievementsScreen = "Go To Achievements Screen";
constexpr std::string_view kGoToLeaderboards = "Go To Leaderboards";
constexpr std::string_view kGoToCreditsScreen = "Go To Credits Screen";
constexpr std::string_view kGoToJoin = "Go To Join";
constexpr std::string_view kGoToFollow = "Go To Follow";
constexpr std::string_view kGoToNewRankFacebook = "Go To New Rank Facebook";
constexpr std::string_view kGoToAchievementFacebook = "Go To Achievement Facebook";
constexpr std::string_view kGoToNewRankTwitter = "Go To New Rank Twitter";
constexpr std::string_view kGoToAchievementTwitter = "Go To Achievement Twitter";
// The error an uncaught exception is reported as.
constexpr std::string_view kException = "Exception";

constexpr std::string_view kLanguageParameter = "language";
constexpr std::string_view kScoreOfFinishParameter = "score of finish";

}  // namespace bsk::AnalyticsEvent
