#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Sprite.h"
#include "puzzle/LocalizedAnswer.h"

// One puzzle: four pictures and the word they share, in every language.
class Level {
public:
    // Decimal text, no leading zeros: "1" … "20".
    std::string levelNumber;
    // Shown in list order; only the first four are shown.
    std::vector<std::shared_ptr<ff::Sprite>> allPictures = std::vector<std::shared_ptr<ff::Sprite>>(4);
    // The authored (English) answer until the level is read; from then on the
    // current language's word, replaced in memory at every read.
    std::string answer;
    std::vector<LocalizedAnswer> localizedAnswers;

    // The first answer for the code (exact match); null when there is none.
    const LocalizedAnswer* AnswerFor(std::string_view languageCode) const;
};
