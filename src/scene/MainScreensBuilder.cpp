/*
 * Builds the game, episode and level screens, in that order.
 */
#include "scene/SceneParts.h"

void SceneParts::BuildMainScreens(ff::Object& canvas, UIController& ui) {
    BuildGameScreen(canvas, ui);
    BuildEpisodeScreen(canvas, ui);
    BuildLevelScreen(canvas, ui);
}
