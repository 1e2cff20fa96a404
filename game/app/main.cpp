// bsk: the game's launcher.
#include "engine/app/Launcher.h"
#include "game/app/GameLaunch.h"

int main(int argc, char** argv) { return engine::runLauncher(argc, argv, bsk::makeGameDelegate); }
