/*
 * Settles the theme at launch and steps through the list on each tap. Both ways end in Apply,
 * which records the name, has the scene painted and updates the label. Only ChooseTheme writes to
 * the store.
 */
#include "flow/ThemeSetting.h"

#include <algorithm>

#include "core/InputManager.h"
#include "localization/LocalizedText.h"
#include "platform/services/Device.h"
#include "platform/services/PrefsStore.h"

void ThemeSetting::Awake() {
    Singleton<ThemeSetting>::Awake();
    // With no themes there is no default to fall back on, and front() on an empty list is
    // undefined.
    if (themeNames.empty()) return;
    // A launch's own choice wins for this run only; a stored name from an
    // older or a damaged store that is no theme reads as the default.
    const std::string launch(ff::Device::Current().launchTheme());
    const std::string stored = ff::PrefsStore::Current()->GetString(kThemeKey, themeNames.front());
    Apply(IsTheme(launch) ? launch : IsTheme(stored) ? stored : themeNames.front());
}

void ThemeSetting::Start() {
    if (!btnTheme) return;
    btnTheme->onClick.AddListener([self = ff::Ref<ThemeSetting>(this)] {
        if (self && InputManager::Instance()->canInput(0.25f, true)) self->OnThemeButtonPressed();
    });
}

void ThemeSetting::OnThemeButtonPressed() {
    if (themeNames.empty()) return;
    const auto at = std::find(themeNames.begin(), themeNames.end(), _currentTheme);
    // The step wraps round: of three themes, index 2 gives (2 + 1) % 3 = 0. A current name that is
    // not in the list starts again at the first.
    const std::size_t next = at == themeNames.end() ? 0 : std::size_t(at - themeNames.begin() + 1) % themeNames.size();
    ChooseTheme(themeNames[next]);
}

void ThemeSetting::ChooseTheme(const std::string& name) {
    if (!IsTheme(name)) return;
    ff::PrefsStore::Current()->SetString(kThemeKey, name);
    Apply(name);
}

bool ThemeSetting::IsTheme(const std::string& name) const {
    return std::find(themeNames.begin(), themeNames.end(), name) != themeNames.end();
}

void ThemeSetting::Apply(const std::string& name) {
    _currentTheme = name;
    // The painter is optional; without it the name is still recorded and shown.
    if (paintTheme) paintTheme(name);
    ShowThemeName();
}

void ThemeSetting::ShowThemeName() {
    if (!txtThemeValue) return;
    const auto at = std::find(themeNames.begin(), themeNames.end(), _currentTheme);
    const std::size_t i = std::size_t(at - themeNames.begin());
    // A theme without a tag leaves the label as it was: with three themes and two tags, the third
    // has i = 2 and stops here.
    if (i >= themeNameTags.size()) return;
    if (auto* localized = txtThemeValue->GetComponent<LocalizedText>()) {
        localized->txtTag = themeNameTags[i];
        localized->SetLocalizedText();
    }
}
