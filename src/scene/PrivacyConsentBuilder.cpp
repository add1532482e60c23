/*
 * Builds two questions, consent to the privacy policy and the player's age, as cards in one dimmed
 * container. PrivacyPolicyManager sits on an object outside the container and gets the consent
 * card's taps; AgeAsker sits on the age card and follows its slider and start button. Both are
 * given the home screen and the panels or container they work with. BuildPrivacyConsent reads
 * ui.homeScreen, so the home screen must be made before it runs.
 */
#include "flow/UIController.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Slider.h"
#include "scene/GameLinks.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"
#include "services/AgeAsker.h"
#include "services/PrivacyPolicyManager.h"

using ff::Object;
using namespace UiKit;
using SceneParts::OnTap;

namespace {

// Where the consent panel's privacy policy button leads.

constexpr float kCardWidth = Style::kPopupWidth;
// Ends of the age slider's range, both included; the slider moves between them in whole numbers.
constexpr int kYoungest = 1, kOldest = 60;

ff::Text* Title(Object* card, const char* tag, float top) {
    ff::Text* title = LocalizedLabel(card, "txtTitle", tag, Style::kHeadingSize, Style::kInk);
    Place(&title->object(), {0.5f, 1}, {0.5f, 1}, {0, top}, {kCardWidth - 2 * Style::kMargin, 110});
    return title;
}

// The text is 40 narrower than the title, and top is the offset of its upper edge from the card's
// top, negative downwards.
ff::Text* Message(Object* card, const char* tag, float top, float height) {
    ff::Text* text =
        LocalizedLabel(card, "txtMessage", tag, Style::kBodySize, Style::kInkSoft, ff::FontStyle::Regular);
    Place(&text->object(), {0.5f, 1}, {0.5f, 1}, {0, top}, {kCardWidth - 2 * Style::kMargin - 40, height});
    text->wrap = true;
    return text;
}

Object* BuildConsentCard(Object* container, PrivacyPolicyManager& privacy) {
    Object* card = Card(container, "PrivacyPolicyPanel", {0.5f, 0.5f}, {0, 0}, {kCardWidth, 1260});
    ff::Text* icon = Label(card, "icon", "🔒", 130, Style::kInk);
    Place(&icon->object(), {0.5f, 1}, {0.5f, 1}, {0, -50}, {200, 180});
    Title(card, "txtPrivacyTitle", -240);
    Message(card, "txtPrivacyMessage", -360, 420);
    ff::Button* policy = ActionButton(card, "btnPrivacyPolicy", "txtPrivacy", ButtonKind::Secondary,
                                      {0.5f, 0}, {0, 330}, {660, 150});
    OnTap(policy, &privacy, &PrivacyPolicyManager::PrivacyPolicyPressed);
    ff::Button* accept =
        ActionButton(card, "btnAccept", "txtAccept", ButtonKind::Primary, {0.5f, 0}, {0, 140}, {660, 160});
    OnTap(accept, &privacy, &PrivacyPolicyManager::PrivacyAccepted);
    return card;
}

// A bar with a round handle, from the youngest age on the left to the oldest on the right.
ff::Slider* BuildAgeSlider(Object* card) {
    Object* root = Place(Node(card, "AgeSlider"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -70}, {720, 110});
    // Takes the press across the slider's whole height, not only on the thin bar.
    Fill(root, Style::kClear);
    // Shapes are rounded by half their height: 18 for the 36 high track, 50 for the 100 high
    // handle. The face, drawn 8 inside the handle, is 100 - 16 = 84 across, hence its radius of
    // 42.
    Object* track = Place(Node(root, "track"), {0, 0.5f}, {0, 0.5f}, {0, 0}, {720, 36});
    Fill(track, Style::kCardSoft, 18)->raycastTarget = false;
    Object* fillArea = Stretch(Node(track, "fillArea"));
    Object* fill = Stretch(Panel(fillArea, "fill", Style::kSecondary, 18));
    fill->GetComponent<ff::Image>()->raycastTarget = false;
    Object* handleArea = Stretch(Node(root, "handleArea"));
    Object* handle = Place(Node(handleArea, "handle"), {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Fill(handle, Style::kPrimaryEdge, 50);
    Fill(Stretch(Node(handle, "face"), 8), Style::kPrimary, 42)->raycastTarget = false;

    auto* slider = root->AddComponent<ff::Slider>();
    slider->minValue = kYoungest;
    slider->maxValue = kOldest;
    slider->wholeNumbers = true;
    slider->fillRect = fill;
    slider->handleRect = handle;
    // Starts at the lowest age without telling listeners, so that setting up does not count as an
    // answer: the display keeps its question mark and the start button stays hidden.
    slider->SetValueWithoutNotify(kYoungest);
    return slider;
}

Object* BuildAgeCard(Object* container, Object* homeScreen) {
    Object* card = Card(container, "AgeAskerPanel", {0.5f, 0.5f}, {0, 0}, {kCardWidth, 940});
    auto* asker = card->AddComponent<AgeAsker>();
    Title(card, "txtAgeTitle", -60);
    Message(card, "txtAgeMessage", -180, 150);
    ff::Text* display = Label(card, "AgeDisplay", "?", 150, Style::kInkAccent, ff::FontStyle::Bold);
    Place(&display->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 110}, {420, 200});
    ff::Slider* slider = BuildAgeSlider(card);
    ff::Button* start =
        ActionButton(card, "StartButton", "txtStart", ButtonKind::Primary, {0.5f, 0}, {0, 140}, {560, 160});
    OnTap(start, asker, &AgeAsker::StartButtonPressed);
    start->object().SetActive(false); // shown once the slider has been moved

    // The new value is not passed on: the asker has the slider itself in AgeSlider, and the
    // listener only tells it that the slider moved.
    slider->onValueChanged.AddListener([ref = ff::Ref<AgeAsker>(asker)](float) {
        if (AgeAsker* a = ref.get()) a->SliderMoved();
    });
    asker->AgeSlider = slider;
    asker->AgeDisplay = display;
    asker->StartButton = &start->object();
    asker->HomePanel = homeScreen;
    // The container that holds both cards and the dim layer, not this card alone.
    asker->AgeAskerPanelParent = container;
    return card;
}

} // namespace

void SceneParts::BuildPrivacyConsent(Object& canvas, UIController& ui) {
    // Both panels in one container, shown over the hidden home screen while
    // either question is open.
    Object* container = Stretch(Node(&canvas, "AgeAskerPanelParent"));
    FadeInWhenShown(container);
    Stretch(Panel(container, "dim", Style::kDim)); // a raycast target: nothing below takes a tap

    // Created in the scene and not under the container, so the manager stays active while the
    // container is hidden.
    Object* holder = canvas.scene().CreateObject("PrivacyPolicyManager");
    auto* privacy = holder->AddComponent<PrivacyPolicyManager>();
    privacy->PrivacyPolicyLink = GameLinks::kPrivacyPolicy;
    privacy->HomeScreen = ui.homeScreen;
    privacy->PrivacyPolicyPanel = BuildConsentCard(container, *privacy);
    privacy->AgeAskerPanel = BuildAgeCard(container, ui.homeScreen.get());
    // Inside the hidden container the consent card is left active and the age card is not, so
    // showing the container as built brings up the consent question first.
    privacy->AgeAskerPanel->SetActive(false);
    container->SetActive(false);
}
