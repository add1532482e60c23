#pragma once

// Registers the builder of the one game scene, "Game", with the scene runner.
void RegisterGameScene();
