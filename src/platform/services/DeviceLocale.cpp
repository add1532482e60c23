/*
 * Turns the environment's locale variables into an ICU-style id and asks ICU for that language's
 * English name. A process-wide override, guarded by a mutex, is looked at first and skips both
 * steps.
 */
#include "platform/services/DeviceLocale.h"

#include "platform/base/CaughtError.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace ff {

namespace {

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& OverrideName() {
    static std::string name;
    return name;
}

// An empty value counts as unset, so an empty LC_ALL falls through to the next name.
const char* FirstSet(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

} // namespace

std::string DeviceLocale::Current() {
    std::string id = FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
    // Cut before the comparison below: "C.UTF-8" becomes "C" and so gives "en_US", while
    // "de-AT.UTF-8" ends as "de_AT".
    id = id.substr(0, id.find_first_of(".@"));
    std::replace(id.begin(), id.end(), '-', '_');
    if (id.empty() || id == "C" || id == "POSIX") return "en_US";
    return id;
}

std::string DeviceLocale::EnglishLanguageName(std::string_view localeId) {
    std::string id(localeId);
    std::replace(id.begin(), id.end(), '-', '_');
    try {
        const icu::Locale locale = icu::Locale::createCanonical(id.c_str());
        icu::UnicodeString name;
        locale.getDisplayLanguage(icu::Locale::getEnglish(), name);
        std::string out;
        name.toUTF8String(out);
        return out;
    } catch (...) {
        LogCaught("naming the device's language", "it is named by its code");
        return id;
    }
}

std::string DeviceLocale::EnglishLanguageName() {
    {
        std::lock_guard lock(OverrideMutex());
        // The returned copy is made while the lock is still held, so SetOverrideLanguageName
        // cannot change the string halfway through.
        if (!OverrideName().empty()) return OverrideName();
    }
    return EnglishLanguageName(Current());
}

void DeviceLocale::SetOverrideLanguageName(std::string name) {
    std::lock_guard lock(OverrideMutex());
    OverrideName() = std::move(name);
}

} // namespace ff
