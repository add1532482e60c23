/*
 * Gives the game one object for its questions and requests to the platform, reached through
 * Current, with handlers and modes set from outside. An address passes OpenURL's checks, is
 * remembered, and then goes to the browser or the desktop's opener as the mode says. A failed
 * opening is reported later through a small locked record that TakeUnopenedUrl empties. Exceptions
 * from the opener or the handlers are logged and end here.
 */
#include "platform/services/Device.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

#include "platform/base/Browser.h"
#include "platform/base/CaughtError.h"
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

constexpr const char* kOpener = "xdg-open";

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
        LogCaught("reading the device's language", "it is taken as English");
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
    // Bytes up to 0x20 are the control characters and the space, and 0x7F is DEL. Without the
    // unsigned cast, UTF-8 bytes above 0x7F could be negative and be refused as well.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

void Device::SetOwnPagesDirectory(std::filesystem::path directory) {
    std::error_code ec;
    // Fixed as absolute now, so a later change of working directory does not move it. When that
    // fails the path comes out empty, and OwnPageUrl then finds no page.
    _ownPages = directory.empty() ? directory : std::filesystem::absolute(directory, ec).lexically_normal();
}

std::string Device::OwnPageUrl(std::string_view name) const {
    // The name has to stay inside the directory: a leading dot rules out "..", and the next line
    // rules out separators and embedded nul characters.
    if (_ownPages.empty() || name.empty() || name.front() == '.') return {};
    if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos) return {};
    const std::filesystem::path page = _ownPages / std::string(name);
    std::error_code ec;
    if (page.extension() != ".html" || !std::filesystem::is_regular_file(page, ec)) return {};
    return FileUrl(page);
}

std::string Device::FileUrl(const std::filesystem::path& absolute) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : absolute.string()) {
        const auto u = static_cast<unsigned char>(c);
        const bool alnum = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (alnum || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += c;
        } else {
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes "%20". A character of several UTF-8 bytes gets one such group per byte.
            url += '%';
            url += kHex[u >> 4];
            url += kHex[u & 0xF];
        }
    }
    return url;
}

bool Device::OpenURL(std::string_view url) {
    try {
        // A file address names one of the game's own pages exactly as
        // OwnPageUrl writes it, or nothing: no other path of the machine
        // is ever handed to the opener.
        if (StartsWithNoCase(url, "file:")) {
            const auto slash = url.rfind('/');
            const std::string name(slash == std::string_view::npos ? std::string_view{} : url.substr(slash + 1));
            const std::string own = OwnPageUrl(name);
            if (own.empty() || own != url) return false;
        } else if (!IsOpenableUrl(url)) {
            return false;
        }
        // Recorded before the mode is looked at, so RecordOnly keeps it too.
        _lastOpenedUrl = std::string(url);
        // Captures copies instead of `this`, because the opener's callback may run after this call
        // has returned.
        const auto unopened = [state = _unopened, address = _lastOpenedUrl] {
            std::lock_guard hold(state->lock);
            state->url = address;
        };
        if (_urlOpening == UrlOpening::NoOpener) unopened();
        // A page opens addresses in a tab of its own browser.
        if constexpr (browser::kBuild) {
            if (_urlOpening == UrlOpening::Spawn && !browser::OpenAddress(_lastOpenedUrl)) unopened();
            return true;
        }
        // The address goes to the opener as one argument; no shell ever sees
        // it. What the opener prints is not the game's to show: the game says
        // in its own words when it gave up.
        if (_urlOpening == UrlOpening::Spawn &&
            (!ProcessSpawn::IsOnPath(kOpener) ||
             !ProcessSpawn::StartQuiet({kOpener, _lastOpenedUrl}, [unopened](bool succeeded) {
                 if (!succeeded) unopened();
             })))
            unopened();
        // True means accepted, even when the opener could not start; that shows up only in
        // TakeUnopenedUrl.
        return true;
    } catch (...) {
        LogCaught("opening an address", "it is not opened");
        return false;
    }
}

std::optional<std::string> Device::TakeUnopenedUrl() {
    std::lock_guard hold(_unopened->lock);
    // Reads and clears under one lock, so each recorded failure is handed out once.
    return std::exchange(_unopened->url, std::nullopt);
}

void Device::MoveTaskToBack() {
    try {
        // Counted before the handler runs, so a call whose handler throws still counts.
        ++_movedToBackCount;
        if (_moveToBack) _moveToBack();
    } catch (...) {
        LogCaught("moving the game to the back", "it stays in front");
    }
}

void Device::LeaveGame() {
    try {
        // With no leave handler, MoveTaskToBack raises its own count as well.
        ++_leaveCount;
        if (_leave)
            _leave();
        else
            MoveTaskToBack();
    } catch (...) {
        LogCaught("leaving the game", "it goes on");
    }
}

} // namespace ff
