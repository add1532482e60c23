#include "services/GameManagerOrvane.h"

void GameManagerOrvane::NewLevelStarted() {}
