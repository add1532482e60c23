#pragma once

#include "core/LinkGuard.h"

#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The look of the game the player chose in the settings: one of the scene's
// themes by name, kept in the preferences. A launch may ask for another
// (Device::launchTheme) without storing it. The scene paints the theme; this
// only decides which one and shows its name on the settings' value button.
class ThemeSetting : public Singleton<ThemeSetting> {
    FF_COMPONENT(ThemeSetting)

public:
    static constexpr const char* kThemeKey = "theme";

    // The themes in the order a tap walks through them; the first is the
    // default, and what a stored name that is none of them reads as.
    std::vector<std::string> themeNames;
    // The string-table tag of each theme's name, in the same order.
    std::vector<std::string> themeNameTags;
    ff::Ref<ff::Button> btnTheme;
    ff::Ref<ff::Text> txtThemeValue; // carries a LocalizedText
    // Paints the scene in a theme, by name. Set by the scene.
    std::function<void(const std::string&)> paintTheme;

    ThemeSetting() = default;
    ThemeSetting(const ThemeSetting&) = default;

    void Awake() override;
    void Start() override;
    void RemapRefs(const ff::RefRemapper& map) override {
        map(btnTheme);
        map(txtThemeValue);
    }

    const std::string& currentTheme() const { return _currentTheme; }
    // The next theme after the current one, stored and painted at once.
    void OnThemeButtonPressed();
    // Paints `name` and stores it; a name that is no theme is ignored.
    void ChooseTheme(const std::string& name);

private:
    bool IsTheme(const std::string& name) const;
    void Apply(const std::string& name);
    void ShowThemeName();

    std::string _currentTheme;
};
