#pragma once

#include "core/LinkGuard.h"

#include <string>
#include <string_view>
#include <vector>

#include "localization/SpecialTagReplacer.h"
#include "platform/ui/Image.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Text.h"

// Fills UI texts and images from the current language's table. Each takes a
// null widget or object as "nothing to do"; the object forms act on the
// object's UI text and do nothing when it has none.
class LocalizationExtention {
public:
    // Retags the LocalizedText beside `txt` and refreshes it; nothing when
    // there is none.
    static void SetTag(ff::Text* txt, std::string_view localizedTag);
    static void SetTag(ff::Object* txt, std::string_view localizedTag);

    // Shows the tag's text; a tag with no entry shows an empty label.
    static void SetLocalizedTextForTag(ff::Text* txt, std::string_view tag);
    static void SetLocalizedTextForTag(ff::Object* txt, std::string_view tag);
    // The same, after replacing every occurrence of each placeholder in list
    // order (later replacers see earlier results). Empty placeholders are
    // skipped; a tag with no entry shows an empty label.
    static void SetLocalizedTextForTag(ff::Text* txt, std::string_view tag,
                                       const std::vector<SpecialTagReplacer>& specialTagsToReplace);
    static void SetLocalizedTextForTag(ff::Object* txt, std::string_view tag,
                                       const std::vector<SpecialTagReplacer>& specialTagsToReplace);

    // Shows the tag's localized picture; leaves the image as it was when
    // there is none.
    static void SetLocalizedImageForTag(ff::Image* image, std::string_view tag);

    static void SetText(ff::Text* txt, std::string_view thisText);

    // The tag's text with its placeholders replaced, for a label that is
    // joined or chosen in code; empty when the tag has no entry.
    static std::string TextForTag(std::string_view tag,
                                  const std::vector<SpecialTagReplacer>& specialTagsToReplace = {});

    // Empty or only white space: a tag a localized widget leaves alone.
    static bool IsBlankTag(std::string_view tag);
    static std::string ReplaceSpecialTags(std::string text,
                                          const std::vector<SpecialTagReplacer>& specialTagsToReplace);
};
