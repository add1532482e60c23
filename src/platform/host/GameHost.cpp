#include "platform/ui/TextScale.h"
#include "platform/host/GameHost.h"


#include <cstdio>

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/content/ContentError.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Device.h"
#include "platform/services/DeviceLocale.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/LocalRemoteConfig.h"
#include "platform/services/LocalRewardedVideoService.h"
#include "platform/runtime/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/services/PrefsStore.h"
#include "platform/base/Browser.h"
#include "platform/base/Random.h"
#include "platform/content/ResourceLoader.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/TextInput.h"
#include "platform/runtime/Application.h"
#include "platform/ui/UiSystem.h"
#include "platform/services/WallClock.h"

namespace ff {

std::unique_ptr<GameHost> GameHost::Create(const HostOptions& options) {
    return std::unique_ptr<GameHost>(new GameHost(options));
}

GameHost::GameHost(const HostOptions& options) : _options(options) {
    ApplyProcessSettings();
    OpenPrefs();

    _device = std::make_unique<Device>();
    _device->SetOffline(options.offline);
    _device->SetLaunchedFromNotification(options.fromNotification);
    _device->SetLaunchTheme(options.theme);
    _device->SetUrlOpening(options.mode == HostMode::Window ? UrlOpening::Spawn : UrlOpening::RecordOnly);
    // The privacy statement ships among the content, one page a language.
    _device->SetOwnPagesDirectory(ResourceLoader::Instance().Root() / "Privacy");
    Device::SetCurrent(_device.get());
    OpenOutsideServices();
    _rewardedVideos = std::make_unique<LocalRewardedVideoService>(options.rewardedVideos);
    RewardedVideoService::SetCurrent(_rewardedVideos.get());

    // Silent until the backend asks for the device: a window asks once it
    // is open, since SDL's audio start must not run beside its video start.
    AudioMixer::Open(AudioMode::Silent);

    // Frame order: the UI (input dispatch, layout) registers itself first,
    // then animation and physics; a backend's presenter comes after them.
    _scene = std::make_unique<Scene>();
    _ui = std::make_unique<UiSystem>(*_scene);
    _animation = std::make_unique<AnimationSystem>();
    _scene->AddSystem(_animation.get());
    _physics = std::make_unique<Physics2D>();
    _scene->AddSystem(_physics.get());
}

GameHost::~GameHost() {
    // Objects go first, while the systems they let go of on the way out
    // (physics bodies, animators) still exist; the systems then leave the
    // scene they registered with.
    std::vector<Ref<Object>> roots;
    for (Object* root : _scene->RootObjects()) roots.emplace_back(root);
    for (auto& root : roots)
        if (root) _scene->DestroyImmediate(root.get());
    _scene->RemoveSystem(_physics.get());
    _physics.reset();
    _scene->RemoveSystem(_animation.get());
    _animation.reset();
    _ui.reset();
    _scene.reset();
    AudioMixer::Close(FastExit::Yes);
    if (&Device::Current() == _device.get()) Device::SetCurrent(nullptr);
    if (&RemoteConfigService::Current() == _remoteConfig.get()) RemoteConfigService::SetCurrent(nullptr);
    if (&NotificationService::Current() == _notifications.get()) NotificationService::SetCurrent(nullptr);
    _remoteConfig.reset();
    _notifications.reset();
    if (&RewardedVideoService::Current() == _rewardedVideos.get()) RewardedVideoService::SetCurrent(nullptr);
    if (PrefsStore::Current() == _prefs.get()) PrefsStore::SetCurrent(nullptr);
    TextInput::Stop();
}

void GameHost::ApplyProcessSettings() {
    ContentError::Clear();
    Input::Reset();
    Application::targetFrameRate = -1;
    Application::screenWidth = _options.screenWidth;
    Application::screenHeight = _options.screenHeight;

    ResourceLoader::Instance().SetRoot(_options.assetsDir.empty() ? ResourceLoader::DefaultRoot() : _options.assetsDir);
    DeviceLocale::SetOverrideLanguageName(_options.languageName);
    // Normal until the game reads the player's choice; no game inherits the last one's.
    TextScale::Set(TextSize::Normal);
    TextScale::SetForLaunch(_options.textSize);
    if (_options.seed)
        Random::Seed(*_options.seed);
    else
        Random::SeedFromDevice();

    // Headless, the wall clock moves only with the frames (and the script),
    // so runs repeat. A window runs it with real time from the chosen start.
    if (_options.mode == HostMode::Headless) {
        WallClock::SetControlled(_options.clock, ClockMode::Manual);
        _clockFollowsFrames = true;
    } else if (_options.clock || _options.scripted) {
        WallClock::SetControlled(_options.clock, ClockMode::RunsWithRealTime);
    } else {
        WallClock::UseSystem();
    }
}

void GameHost::OpenPrefs() {
    _dataDir = _options.dataDir.empty() ? DefaultDataDir() : _options.dataDir;
    DataDirectory::Set(_dataDir);
    std::string error;
    if (!_dataDir.empty()) {
        auto opened = PrefsStore::Open(_dataDir / "prefs.db");
        if (opened.IsError())
            error = std::move(opened).Error().Message();
        else
            _prefs = std::move(opened).Value();
    }
    if (!_prefs) {
        std::fprintf(stderr, "fourfold: preferences will not be kept: %s\n",
                     error.empty() ? "no data directory" : error.c_str());
        _prefs = PrefsStore::OpenInMemory();
    }
    // Each launch that finds the store sound keeps a copy of it, for the one
    // that finds it damaged.
    _prefs->StartBackup();
    PrefsStore::SetCurrent(_prefs.get());
}

void GameHost::OpenOutsideServices() {
    const bool window = _options.mode == HostMode::Window;
    std::filesystem::path remoteFile = _options.remoteConfigFile;
    if (remoteFile.empty() && !_dataDir.empty()) remoteFile = _dataDir / "remote-config.json";
    _remoteConfig = std::make_unique<LocalRemoteConfig>(
        remoteFile, window ? FetchDelivery::WhenReady : FetchDelivery::NextFrame);
    RemoteConfigService::SetCurrent(_remoteConfig.get());

    const auto pictures = ResourceLoader::Instance().Root() / "Pictures";
    _notifications = std::make_unique<LocalNotifications>(
        _dataDir.empty() ? std::filesystem::path() : _dataDir / "notifications.json",
        window ? DesktopPopups::Show : DesktopPopups::Off, pictures);
    _notifications->SetLaunchedFromNotification(_options.fromNotification);
    NotificationService::SetCurrent(_notifications.get());
}

std::filesystem::path GameHost::DefaultDataDir() { return DataDirectory::Default(); }

ErrorOr<void> GameHost::LoadScene(const std::string& name) {
    _scene->LoadScene(name);
    if (auto error = ContentError::First()) return Error(*error);
    if (_scene->sceneName() != name) return Error("fourfold: no scene named \"" + name + "\"");
    return {};
}

void GameHost::Frame(double realSeconds) {
    if (_clockFollowsFrames) WallClock::Advance(realSeconds);
    AudioMixer::Current().Update();
    // What the outside services finished meanwhile reaches the game here, on
    // the main thread, before the frame's own work.
    _remoteConfig->Update();
    _notifications->Update();
    // The video's own clock is real time; it reports before the frame reads it.
    _rewardedVideos->Advance(realSeconds);
    _scene->Frame(realSeconds);
}

const UiLayout* GameHost::SettledLayout(int widthPx, int heightPx) const {
    if (_animation->animatedLastFrame()) return nullptr;
    return _ui->SettledLayout(widthPx, heightPx);
}

void GameHost::StartAudioDevice() { AudioMixer::Current().StartDevice(); }

void GameHost::AddPresenter(SceneSystem* presenter) { _scene->AddSystem(presenter); }

void GameHost::Quit() {
    if (_quitSent) return;
    _quitSent = true;
    _scene->SendApplicationQuit();
    browser::PersistData(); // what quitting wrote, too
}

} // namespace ff
