#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
    // first drawn). Null when it is missing or malformed or names a picture
    // that is not there; `error` then says which, as one content-error line.
    // `from` is the loader to read with, the process-wide one when null.
    static std::shared_ptr<LevelInfo> Load(int episodeNumber, std::string* error = nullptr,
                                           ff::ResourceLoader* from = nullptr);
    static std::optional<LevelInfo> FromJson(const nlohmann::json& json, std::string_view file,
                                             std::string* error = nullptr, ff::ResourceLoader* from = nullptr);

    // The first level whose levelNumber is the decimal text of `number`
    // ("01" is never level 1); null when there is none.
    Level* FindLevel(int number);
    const Level* FindLevel(int number) const;
};
