#include "audio/ProfileManager.h"

#include <string_view>

#include "platform/services/PrefsStore.h"

namespace {

// Only a stored 0 is on: a value the game never writes reads as off, and the
// next toggle stores a clean 0.
bool ReadSwitch(std::string_view key) {
    ff::PrefsStore* prefs = ff::PrefsStore::Current();
    return (prefs ? prefs->GetInt(key, 0) : 0) == 0;
}

void Toggle(bool& value, std::string_view key, const ff::Event<bool>& changed) {
    value = !value;
    if (ff::PrefsStore* prefs = ff::PrefsStore::Current()) prefs->SetInt(key, value ? 0 : 1);
    changed.Invoke(value);
}

} // namespace

void ProfileManager::initProfileStatus() {
    isSoundEnabled = ReadSwitch("isSoundEnabled");
    isMusicEnabled = ReadSwitch("isMusicEnabled");
    isNotificationEnabled = ReadSwitch("isNotificationEnabled");
    // Everything starts on, so only a switch that is off has news to tell.
    if (!isSoundEnabled) OnSoundStatusChangedEvent.Invoke(false);
    if (!isMusicEnabled) OnMusicStatusChangedEvent.Invoke(false);
    if (!isNotificationEnabled) OnNotificationStatusChangedEvent.Invoke(false);
}

void ProfileManager::ReadStoredSwitches() {
    const auto reread = [](bool& value, std::string_view key, const ff::Event<bool>& changed) {
        const bool stored = ReadSwitch(key);
        if (stored == value) return;
        value = stored;
        changed.Invoke(value);
    };
    reread(isSoundEnabled, "isSoundEnabled", OnSoundStatusChangedEvent);
    reread(isMusicEnabled, "isMusicEnabled", OnMusicStatusChangedEvent);
    reread(isNotificationEnabled, "isNotificationEnabled", OnNotificationStatusChangedEvent);
}

void ProfileManager::ToggleSoundStatus() { Toggle(isSoundEnabled, "isSoundEnabled", OnSoundStatusChangedEvent); }

void ProfileManager::ToggleMusicStatus() { Toggle(isMusicEnabled, "isMusicEnabled", OnMusicStatusChangedEvent); }

void ProfileManager::ToggleNotificationStatus() {
    Toggle(isNotificationEnabled, "isNotificationEnabled", OnNotificationStatusChangedEvent);
}
