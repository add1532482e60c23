#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/SceneRenderer.h"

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

} // namespace
