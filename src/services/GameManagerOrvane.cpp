#include "services/GameManagerOrvane.h"

#include <climits>

#include "platform/services/PrefsStore.h"

void GameManagerOrvane::Start() {
    // A count below zero was never written by the game: it reads as never stored.
    const int stored = ff::PlayerPrefs()->GetInt(_totalGamePlayPrefs, 0);
    TotalGamesPlayed = stored >= 0 ? stored : 0;
}

void GameManagerOrvane::NewLevelStarted() {
    if (TotalGamesPlayed < INT_MAX) ++TotalGamesPlayed;
    ff::PlayerPrefs()->SetInt(_totalGamePlayPrefs, TotalGamesPlayed);
}
