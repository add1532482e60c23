#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "audio/SoundNames.h"
#include "flow/HomeScreen.h"
#include "flow/UIController.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StandardAnimations.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/GridLayoutGroup.h"
#include "rewards/CRotate.h"
#include "rewards/CoinFlystart.h"
#include "rewards/DailyRewardsManager.h"
#include "rewards/DailyRewardsValues.h"
#include "rewards/DespawnParticle.h"
#include "rewards/RewardComponents.h"
#include "rewards/WinAnimarionSounds.h"
#include "rewards/WinAnimationController.h"
#include "scene/CoinSprites.h"
#include "scene/SceneParts.h"
#include "scene/SignSprites.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;
using SceneParts::OnTap;

namespace {

constexpr float kTableHeight = 1130;
constexpr ff::Vec2 kTile{250, 330};
constexpr float kTileGap = 30;

// Today's tile rocks gently to catch the eye.
std::shared_ptr<const ff::AnimatorController> Wobble() {
    // Made on the first call and shared from then on. The rock swings to 4 at 0.25 and to -4 at
    // 0.75; the equal keys at 1.0 and 2.2 then hold the tile still for 1.2 before the loop starts
    // again.
    static const auto controller = [] {
        auto clip = std::make_shared<ff::AnimationClip>("Wobble", ff::ClipLoop::Yes);
        clip->Rotation(0, 0, ff::Ease::InOut)
            .Rotation(0.25f, 4, ff::Ease::InOut)
            .Rotation(0.75f, -4, ff::Ease::InOut)
            .Rotation(1.0f, 0)
            .Rotation(2.2f, 0); // then a rest before the next rock
        auto c = std::make_shared<ff::AnimatorController>();
        c->AddState("Wobble", clip);
        return std::shared_ptr<const ff::AnimatorController>(c);
    }();
    return controller;
}

// The tile template: background, the glow, day, heap of coins, label strip.
Object* BuildTile(Object* days, DailyRewardsManager& manager) {
    Object* tile = Place(Node(days, "RewardObject"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kTile);
    auto* reward = tile->AddComponent<RewardComponents>();
    reward->RewardBGImage = Fill(tile, Style::kCardSoft, 32);
    Unthemed(reward->RewardBGImage.get()); // the manager colours each day's tile
    auto* button = AddButton(tile);
    button->targetGraphic = reward->RewardBGImage.get();
    // No washed-out tint on the days that cannot be tapped: their colour and
    // their mark tell them apart, and their words must read on them in a
    // dark theme too.
    button->disabledColor = {1, 1, 1, 1};
    OnTap(button, &manager, &DailyRewardsManager::ClaimRewardPressed);
    reward->ShakeAnimator = tile->AddComponent<ff::Animator>(Wobble());

    Object* glow =
        Place(Node(tile, "TodaysRewardGlowBorder"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {300, 300});
    // Fill gives the image its paint and the sprite set next gives it its shape, so the rays
    // appear in the glow's colour. The glow is wider than the tile (300 against 250) and must not
    // catch taps, hence no raycast target.
    ff::Image* rays = Fill(glow, Style::kGlow);
    rays->sprite = CoinSprites::Rays();
    rays->raycastTarget = false;
    reward->TodaysRewardGlowBorder = rays;
    reward->GlowRotate = glow->AddComponent<CRotate>();

    ff::Text* day = Label(tile, "DayNumber", "", Style::kSmallSize, Style::kOnAccent, ff::FontStyle::Bold);
    // A long day name shrinks to fit the box of 250 - 20 = 230, but not below 24.
    day->bestFit = true;
    day->minFontSize = 24;
    Place(&day->object(), {0.5f, 1}, {0.5f, 1}, {0, -14}, {kTile.x - 20, 56});
    reward->DayNumber = day;

    Object* picture = Place(Node(tile, "RewardImage"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {170, 170});
    // No sprite is set here, because the template stands for no day yet: the heaps are in the
    // manager's DailyImages.
    reward->RewardImage = Fill(picture, Style::kPicture);
    reward->RewardImage->preserveAspect = true;
    reward->RewardImage->raycastTarget = false;

    Object* strip = Place(Node(tile, "ButtomBG"), {0.5f, 0}, {0.5f, 0}, {0, 12}, {kTile.x - 24, 70});
    // The radius of 35 is half the strip's height of 70, which makes its ends fully round.
    reward->ButtomBG = Fill(strip, Style::kPrimary, 35);
    reward->ButtomBG->raycastTarget = false;
    Unthemed(reward->ButtomBG.get());
    ff::Text* amount =
        Label(strip, "RewardText", "", Style::kSmallSize, Style::kOnAccent, ff::FontStyle::Bold);
    Stretch(&amount->object());
    reward->RewardText = amount;

    // The signs of a day taken and of a day to come, in the tile's corner.
    const auto mark = [&](const char* name, std::shared_ptr<ff::Sprite> sprite) {
        // The name's box runs from 14 to 14 + 56 = 70 below the tile's top edge, so a mark that
        // starts at 72 just clears it.
        Object* o = Place(Node(tile, name), {1, 1}, {1, 1}, {-10, -72}, {56, 56}); // under the day's name
        ff::Image* image = Fill(o, Style::kPicture);
        image->sprite = std::move(sprite);
        image->raycastTarget = false;
        o->SetActive(false);
        return o;
    };
    // Both marks have the same place and start hidden. At most one of them may be active at a
    // time, or they cover each other.
    reward->ClaimedMark = mark("ClaimedMark", SignSprites::CheckMark());
    reward->LockedMark = mark("LockedMark", SignSprites::Lock());
    tile->SetActive(false);
    return tile;
}

// The win panel over the tiles: the day's coins in a turning glow, what
// they are worth, and the offer to double them.
Object* BuildWinPanel(Object* card, DailyRewardsManager& manager) {
    Object* panel = Stretch(Node(card, "WinObject"));
    Fill(panel, Style::kCard, Style::kCardRadius); // takes the taps meant for the tiles below
    auto* win = panel->AddComponent<WinAnimationController>();
    auto* sounds = panel->AddComponent<WinAnimarionSounds>();
    sounds->Thisaudiosource = panel->AddComponent<ff::AudioSource>();
    sounds->WobbleClip = ff::AudioClip::Load(SoundNames::Path(SoundNames::kRevealLetter));
    // The flight's controller is found when the coins fly; the scene builds it after the screens.
    panel->AddComponent<CoinFlystart>();
    ff::AddPopupAnimator(*panel);

    ff::Text* title = LocalizedLabel(panel, "txtTitle", "txtDailyReward", Style::kHeadingSize, Style::kInk);
    Place(&title->object(), {0.5f, 1}, {0.5f, 1}, {0, -56}, {Style::kPopupWidth - 260, 110});

    Object* glow = Place(Node(panel, "glow"), {0.5f, 1}, {0.5f, 0.5f}, {0, -370}, {480, 480});
    ff::Image* rays = Fill(glow, Style::kCoin);
    rays->sprite = CoinSprites::Rays();
    rays->raycastTarget = false;
    glow->AddComponent<CRotate>()->speed = 30;

    Object* item = Place(Node(panel, "ItemImage"), {0.5f, 1}, {0.5f, 0.5f}, {0, -370}, {260, 260});
    win->ItemImage = Fill(item, Style::kPicture);
    win->ItemImage->preserveAspect = true;
    win->ItemImage->raycastTarget = false;

    Object* sparkles = Place(Node(panel, "sparkles"), {0.5f, 1}, {0.5f, 0.5f}, {0, -370}, {420, 420});
    const struct {
        float x, y, size;
    } sparks[] = {{-160, 140, 64}, {170, 110, 52}, {-140, -150, 46}, {160, -140, 58}};
    int i = 0;
    for (const auto& s : sparks) {
        ff::Text* spark = Label(sparkles, "spark-" + std::to_string(i++), "✨", s.size, Style::kPicture);
        Place(&spark->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {s.x, s.y}, {s.size * 1.4f, s.size * 1.4f});
    }
    sparkles->AddComponent<DespawnParticle>()->despawnDelay = 1.5f;

    ff::Text* amount = Label(panel, "AmountText", "", Style::kTitleSize, Style::kInk, ff::FontStyle::Bold);
    amount->bestFit = true;
    amount->minFontSize = 48;
    Place(&amount->object(), {0.5f, 1}, {0.5f, 1}, {0, -600}, {Style::kPopupWidth - 120, 120});
    win->AmountText = amount;

    ff::Button* twice = ActionButton(panel, "Claimx2Button", "txtClaimX2", ButtonKind::Secondary, {0.5f, 0},
                                     {0, 150}, {560, 150});
    MarkPlaysVideo(twice);
    OnTap(twice, &manager, &DailyRewardsManager::ClaimX2Pressed);
    manager.Claimx2Button = twice;

    ff::Text* noVideo = LocalizedLabel(panel, "AdNotAvailableText", "txtVideoNotAvailable", Style::kBodySize,
                                       Style::kInkAlert, ff::FontStyle::Regular);
    noVideo->wrap = true;
    noVideo->bestFit = true; // two lines in the longer languages
    noVideo->minFontSize = 28;
    Place(&noVideo->object(), {0.5f, 0}, {0.5f, 0}, {0, 240}, {Style::kPopupWidth - 140, 100});
    noVideo->object().SetActive(false);
    manager.AdNotAvailableText = &noVideo->object();

    panel->SetActive(false);
    return panel;
}

} // namespace

void SceneParts::BuildDailyRewards(Object& canvas, UIController& ui) {
    auto [popup, card, close] = Popup(&canvas, "DailyRewardTable", "txtDailyReward", kTableHeight);
    popup->AddComponent<DailyRewardsValues>();
    // On the home screen: the table belongs to the first visit of the day,
    // and it holds the home screen's Play while it is on its way.
    auto* manager = ui.homeScreen->AddComponent<DailyRewardsManager>();
    manager->DailyRewardTable = popup;
    if (auto* home = ui.homeScreen->GetComponent<HomeScreen>(); home && home->btnPlay) {
        manager->PlayButton = home->btnPlay->GetComponent<ff::Button>();
        if (Object* label = home->btnPlay->Find("face/label"))
            manager->PlayText = label->GetComponent<ff::Text>();
    }
    const auto paintDays = [](DailyRewardsManager& m) {
        m.ClaimedColor = Style::Colour(Style::kClaimed);
        m.TodaysColor = Style::Colour(Style::kCoin);
        m.LockedColor = Style::Colour(Style::kLocked);
    };
    paintDays(*manager);
    SceneParts::OnRepaint([ref = ff::Ref<DailyRewardsManager>(manager), paintDays](Style::Theme from, Style::Theme to) {
        DailyRewardsManager* m = ref.get();
        if (!m) return;
        paintDays(*m);
        for (RewardComponents* tile : m->scene().FindObjectsOfType<RewardComponents>(true)) {
            for (Style::Paint role : {Style::kClaimed, Style::kCoin, Style::kLocked, Style::kCardSoft})
                if (SceneParts::RepaintIfShowing(tile->RewardBGImage.get(), role, from, to)) break;
            for (Style::Paint role : {Style::kPrimary, Style::kLocked})
                if (SceneParts::RepaintIfShowing(tile->ButtomBG.get(), role, from, to)) break;
        }
    });
    for (int day = 1; day <= DailyRewardsManager::kDays; ++day) {
        manager->DailyImages.push_back(CoinSprites::Heap(day));
        manager->RewardValues.push_back("🪙 " + std::to_string(DailyRewardsManager::kCoinsPerDay * day));
    }

    Object* days = Place(Node(card, "days"), {0.5f, 1}, {0.5f, 1}, {0, -190},
                         {3 * kTile.x + 2 * kTileGap, 2 * kTile.y + kTileGap});
    auto* grid = days->AddComponent<ff::GridLayoutGroup>();
    grid->cellSize = kTile;
    grid->spacing = {kTileGap, kTileGap};
    grid->constraint = ff::GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = ff::TextAnchor::UpperCenter;
    manager->RewardObject = BuildTile(days, *manager);

    // What the table asks of the player, under the days: it claims today's
    // tile, as a tap on the tile does. The win panel covers it once claimed.
    ff::Button* claim = ActionButton(card, "btnClaim", "txtClaim", ButtonKind::Primary, {0.5f, 0}, {0, 110},
                                     {560, 140});
    OnTap(claim, manager, &DailyRewardsManager::ClaimRewardPressed);

    manager->WinObject = BuildWinPanel(card, *manager);
    // Above the win panel, so the table can be closed whatever it shows.
    close->object().SetAsLastSibling();
    OnTap(close, manager, &DailyRewardsManager::OnCloseButtonPressed);
}

void SceneParts::FillDailyState(nlohmann::json& out) {
    DailyRewardsManager* daily = DailyRewardsManager::GetInstance();
    // With no manager the "daily" key is left out altogether, not written as null.
    if (!daily) return;
    out["daily"] = {{"day", daily->Day()}, {"shownToday", daily->ShownThisRun()}};
}
