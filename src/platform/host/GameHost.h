#pragma once

#include "platform/host/LinkGuard.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/ErrorOr.h"
#include "platform/host/HostOptions.h"

namespace ff {

class AnimationSystem;
class Device;
class LocalNotifications;
class LocalRemoteConfig;
class LocalRewardedVideoService;
class Physics2D;
class PrefsStore;
class Scene;
class SceneSystem;
class UiLayout;
class UiSystem;

// What both backends share: the scene and its systems in frame order (UI
// input dispatch and layout, animation, physics, then whatever presenter the
// backend adds), the preferences store, the audio mixer, the device and the
// desktop stand-ins of the outside services. The
// launch options are applied to the process-wide services (clock, random
// stream, language, asset root) when the host is made.
class GameHost {
public:
    static std::unique_ptr<GameHost> Create(const HostOptions& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    const HostOptions& options() const { return _options; }
    Scene& scene() const { return *_scene; }
    UiSystem& ui() const { return *_ui; }
    // The UI's layout of the frame just run, for a presenter drawing at the
    // given size: one laying out again could not change, made after the
    // last change to the scene (the animators, which step after it, wrote
    // no pose). Null when the presenter must lay the scene out itself.
    const UiLayout* SettledLayout(int widthPx, int heightPx) const;
    Device& device() const { return *_device; }
    PrefsStore& prefs() const { return *_prefs; }
    LocalRemoteConfig& remoteConfig() const { return *_remoteConfig; }
    LocalNotifications& notifications() const { return *_notifications; }
    LocalRewardedVideoService& rewardedVideos() const { return *_rewardedVideos; }
    const std::filesystem::path& dataDir() const { return _dataDir; }

    // Builds a registered scene and wakes it. A content error reported while
    // building (or a scene name nobody registered) comes back as its line.
    ErrorOr<void> LoadScene(const std::string& name);

    // One frame of the given real seconds. A headless wall clock moves on
    // with the frames.
    void Frame(double realSeconds);

    // Runs after the built-in systems' presentation each frame (the renderer).
    void AddPresenter(SceneSystem* presenter);

    // Opens the audio device on a worker; until it is open (or known to be
    // missing) the mixer keeps time silently. Headless hosts never call it.
    void StartAudioDevice();

    // Quit notifications, once however often asked.
    void Quit();
    bool quitSent() const { return _quitSent; }

    // DataDirectory::Default(): the XDG data home's fourfold/.
    static std::filesystem::path DefaultDataDir();

private:
    explicit GameHost(const HostOptions& options);
    void ApplyProcessSettings();
    void OpenPrefs();
    void OpenOutsideServices();

    HostOptions _options;
    std::filesystem::path _dataDir;
    std::unique_ptr<PrefsStore> _prefs;
    std::unique_ptr<Device> _device;
    std::unique_ptr<LocalRemoteConfig> _remoteConfig;
    std::unique_ptr<LocalNotifications> _notifications;
    std::unique_ptr<LocalRewardedVideoService> _rewardedVideos;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<UiSystem> _ui;
    std::unique_ptr<AnimationSystem> _animation;
    std::unique_ptr<Physics2D> _physics;
    bool _clockFollowsFrames = false;
    bool _quitSent = false;
};

} // namespace ff
