#pragma once

// Included first by every header of the game (core/ … services/): only a target that links ff_game
// may use them.
#ifndef FF_LINKS_GAME
#error "this target includes the game (core/ … services/) but does not link ff_game"
#endif
