/*
 * Changes the case of UTF-8 text with ICU: the text becomes a UnicodeString, is mapped in place
 * under the locale's rules, and is written back as UTF-8. Both directions share Convert and differ
 * only in the mapping they pass.
 */
#include "platform/base/TextCase.h"

#include "platform/base/CaughtError.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace ff {

namespace {

icu::Locale LocaleFor(std::string_view localeId) {
    std::string id(localeId);
    // ICU's own ids use underscores, so "pt-BR" becomes "pt_BR".
    std::replace(id.begin(), id.end(), '-', '_');
    return icu::Locale::createCanonical(id.c_str());
}

template <class Map> std::string Convert(std::string_view utf8, Map map) {
    try {
        icu::UnicodeString text =
            icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
        // The mapping may change the length, as when "ß" becomes "SS".
        map(text);
        std::string out;
        text.toUTF8String(out);
        return out;
    } catch (...) {
        LogCaught("changing a text's case", "the text is kept as it was");
        return std::string(utf8);
    }
}

} // namespace

std::string TextCase::ToUpper(std::string_view utf8, std::string_view localeId) {
    const icu::Locale locale = LocaleFor(localeId);
    return Convert(utf8, [&](icu::UnicodeString& s) { s.toUpper(locale); });
}

std::string TextCase::ToLower(std::string_view utf8, std::string_view localeId) {
    const icu::Locale locale = LocaleFor(localeId);
    return Convert(utf8, [&](icu::UnicodeString& s) { s.toLower(locale); });
}

} // namespace ff
