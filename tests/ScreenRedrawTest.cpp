#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/SceneRenderer.h"
#include "platform/runtime/Application.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr const char* kWheelLabel = "spinnerEntry/TimerText";
constexpr const char* kGiftLabel = "giftEntry/TimerText";
constexpr uint32_t kMark = 0x13F00D;

std::vector<uint32_t> Pixels(const ff::OffscreenTarget& target) {
    std::vector<uint32_t> all;
    all.reserve(std::size_t(target.width()) * std::size_t(target.height()));
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            all.push_back(target.PixelAt(x, y));
    return all;
}

// The home screen drawn into one target frame after frame, as the window
// draws it. A frame in which no countdown label changes draws nothing; one in
// which a label ticks draws that label again and leaves the rest of the
// target alone (a pixel painted over a corner stays), and the target then
// shows what a whole fresh drawing of the same frame shows.
TEST(ScreenRedraw, OnlyACountdownsTickIsDrawnAgainAndTheScreenMatchesAWholeDrawing) {
    Game game;
    game.driver().Wait(1);
    ff::Scene& scene = game.host().scene();
    ff::OffscreenTarget target(1080, 1920);
    ff::SceneRenderer renderer(target.renderer(), FF_TEST_ASSETS);
    renderer.Draw(scene);
    const std::vector<uint32_t> first = Pixels(target);
    SDL_SetRenderDrawColor(target.renderer(), kMark >> 16, (kMark >> 8) & 0xFF, kMark & 0xFF, 255);
    SDL_RenderDrawPoint(target.renderer(), 3, 3);
    ASSERT_EQ(target.PixelAt(3, 3), kMark);

    std::string wheel = game.text(kWheelLabel), gift = game.text(kGiftLabel);
    int redraws = 0;
    for (int frame = 0; frame < 90; ++frame) {
        game.host().Frame(1.0 / 60);
        const std::string nowWheel = game.text(kWheelLabel), nowGift = game.text(kGiftLabel);
        const bool ticked = nowWheel != wheel || nowGift != gift;
        ASSERT_EQ(renderer.NeedsRedraw(scene), ticked)
            << "frame " << frame << ": " << wheel << " -> " << nowWheel << ", " << gift << " -> " << nowGift;
        if (!ticked) continue;
        renderer.Draw(scene);
        ++redraws;
        wheel = nowWheel;
        gift = nowGift;
    }
    ASSERT_GE(redraws, 1) << "a second and a half: the countdowns ticked";
    EXPECT_EQ(target.PixelAt(3, 3), kMark) << "the corner, far from both labels, was not drawn again";

    ff::OffscreenTarget whole(1080, 1920);
    ff::SceneRenderer(whole.renderer(), FF_TEST_ASSETS).Draw(scene);
    std::vector<uint32_t> shown = Pixels(target);
    const std::vector<uint32_t> fresh = Pixels(whole);
    EXPECT_NE(fresh, first) << "the labels read other seconds";
    shown[3 * 1080 + 3] = fresh[3 * 1080 + 3];
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        differing += shown[i] != fresh[i];
    EXPECT_EQ(differing, 0u) << "pixels that differ from a whole drawing";
}

struct ScreenChange {
    const char* what;
    const char* tap; // the button that opens the screen from home
};

class SettledLayout : public testing::TestWithParam<ScreenChange> {};

// The window draws a frame from the layout the UI made in it when laying
// out again could change nothing. Frame by frame, from a tap through the
// screen's opening until it is still, whenever such a layout is offered a
// drawing from it looks exactly as one that lays the scene out itself; and
// once the screen is still it is offered.
TEST_P(SettledLayout, IsOfferedOnAStillScreenAndDrawsAsALayoutOfItsOwn) {
    Game game;
    game.driver().Wait(1);
    ff::Scene& scene = game.host().scene();
    const int w = ff::Application::screenWidth, h = ff::Application::screenHeight;
    if (const char* tap = GetParam().tap) {
        ASSERT_TRUE(game.driver().Tap(tap).ok()) << tap;
    }
    constexpr int kFrames = 90;
    int offered = 0, moving = 0;
    bool stillAtTheEnd = false, offeredBefore = false;
    for (int frame = 0; frame < kFrames; ++frame) {
        game.host().Frame(1.0 / 60);
        const ff::UiLayout* settled = game.host().SettledLayout(w, h);
        const bool firstOffer = settled && !offeredBefore;
        offeredBefore = stillAtTheEnd = settled != nullptr;
        if (!settled) {
            ++moving;
            continue;
        }
        ++offered;
        // Drawn twice where an offer would go wrong first: the first frame
        // offered after a moving one; and the last.
        if (!firstOffer && frame + 1 < kFrames) continue;
        ff::OffscreenTarget fromUi(w, h), own(w, h);
        ff::SceneRenderer(fromUi.renderer(), FF_TEST_ASSETS).Draw(scene, settled);
        ff::SceneRenderer(own.renderer(), FF_TEST_ASSETS).Draw(scene);
        ASSERT_TRUE(Pixels(fromUi) == Pixels(own)) << GetParam().what << ", frame " << frame;
    }
    EXPECT_TRUE(stillAtTheEnd) << GetParam().what;
    EXPECT_GE(offered, 1) << GetParam().what;
    if (GetParam().tap) {
        EXPECT_GE(moving, 1) << GetParam().what << ": the screen opens, so something moved";
    }

    // Anything that lays the scene out again mid-frame takes the offer back.
    game.host().ui().HitTest({float(w) / 2, float(h) / 2});
    EXPECT_EQ(game.host().SettledLayout(w, h), nullptr);
    game.host().Frame(1.0 / 60);
    EXPECT_EQ(game.host().SettledLayout(w + 1, h), nullptr) << "another size";
}

INSTANTIATE_TEST_SUITE_P(Screens, SettledLayout,
                         testing::Values(ScreenChange{"the home screen", nullptr},
                                         ScreenChange{"the game screen", "btnPlay"},
                                         ScreenChange{"the settings", "btnSettings"},
                                         ScreenChange{"the shop", "btnShop"}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

} // namespace
