#pragma once

#include "scene/LinkGuard.h"

// Registers the builder of the one game scene, "Game", with the scene runner.
void RegisterGameScene();
