#pragma once

#include "scene/LinkGuard.h"

#include <filesystem>

// Registers the builder of the one game scene, "Game", with the scene runner.
void RegisterGameScene();

// Makes `assets` the resource root and starts reading the level content the
// scene checks when it is built, on a worker, so that the files are read
// while the window and the renderer start. Unless the content is the one the
// build checked: the scene built next under that root goes by this look at
// the manifest instead of looking again.
void StartReadingGameContent(const std::filesystem::path& assets);
