#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/SoundNames.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Scene.h"
#include "rewards/PointerSoundPlay.h"
#include "rewards/SpinnerTimerButtonTimeValue.h"
#include "rewards/SpinnerTimerManager.h"
#include "rewards/WheelCharacteristics.h"
#include "rewards/WheelRewardResult.h"
#include "rewards/WheelSpinnerManager.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"
#include "scene/WheelSprites.h"

using ff::Object;
using ff::Vec2;
using namespace UiKit;

namespace {

constexpr float kWheelSize = 760;
constexpr float kWheelY = 130; // the wheel's centre, from the card's centre
constexpr float kPegRadius = 14;
// With a peg radius of 14 the pegs cover 336 to 364 from the centre, inside the wheel's own radius
// of 380.
constexpr float kPegRim = 350; // how far the pegs sit from the centre
// Light pegs: the kick of a spin and the drag are tuned to the inertia they
// give the wheel (see WheelSpinnerManager's defaults).
constexpr float kPegDensity = 0.075f;

// One entry per segment, and the array's length becomes NumberOfItems. Adding entries narrows the
// segments, so the sizes inside RewardItem must be checked again.
const WheelSpinnerReward kRewards[] = {
    {Rewards::Ruby, 10},    {Rewards::Ruby, 25}, {Rewards::Ruby, 5},  {Rewards::Ruby, 50},
    {Rewards::TryAgain, 0}, {Rewards::Ruby, 15}, {Rewards::Ruby, 30}, {Rewards::Ruby, 100},
};
const auto& kSegmentColors = Style::Marks::kWheelSegments;

// A node the wheel's size, centred on it: rotating it turns what it holds
// about the wheel's centre.
Object* AroundCentre(Object* wheel, const std::string& name) {
    // Anchor, pivot and size match the wheel's, so a child placed at {0, r} keeps its distance r
    // from the centre whatever the node's angle.
    Object* node = Place(Node(wheel, name), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWheelSize, kWheelSize});
    node->SetActive(false); // a template
    return node;
}

// The rotating wheel and its templates; WheelCharacteristics draws the rest.
Object* BuildWheel(Object* card, WheelCharacteristics*& characteristics, WheelRewardResult*& result) {
    Object* wheel =
        Place(Node(card, "wheel"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kWheelY}, {kWheelSize, kWheelSize});
    auto* body = wheel->AddComponent<ff::Rigidbody2D>();
    body->SetPinned(true);

    Object* fill = Stretch(Node(wheel, "FillImage"));
    ff::Image* fillImage = Fill(fill, Style::kPicture);
    fillImage->sprite = WheelSprites::Disc();
    // The filled type lets one full disc be shown as a slice, so a single sprite serves segments
    // of any width.
    fillImage->type = ff::ImageType::Filled;
    fillImage->raycastTarget = false;
    fill->SetActive(false);

    Object* partition = AroundCentre(wheel, "PartitionObject");
    // The pivot is the line's lower end, set on the wheel's centre. It reaches 760 / 2 - 6 = 374
    // outwards, stopping 6 short of the edge.
    Place(Panel(partition, "line", Style::kLine), {0.5f, 0.5f}, {0.5f, 0}, {0, 0},
          {6, kWheelSize / 2 - 6})
        ->GetComponent<ff::Image>()
        ->raycastTarget = false;

    Object* ring = Stretch(Node(wheel, "OuterRing"));
    // Makes the ring 24 larger than the wheel, 784 across. The rim sprite is white from 0.47 to
    // 0.5 of that, about 368 to 392 from the centre, so it clears the pegs, which end at 364.
    ring->rect.sizeDelta = {24, 24};
    ff::Image* rim = Fill(ring, Style::kCoin);
    rim->sprite = WheelSprites::Rim();
    rim->raycastTarget = false;
    ring->SetActive(false);

    Object* dots = AroundCentre(wheel, "SmallDots");
    Place(Panel(dots, "dot", Style::kCard, kPegRadius), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kPegRim},
          {2 * kPegRadius, 2 * kPegRadius})
        ->GetComponent<ff::Image>()
        ->raycastTarget = false;
    // The collider sits on the wheel-sized node and not on the dot, so its offset must repeat the
    // dot's position. Turning the node then moves picture and collider together; changing one
    // without the other would make ticks miss the visible pegs.
    auto* peg = dots->AddComponent<ff::CircleCollider2D>();
    peg->radius = kPegRadius;
    peg->offset = {0, kPegRim};
    peg->density = kPegDensity;

    Object* item = AroundCentre(wheel, "RewardItem");
    // Spans 252 to 328 from the centre, so the picture stays below the pegs, whose inner edge is
    // at 336.
    ff::Image* icon = Fill(Place(Node(item, "icon"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 290}, {76, 76}),
                           Style::kPicture);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    // Narrow enough for a segment at that radius, so neighbours never touch.
    ff::Text* amount = Label(item, "amount", "", 28, Style::kOnAccent, ff::FontStyle::Bold);
    // The box starts at radius 205 - 40 = 165, where an eighth of the circle is 2 × 165 × tan
    // 22.5° ≈ 137 wide, so 130 fits. With nine segments only about 120 would be left.
    Place(&amount->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 205}, {130, 80});

    characteristics = wheel->AddComponent<WheelCharacteristics>();
    result = wheel->AddComponent<WheelRewardResult>();
    // Taken from the table so that the segment count cannot drift from the prizes and pictures
    // added below.
    characteristics->NumberOfItems = int(std::size(kRewards));
    characteristics->FillImage = fillImage;
    characteristics->Colors.assign(std::begin(kSegmentColors), std::end(kSegmentColors));
    characteristics->PartitionObject = partition;
    characteristics->OuterRing = ring;
    characteristics->SmallDots = dots;
    characteristics->RewardItem = item;
    // Both lists grow in the same pass, so an index names the same segment in AllRewards and
    // ItemsImages. Any reward type other than Ruby gets the "Try Again" picture.
    for (const WheelSpinnerReward& reward : kRewards) {
        result->AllRewards.push_back(reward);
        characteristics->ItemsImages.push_back(
            reward.TypeOfReward == Rewards::Ruby ? WheelSprites::Coin() : WheelSprites::TryAgain());
    }
    result->WheelTransform = wheel;
    return wheel;
}

// The hub and the pointer over the top of the wheel, which do not turn.
void BuildPointer(Object* card, const std::shared_ptr<const ff::AudioClip>& tick) {
    Object* hub = Place(Node(card, "hub"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kWheelY}, {130, 130});
    Fill(hub, Style::kCard, 65)->raycastTarget = false;
    Fill(Place(Node(hub, "cap"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}), Style::kCoin, 40)
        ->raycastTarget = false;

    const float pointerY = kWheelY + kWheelSize / 2 + 10;
    Object* pointer = Place(Node(card, "pointer"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, pointerY}, {90, 90});
    ff::Text* arrow = Label(pointer, "arrow", "▼", 84, Style::kInkAlert, ff::FontStyle::Bold);
    arrow->growsWithTextSize = false; // the pointer, a shape and not words
    Stretch(&arrow->object());
    auto* trigger = pointer->AddComponent<ff::BoxCollider2D>();
    trigger->isTrigger = true;
    trigger->size = {12, 40};
    trigger->offset = {0, kWheelY + kPegRim - pointerY};
    auto* source = pointer->AddComponent<ff::AudioSource>();
    source->clip = tick;
    pointer->AddComponent<PointerSoundPlay>()->_thisAudioSource = source;
}

// The result: the won segment's picture and amount, one more spin for a
// video, and the notice when there is none. Covers the spin button.
Object* BuildWinPanel(Object* card, WheelRewardResult& result, WheelSpinnerManager& manager) {
    Object* panel = Place(Node(card, "WinPanel"), {0.5f, 0}, {0.5f, 0}, {0, 30}, {840, 430});
    Fill(panel, Style::kCardSoft, Style::kCardRadius); // a raycast target: covers the spin button
    // A dark badge behind the picture: the "Try Again" arrow is white.
    Object* badge = Place(Node(panel, "itemBadge"), {0.5f, 1}, {0.5f, 0.5f}, {-250, -85}, {150, 150});
    Fill(badge, Style::kSkyDeep, 75)->raycastTarget = false;
    ff::Image* image = Fill(Place(Node(panel, "ItemImage"), {0.5f, 1}, {0.5f, 0.5f}, {-250, -85}, {110, 110}),
                            Style::kPicture);
    image->preserveAspect = true;
    image->raycastTarget = false;
    ff::Text* amount = Label(panel, "AmountText", "", Style::kHeadingSize, Style::kInk, ff::FontStyle::Bold,
                             ff::TextAnchor::MiddleLeft);
    Place(&amount->object(), {0.5f, 1}, {0.5f, 0.5f}, {70, -85}, {500, 110});
    ff::Button* again = ActionButton(panel, "btnSpinAgain", "txtSpinAgain", ButtonKind::Secondary, {0.5f, 0},
                                     {0, 150}, {600, 140});
    MarkPlaysVideo(again);
    SceneParts::OnTap(again, &manager, &WheelSpinnerManager::SpinAgainPressed);
    ff::Text* notice = LocalizedLabel(panel, "WinAnimAdNotAvailableText", "txtNoVideo", Style::kSmallSize,
                                      Style::kInkAlert, ff::FontStyle::Regular);
    notice->wrap = true;
    Place(&notice->object(), {0.5f, 0}, {0.5f, 0.5f}, {0, 45}, {760, 70});
    notice->object().SetActive(false);
    panel->SetActive(false);

    result.WinPanel = panel;
    result.WinItemImage = image;
    result.WinAmountText = amount;
    manager.SpinAgainButton = again;
    manager.WinClaimObject = panel;
    manager.WinAnimAdNotAvailableText = &notice->object();
    return panel;
}

// The popup, on top of everything when shown.
void BuildWheelPopup(Object& canvas, WheelSpinnerManager& manager) {
    auto [popup, card, close] = Popup(&canvas, "WheelPopup", "txtPrizeWheel", 1500);
    const auto tick = ff::AudioClip::Load(SoundNames::Path(SoundNames::kTick));
    WheelCharacteristics* characteristics = nullptr;
    WheelRewardResult* result = nullptr;
    Object* wheel = BuildWheel(card, characteristics, result);
    BuildPointer(card, tick);
    ff::Button* spin =
        ActionButton(card, "btnSpin", "txtSpinNow", ButtonKind::Primary, {0.5f, 0}, {0, 190}, {520, 160});
    SceneParts::OnTap(spin, &manager, &WheelSpinnerManager::SpinPressed);
    SceneParts::OnTap(close, &manager, &WheelSpinnerManager::CloseButtonPressed);

    manager.WheelRigidBody = wheel->GetComponent<ff::Rigidbody2D>();
    manager.SpinnerObject = popup;
    manager.SpinButton = spin;
    BuildWinPanel(card, *result, manager);
}

} // namespace

void SceneParts::BuildPrizeWheel(Object& screen) {
    Object& canvas = *screen.parent();
    // The wheel's logic lives beside the screens, so its cooldown and a spin
    // in progress go on whichever screen is open.
    Object* host = screen.scene().CreateObject("PrizeWheel");
    auto* manager = host->AddComponent<WheelSpinnerManager>();
    auto* source = host->AddComponent<ff::AudioSource>();
    source->clip = ff::AudioClip::Load(SoundNames::Path(SoundNames::kTick));
    manager->_thisAudioSource = source;
    host->AddComponent<SpinnerTimerManager>();
    auto* cooldown = host->AddComponent<SpinnerTimerButtonTimeValue>();
    BuildWheelPopup(canvas, *manager);

    // The entry button, bottom left of the home screen beside Episodes.
    Object* entry = Place(Node(&screen, "spinnerEntry"), {0, 0}, {0.5f, 0.5f}, {120, 150}, {200, 230});
    Object* glow =
        Place(Panel(entry, "SpinGlow", Style::kCoin, 88), {0.5f, 1}, {0.5f, 0.5f}, {0, -90}, {176, 176});
    glow->GetComponent<ff::Image>()->raycastTarget = false;
    ff::Button* button = IconButton(entry, "SpinnerButton", "🎡", Style::kCard, {0.5f, 1}, {0, -90}, 150);
    ff::Text* label = Label(entry, "TimerText", "", Style::kSmallSize, Style::kOnColor, ff::FontStyle::Bold);
    Place(&label->object(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {200, 50});
    OnTap(button, manager, &WheelSpinnerManager::ShowSpinner);
    cooldown->SpinnerButton = button;
    cooldown->SpinGlow = glow;
    cooldown->TimerText = label;
}

void SceneParts::FillWheelState(nlohmann::json& out) {
    const WheelSpinnerManager* manager = WheelSpinnerManager::GetInstance();
    ff::Scene* scene = ff::Scene::Current();
    const auto* cooldown = scene ? scene->FindObjectOfType<SpinnerTimerButtonTimeValue>(true) : nullptr;
    // Leaves out the whole "wheel" key when either component is absent, so a reader must accept
    // its absence.
    if (!manager || !cooldown) return;
    float angle = 0;
    if (manager->WheelRigidBody) {
        // Brings the angle into one turn: 730 gives 10, while -450 gives -90 from fmod and 270
        // after the correction. Without a body it stays 0.
        angle = std::fmod(ff::Physics2D::WorldPose(manager->WheelRigidBody->object()).angle, 360.0f);
        if (angle < 0) angle += 360;
    }
    // Ready reads as no cooldown left, as the label's "Spin" does.
    const float left = cooldown->_remainingTime > 1 ? cooldown->_remainingTime : 0.0f;
    out["wheel"] = {{"cooldown", left}, {"spinning", manager->spinning()}, {"angle", angle}};
}
