#include "platform/runtime/Scene.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"
#include "services/UpdateAppManager.h"

using ff::Object;
using namespace UiKit;

namespace {

constexpr float kCardHeight = 900;
constexpr float kButtonWidth = 640;
constexpr float kButtonGap = 30;

} // namespace

// A card over a dimmed game: why to update, the update button and, unless
// updating is compulsory, "not now". It has no close cross, since a
// compulsory prompt must offer no way past it.
void SceneParts::BuildUpdatePrompt(Object& canvas) {
    auto [panel, card, close] = Popup(&canvas, "UpdatePanel", "txtUpdateTitle", kCardHeight,
                                      {.closeButton = false, .sortingOrder = SceneParts::kUpdatePromptSortingOrder});
    ff::Text* icon = Label(card, "icon", "\U0001F680", 110, Style::kInk);
    Place(&icon->object(), {0.5f, 1}, {0.5f, 1}, {0, -180}, {200, 150});
    PopupMessage(card, "txtUpdateMessage", -340, 160);
    // A column kept at the card's foot: when updating is compulsory and "not
    // now" is hidden, the update button takes its place.
    Object* buttons = Place(Node(card, "buttons"), {0.5f, 0}, {0.5f, 0}, {0, 35},
                            {kButtonWidth, 2 * Style::kButtonHeight + kButtonGap});
    auto* column = buttons->AddComponent<ff::VerticalLayoutGroup>();
    column->spacing = kButtonGap;
    column->childAlignment = ff::TextAnchor::LowerCenter;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    const ff::Vec2 size{kButtonWidth, Style::kButtonHeight};
    ff::Button* update =
        ActionButton(buttons, "btnUpdate", "txtUpdate", ButtonKind::Primary, {0.5f, 0}, {}, size);
    ff::Button* notNow = ActionButton(buttons, "UpdatePanelCloseButton", "txtNotNow", ButtonKind::Secondary,
                                      {0.5f, 0}, {}, size);

    // The manager stays active while its panel is closed, so it can be found.
    auto* manager = canvas.scene().CreateObject("UpdateAppManager")->AddComponent<UpdateAppManager>();
    manager->UpdatePanel = panel;
    manager->UpdatePanelCloseButton = &notNow->object();
    OnTap(update, manager, &UpdateAppManager::GoToPlayStore);
    OnTap(notNow, manager, &UpdateAppManager::NotNowPressed);
}
