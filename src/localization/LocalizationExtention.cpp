/*
 * Puts texts and pictures of the current language into widgets, looked up by tag. SetTag changes
 * the tag a LocalizedText holds and lets it refresh itself, while the SetLocalizedTextForTag forms
 * write the finished text straight into the widget. The object forms find the widget and pass it
 * on to the matching widget form, where a missing one is caught. Text lookups go through LookUp,
 * and placeholders are filled in by ReplaceSpecialTags.
 */
#include "localization/LocalizationExtention.h"

#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"

namespace {

// A missing manager and a tag with no entry both give an empty string, so callers need no error
// path of their own.
std::string LookUp(std::string_view tag) {
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return {};
    return manager->GetLocalizedTextForTag(tag).value_or(std::string{});
}

} // namespace

void LocalizationExtention::SetTag(ff::Text* txt, std::string_view localizedTag) {
    if (!txt) return;
    auto* localized = txt->GetComponent<LocalizedText>();
    if (!localized) return;
    // Stored before the refresh, so that the refresh can work from the new tag.
    localized->txtTag = std::string(localizedTag);
    localized->SetLocalizedText();
}

void LocalizationExtention::SetTag(ff::Object* txt, std::string_view localizedTag) {
    if (txt) SetTag(txt->GetComponent<ff::Text>(), localizedTag);
}

void LocalizationExtention::SetLocalizedTextForTag(ff::Text* txt, std::string_view tag) {
    if (txt) txt->text = LookUp(tag);
}

void LocalizationExtention::SetLocalizedTextForTag(ff::Object* txt, std::string_view tag) {
    if (txt) SetLocalizedTextForTag(txt->GetComponent<ff::Text>(), tag);
}

void LocalizationExtention::SetLocalizedTextForTag(
    ff::Text* txt, std::string_view tag, const std::vector<SpecialTagReplacer>& specialTagsToReplace) {
    if (txt) txt->text = ReplaceSpecialTags(LookUp(tag), specialTagsToReplace);
}

void LocalizationExtention::SetLocalizedTextForTag(
    ff::Object* txt, std::string_view tag, const std::vector<SpecialTagReplacer>& specialTagsToReplace) {
    if (txt) SetLocalizedTextForTag(txt->GetComponent<ff::Text>(), tag, specialTagsToReplace);
}

void LocalizationExtention::SetLocalizedImageForTag(ff::Image* image, std::string_view tag) {
    if (!image) return;
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return;
    // The image is assigned only when a sprite was found, so a missing one does not blank it.
    if (auto sprite = manager->GetLocalizedImageForTag(tag)) image->sprite = std::move(sprite);
}

void LocalizationExtention::SetText(ff::Text* txt, std::string_view thisText) {
    if (txt) txt->text = std::string(thisText);
}

std::string LocalizationExtention::TextForTag(std::string_view tag,
                                              const std::vector<SpecialTagReplacer>& specialTagsToReplace) {
    return ReplaceSpecialTags(LookUp(tag), specialTagsToReplace);
}

bool LocalizationExtention::IsBlankTag(std::string_view tag) {
    // An empty tag has no such character either, so it counts as blank.
    return tag.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos;
}

std::string
LocalizationExtention::ReplaceSpecialTags(std::string text,
                                          const std::vector<SpecialTagReplacer>& specialTagsToReplace) {
    for (const SpecialTagReplacer& replacer : specialTagsToReplace) {
        const std::string& from = replacer.specialTag;
        // An empty placeholder is found at every position, so the loop below would never end.
        if (from.empty()) continue;
        // Resume after each inserted value, so a value holding its own
        // placeholder is not replaced again by the same replacer.
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + replacer.replaceValue.size())) {
            // With "#X#" replaced by "#X#!", "a#X#b" becomes "a#X#!b" and the search goes on at 1
            // + 4 = 5, behind the inserted value.
            text.replace(at, from.size(), replacer.replaceValue);
        }
    }
    return text;
}
