#pragma once

#include "core/LinkGuard.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/base/ErrorOr.h"

// The level content the game cannot run without, checked once at start so
// that a missing or broken file stops the game with one line naming it
// instead of showing a blank square or an unplayable level later: every
// episode 1 … totalEpisodes with its levels 1 … levelsPerEpisode, each with
// four pictures that are pictures and an answer that fits the tiles in every
// offered language.
class LevelContentCheck {
public:
    struct Rules {
        int totalEpisodes = 12;
        int levelsPerEpisode = 20;
        int tileCount = 12;
        std::vector<std::string> languageCodes;
    };

    // Fails with the first fault, as one "content error: …" line.
    static ff::ErrorOr<void> FirstFault(const Rules& rules);

    // Reads episodes 1 … `episodes` under the resource root, and the headers
    // of their pictures, on a worker thread, so that the start can open its
    // window meanwhile. The next FirstFault under the same root waits for it
    // and uses what it read instead of reading the files again; the faults it
    // finds, and their order, are the same.
    static void StartReading(int episodes);
};
