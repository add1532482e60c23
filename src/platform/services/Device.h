#pragma once

#include "platform/services/LinkGuard.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace ff {

enum class InternetReachability { NotReachable, Reachable };

// How OpenURL hands an accepted address on: to the desktop's opener, or only
// remembered (headless runs and tests), or as on a desktop where nothing can
// open it (tests).
enum class UrlOpening { Spawn, RecordOnly, NoOpener };

// The device the game runs on, as the game's code sees it: language, version,
// package id, reachability, opening an address and going to the background.
// The backend wires the parts that need a window; everything else works on
// its own. Failures are swallowed here, so callers never see one.
class Device {
public:
    // The installed version: the project version the build was made from.
    static constexpr std::string_view kVersion = FF_INSTALLED_VERSION;
    static constexpr std::string_view kPackageId = "com.fourfold.game";

    // The running host's device; a stand-in with default settings (no
    // spawning) until a host sets one, so this is never null.
    static Device& Current();
    // Does not take ownership; pass nullptr before destroying the device.
    static void SetCurrent(Device* device);

    // The interface language's English name ("Swedish"): the override from
    // --language-name when set, otherwise the environment's language.
    std::string LanguageName() const;
    std::string_view version() const { return kVersion; }
    std::string_view packageId() const { return kPackageId; }

    InternetReachability internetReachability() const;
    void SetOffline(bool offline) { _offline = offline; }

    // Accepts only http://, https:// and market:// addresses without spaces
    // or control characters, and the file:// address of one of the game's
    // own pages (OwnPageUrl); anything else is refused and ignored. Returns
    // whether the address was accepted.
    bool OpenURL(std::string_view url);
    // The game's own pages (its privacy statement) are the .html files of
    // one directory among its installed files; the host sets it.
    void SetOwnPagesDirectory(std::filesystem::path directory);
    // The file:// address of the page `name` ("privacy-en.html") of that
    // directory; empty when there is no such page or `name` is not the plain
    // name of an .html file.
    std::string OwnPageUrl(std::string_view name) const;
    // The file:// address of an absolute path, each byte that is not
    // unreserved in an address (nor a "/") percent-encoded.
    static std::string FileUrl(const std::filesystem::path& absolute);
    void SetUrlOpening(UrlOpening mode) { _urlOpening = mode; }
    // The last accepted address (empty when none).
    const std::string& lastOpenedUrl() const { return _lastOpenedUrl; }
    // An accepted address that no browser could be opened for (the opener
    // is missing, could not start or gave up), once; nothing otherwise. The
    // opener may give up a moment after OpenURL returned.
    std::optional<std::string> TakeUnopenedUrl();

    // Sends the game to the background: the backend's handler minimises the
    // window or, headless, raises the pause notifications.
    void MoveTaskToBack();
    void SetMoveToBackHandler(std::function<void()> handler) { _moveToBack = std::move(handler); }
    int movedToBackCount() const { return _movedToBackCount; }

    // Leaves the game the way the platform does: a phone sends it to the
    // background (the same as MoveTaskToBack, which is also what happens
    // when no backend set a handler), a desktop closes it. Everything stored
    // is already written when this is asked.
    void LeaveGame();
    void SetLeaveHandler(std::function<void()> handler) { _leave = std::move(handler); }
    int leaveCount() const { return _leaveCount; }

    // The look this launch asks for (a theme's name, --theme), instead of the
    // player's stored choice; empty when it asks for none.
    std::string_view launchTheme() const { return _launchTheme; }
    void SetLaunchTheme(std::string theme) { _launchTheme = std::move(theme); }

    bool launchedFromNotification() const { return _fromNotification; }
    void SetLaunchedFromNotification(bool value) { _fromNotification = value; }

    // The checks OpenURL applies, on their own.
    static bool IsOpenableUrl(std::string_view url);

private:
    bool _offline = false;
    bool _fromNotification = false;
    UrlOpening _urlOpening = UrlOpening::RecordOnly;
    std::string _lastOpenedUrl;
    // Shared with the opener's reaper thread, which may outlive the device.
    struct Unopened {
        std::mutex lock;
        std::optional<std::string> url;
    };
    std::shared_ptr<Unopened> _unopened = std::make_shared<Unopened>();
    std::string _launchTheme;
    std::filesystem::path _ownPages;
    std::function<void()> _moveToBack;
    int _movedToBackCount = 0;
    std::function<void()> _leave;
    int _leaveCount = 0;
};

} // namespace ff
