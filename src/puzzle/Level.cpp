/*
 * Finds an answer by linear scan; the result points into the level's own list.
 */
#include "puzzle/Level.h"

const LocalizedAnswer* Level::AnswerFor(std::string_view languageCode) const {
    for (const LocalizedAnswer& localized : localizedAnswers)
        if (localized.languageCode == languageCode) return &localized;
    return nullptr;
}
