#include "platform/services/Device.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/base/Browser.h"
#include "platform/services/DeviceLocale.h"
#include "platform/services/ProcessSpawn.h"

namespace ff {

namespace {

Device* g_current = nullptr;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The address goes to the opener as one argument; no shell ever sees it.
void SpawnOpener(const std::string& url) {
    if constexpr (browser::kBuild) {
        browser::OpenAddress(url); // a new tab
        return;
    }
    if (!ProcessSpawn::StartDetached({"xdg-open", url}))
        std::fprintf(stderr, "fourfold: could not start xdg-open to open an address\n");
}

} // namespace

Device& Device::Current() {
    static Device standIn;
    return g_current ? *g_current : standIn;
}

void Device::SetCurrent(Device* device) { g_current = device; }

std::string Device::LanguageName() const {
    try {
        return DeviceLocale::EnglishLanguageName();
    } catch (...) {
        return "English";
    }
}

InternetReachability Device::internetReachability() const {
    return _offline ? InternetReachability::NotReachable : InternetReachability::Reachable;
}

bool Device::IsOpenableUrl(std::string_view url) {
    const bool knownScheme =
        StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "market://");
    if (!knownScheme) return false;
    const auto scheme = url.find("://") + 3;
    if (scheme == url.size()) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool Device::OpenURL(std::string_view url) {
    try {
        if (!IsOpenableUrl(url)) return false;
        _lastOpenedUrl = std::string(url);
        if (_urlOpening == UrlOpening::Spawn) SpawnOpener(_lastOpenedUrl);
        return true;
    } catch (...) {
        return false;
    }
}

void Device::MoveTaskToBack() {
    try {
        ++_movedToBackCount;
        if (_moveToBack) _moveToBack();
    } catch (...) {
    }
}

void Device::LeaveGame() {
    try {
        ++_leaveCount;
        if (_leave)
            _leave();
        else
            MoveTaskToBack();
    } catch (...) {
    }
}

} // namespace ff
