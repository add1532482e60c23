/*
 * Switches a running scene from one palette theme to another. BuildTheme hands PaintScene to the
 * ThemeSetting object as its callback; given a theme name, PaintScene stores the theme in Style's
 * slot, moves locked items to its opacity, recolours graphics by the roles kept in their
 * PaletteRole, then runs the repainters registered through OnRepaint. The theme slot, the
 * lockedOpacity fields and the repainter list outlive a scene, so ResetThemeForNewLaunch has to
 * run before the builders register their repainters, which it would otherwise clear.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "flow/EpisodeContent.h"
#include "flow/LevelContent.h"
#include "flow/ThemeSetting.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/PaletteRole.h"
#include "scene/SceneParts.h"
#include "scene/Style.h"

namespace {

using Style::Theme;

// What the builders asked to repaint beyond the graphics' own roles, for the
// scene being built: game components that hold colours as fields.
std::vector<SceneParts::Repainter>& Repainters() {
    static std::vector<SceneParts::Repainter> repainters;
    return repainters;
}

// A role outside 0 to kPaintCount - 1, such as the -1 that UiKit::Unthemed writes, leaves the
// graphic alone.
void Repaint(ff::Graphic* graphic, int role, Theme from, Theme to) {
    if (!graphic || role < 0 || role >= int(Style::kPaintCount)) return;
    const ff::Color before = Style::ColourIn(from, Style::Paint(role));
    ff::Color after = Style::ColourIn(to, Style::Paint(role));
    // An opacity the game set itself (a fade under way, the fader's cover)
    // stays as it is; only the colour changes.
    if (graphic->color.a != before.a) after.a = graphic->color.a;
    graphic->color = after;
}

// Locked items take the theme's opacity, those on show as well.
template <class Item>
void SetLockedOpacity(ff::Scene* scene, float opacity) {
    // The new value is stored even without a scene. The old one picks out the locked items: going
    // from 0.5 to 0.7, a group at exactly 0.5 moves and one at 1 stays.
    const float before = std::exchange(Item::lockedOpacity, opacity);
    if (!scene) return;
    for (Item* item : scene->FindObjectsOfType<Item>(true))
        if (auto* group = item->template GetComponent<ff::CanvasGroup>(); group && group->alpha == before)
            group->alpha = opacity;
}

void PaintScene(const std::string& name) {
    const Theme to = Style::ParseTheme(name).value_or(Theme::Light);
    // Read before the slot is overwritten, since the repaint has to know the colours of the theme
    // being left.
    const Theme from = Style::CurrentTheme();
    Style::CurrentThemeSlot() = to;
    ff::Scene* scene = ff::Scene::Current();
    SetLockedOpacity<EpisodeContent>(scene, Style::LockedOpacity(to));
    SetLockedOpacity<LevelContent>(scene, Style::LockedOpacity(to));
    if (from == to || !scene) return;
    for (PaletteRole* role : scene->FindObjectsOfType<PaletteRole>(true)) {
        Repaint(role->GetComponent<ff::Image>(), role->imageRole, from, to);
        Repaint(role->GetComponent<ff::Text>(), role->textRole, from, to);
        if (auto* text = role->GetComponent<ff::Text>(); text && role->accentRole >= 0 &&
                                                         role->accentRole < int(Style::kPaintCount))
            text->accentColor = Style::ColourIn(to, Style::Paint(role->accentRole));
    }
    for (const auto& repaint : Repainters()) repaint(from, to);
}

} // namespace

void SceneParts::OnRepaint(Repainter repaint) { Repainters().push_back(std::move(repaint)); }

// After a true, a caller trying several roles has to stop: the new colour may equal another role's
// old one. Opacity follows the role only if it was the role's own.
bool SceneParts::RepaintIfShowing(ff::Graphic* graphic, Style::Paint role, Style::Theme from, Style::Theme to) {
    if (!graphic) return false;
    const ff::Color before = Style::ColourIn(from, role);
    const ff::Color c = graphic->color;
    if (c.r != before.r || c.g != before.g || c.b != before.b) return false;
    const ff::Color after = Style::ColourIn(to, role);
    graphic->color = {after.r, after.g, after.b, c.a == before.a ? after.a : c.a};
    return true;
}

void SceneParts::ResetThemeForNewLaunch() {
    Style::CurrentThemeSlot() = Theme::Light;
    EpisodeContent::lockedOpacity = LevelContent::lockedOpacity = Style::LockedOpacity(Theme::Light);
    Repainters().clear();
}

void SceneParts::BuildTheme(ff::Scene& scene) {
    auto* setting = scene.CreateObject("ThemeSetting")->AddComponent<ThemeSetting>();
    for (std::string_view name : Style::kThemeNames) setting->themeNames.emplace_back(name);
    setting->themeNameTags = {"txtThemeLight", "txtThemeDark", "txtThemeHighContrast"};
    setting->paintTheme = PaintScene;
}

// Without a ThemeSetting the "theme" key is left out.
void SceneParts::FillThemeState(nlohmann::json& out) {
    if (const ThemeSetting* setting = ThemeSetting::Existing()) out["theme"] = setting->currentTheme();
}
