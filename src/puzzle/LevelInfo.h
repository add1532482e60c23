#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/ErrorOr.h"
#include "puzzle/Level.h"

namespace ff {
class ResourceLoader;
}

// One episode's levels. Authored as a JSON asset at "Levels/Episode-" + N:
//   {"episodeNumber": 3, "episodeName": "…",
//    "allLevels": [{"levelNumber": "1", "allPictures": ["Pictures/…", …], "answer": "…",
//                   "localizedAnswers": [{"languageCode": "EN", "answer": "…"}, …]}, …]}
class LevelInfo {
public:
    int episodeNumber = 0;
    // Not shown: episode titles are built from a localized word and the number.
    std::string episodeName;
    std::vector<Level> allLevels;

    // "Levels/Episode-" + the number in decimal.
    static std::string PathOf(int episodeNumber);
    // The episode's asset with its pictures looked up (they decode when
    // first drawn). An error when it is missing or malformed or names a
    // picture that is not there, saying which as one content-error line.
    // `from` is the loader to read with, the process-wide one when null.
    static ff::ErrorOr<std::shared_ptr<LevelInfo>> Load(int episodeNumber, ff::ResourceLoader* from = nullptr);
    static ff::ErrorOr<LevelInfo> FromJson(const nlohmann::json& json, std::string_view file,
                                           ff::ResourceLoader* from = nullptr);

    // The first level whose levelNumber is the decimal text of `number`
    // ("01" is never level 1); null when there is none.
    Level* FindLevel(int number);
    const Level* FindLevel(int number) const;
};
