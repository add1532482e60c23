/*
 * Builds an entry from its language code, moved in uncopied.
 */
#include "puzzle/LocalizedAnswer.h"

#include <utility>

LocalizedAnswer::LocalizedAnswer(std::string _languageCode) : languageCode(std::move(_languageCode)) {}
