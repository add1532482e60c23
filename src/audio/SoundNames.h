#pragma once

#include "core/LinkGuard.h"

#include <string>
#include <string_view>

// Every sound the game plays, by its file under Sounds/ without the
// extension. The build reads this list for the files the synthesiser must
// write (tools/CMakeLists.txt: one name a line, as below), and the
// synthesiser refuses a name it has no sound for.
namespace SoundNames {

inline constexpr char kButtonPress[] = "btnPress";
inline constexpr char kLevelUp[] = "levelup";
inline constexpr char kWrong[] = "wrong";
inline constexpr char kInput[] = "input";
inline constexpr char kInputRevert[] = "inputRevert";
inline constexpr char kLevelComplete[] = "levelComplete";
inline constexpr char kCoinReward[] = "coinReward";
inline constexpr char kRevealLetter[] = "revealLetter";
inline constexpr char kRemoveLetter[] = "removeLetter";
inline constexpr char kMusic[] = "bgMusic";
inline constexpr char kTick[] = "tick";

// The name the clip loader takes: "Sounds/tick".
inline std::string Path(std::string_view name) { return "Sounds/" + std::string(name); }

} // namespace SoundNames
