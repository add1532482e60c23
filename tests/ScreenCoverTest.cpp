#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "DrawnOnTop.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "platform/content/Sprite.h"
#include "platform/runtime/Scene.h"

namespace {

using namespace LevelPlayer;
using namespace DrawnOnTop;
using namespace GameTest;

// Every coin pill that was drawn in the last frame.
std::vector<ff::Object*> DrawnPills(Game& game) {
    std::vector<ff::Object*> pills;
    for (ff::Object* pill : game.driver().Matches("coinDisplay", false))
        if (Layout(game).Find(*pill)) pills.push_back(pill);
    return pills;
}

// The titles that show in the last frame: a screen's or a popup's.
std::vector<ff::Object*> ShownTitles(Game& game) {
    std::vector<ff::Object*> titles;
    for (ff::Object* title : game.driver().Matches("txtTitle", false))
        if (const ff::UiNode* n = Layout(game).Find(*title); n && Shows(*n, 0.5f)) titles.push_back(title);
    return titles;
}

struct PillCase {
    std::string name;
    std::function<void(ff::PrefsStore&)> earlierRun;
    std::function<void(Game&)> reach;
    std::string pill;   // the pill that the open screen's header carries
    bool pillOnTop;     // whether it shows above everything at its place
};
void PrintTo(const PillCase& c, std::ostream* os) { *os << c.name; }

void Open(Game& game, const std::string& path) {
    ASSERT_TRUE(Tap(game, path)) << path;
    game.driver().Wait(1);
}

class CoinPill : public ::testing::TestWithParam<PillCase> {};

// The pill is drawn above the shop while the shop is open, so the player
// sees what there is to spend; under every other popup's dim and under a
// screen opened over its header; and over no title anywhere.
TEST_P(CoinPill, ShowsAboveTheShopAloneAndCoversNoTitle) {
    const PillCase& c = GetParam();
    Game game({.earlierRun = c.earlierRun});
    game.driver().Wait(1.2);
    c.reach(game);
    ff::Object* pill = game.driver().Matches(c.pill, false).front();
    const ff::Object* top = TopAt(game, CentreOf(game, *pill));
    EXPECT_EQ(Within(top, pill), c.pillOnTop) << "on top of the pill's middle: " << PathOf(top);

    for (ff::Object* title : ShownTitles(game))
        for (ff::Vec2 point : PointsOver(game, *title))
            for (ff::Object* drawn : DrawnPills(game))
                EXPECT_FALSE(Within(TopAt(game, point), drawn))
                    << drawn->path() << " covers " << title->path() << " at " << point.x << "," << point.y;
}

const char* kHomePill = "HomeScreen/header/coinDisplay";
const char* kGamePill = "GameScreen/header/coinDisplay";

INSTANTIATE_TEST_SUITE_P(
    Screens, CoinPill,
    ::testing::Values(
        PillCase{"the home screen", TutorialDone, [](Game&) {}, kHomePill, true},
        PillCase{"the shop over the home screen", TutorialDone,
                 [](Game& g) { Open(g, "HomeScreen/header/btnShop"); }, kHomePill, true},
        PillCase{"the settings", TutorialDone, [](Game& g) { Open(g, "HomeScreen/header/btnSettings"); },
                 kHomePill, false},
        PillCase{"the question before leaving", TutorialDone,
                 [](Game& g) {
                     g.driver().KeyBack();
                     g.driver().Wait(1);
                 },
                 kHomePill, false},
        PillCase{"the episodes", TutorialDone, [](Game& g) { Open(g, "HomeScreen/btnEpisodes"); }, kHomePill,
                 false},
        PillCase{"an episode's levels", TutorialDone,
                 [](Game& g) {
                     Open(g, "HomeScreen/btnEpisodes");
                     Open(g, "episode-1");
                 },
                 kHomePill, false},
        PillCase{"the game screen", TutorialDone, [](Game& g) { Open(g, "HomeScreen/btnPlay"); }, kGamePill, true},
        PillCase{"a hint's question over the game", TutorialDone,
                 [](Game& g) {
                     Open(g, "HomeScreen/btnPlay");
                     Open(g, "btnRevealLetter");
                 },
                 kGamePill, false},
        PillCase{"need more coins over the game", Returning({.coins = 0}),
                 [](Game& g) {
                     Open(g, "HomeScreen/btnPlay");
                     Open(g, "btnRevealLetter");
                     Open(g, "RevealCharacterPopup/card/btnYes");
                 },
                 kGamePill, false},
        PillCase{"the shop over the game", Returning({.coins = 0}),
                 [](Game& g) {
                     Open(g, "HomeScreen/btnPlay");
                     Open(g, "btnRevealLetter");
                     Open(g, "RevealCharacterPopup/card/btnYes");
                     Open(g, "GetMoreCoins/card/btnOpenShop");
                 },
                 kGamePill, true},
        PillCase{"the level-complete screen", TutorialDone,
                 [](Game& g) {
                     Open(g, "HomeScreen/btnPlay");
                     ASSERT_TRUE(SpellAnswer(g));
                     g.driver().Wait(2);
                 },
                 kGamePill, false}),
    [](const auto& info) { return ff::CaseName(info.param.name); });

// The level-complete screen reaches from the top of the screen to its
// bottom: the board under it is covered, not left to show between its parts.
TEST(LevelCompleteScreen, CoversTheWholeBoard) {
    Game game({.earlierRun = TutorialDone});
    game.driver().Wait(1.2);
    Open(game, "HomeScreen/btnPlay");
    std::vector<ff::Object*> board;
    for (const char* part : {"GameScreen/header", "GameScreen/TimerText", "GameScreen/board/puzzleGrid",
                             "GameScreen/answerArea", "GameScreen/inputPanel", "GameScreen/btnRevealLetter",
                             "GameScreen/btnRemoveLetters"})
        board.push_back(game.driver().Matches(part, false).front());
    ASSERT_TRUE(SpellAnswer(game));
    game.driver().Wait(2);
    ASSERT_EQ(game.state()["screenStack"].back(), "LevelComplete");
    const ff::Object* screen = game.driver().Matches("/Canvas/LevelComplete", false).front();
    for (ff::Object* part : board)
        for (ff::Vec2 point : PointsOver(game, *part)) {
            const ff::Object* cover = TopAt(game, point, 1);
            EXPECT_TRUE(Within(cover, screen)) << part->path() << " shows at " << point.x << "," << point.y
                                               << " (hidden only by " << PathOf(cover) << ")";
        }
}

// A zoomed picture covers the board cleanly and sharply: no other picture
// shows a corner around it, it is drawn from a bake at its shown size, and
// all four are back as they were once it has zoomed out.
TEST(PictureZoom, TheZoomedPictureIsAloneOnTheBoard) {
    Game game({.earlierRun = TutorialDone});
    game.driver().Wait(1.2);
    Open(game, "HomeScreen/btnPlay");
    const auto drawnPictures = [&] {
        std::vector<std::string> drawn;
        for (int i = 0; i < 4; ++i)
            for (ff::Object* o : game.driver().Matches("pictureFrame-" + std::to_string(i), false))
                if (const ff::UiNode* n = Layout(game).Find(*o); n && Shows(*n)) drawn.push_back(o->name);
        return drawn;
    };
    ASSERT_EQ(drawnPictures().size(), 4u);
    ff::Object* frame = game.driver().Matches("puzzleGrid/pictureCell-2/pictureFrame-2", false).front();
    auto* image = frame->GetComponent<ff::Image>();
    const std::shared_ptr<ff::Sprite> levelPicture = image->sprite;
    Open(game, "puzzleGrid/pictureCell-2/pictureFrame-2");
    EXPECT_EQ(drawnPictures(), std::vector<std::string>{"pictureFrame-2"});
    // Drawn from a bake at its shown size, not its small bake stretched.
    const ff::UiNode* drawn = Layout(game).Find(*frame);
    ASSERT_TRUE(drawn && image->sprite);
    const ff::Rect shown = ff::UiLayout::BoundsOf(ff::UiLayout::QuadOf(drawn->placement));
    EXPECT_NEAR(image->sprite->width(), shown.w, 2);
    EXPECT_NEAR(image->sprite->height(), shown.h, 2);
    Open(game, "puzzleGrid/pictureCell-2/pictureFrame-2");
    EXPECT_EQ(drawnPictures().size(), 4u);
    EXPECT_EQ(image->sprite, levelPicture) << "its own bake again";
}

// How far the lowest thing drawn on a popup's card stands above the card's
// bottom edge, in reference units.
float EmptyBandUnder(Game& game, const ff::Object& card) {
    const ff::UiLayout& layout = Layout(game);
    const ff::UiNode* face = layout.Find(card);
    if (!face) return -1;
    const float bottom = ff::UiLayout::BoundsOf(ff::UiLayout::QuadOf(face->placement)).y +
                         ff::UiLayout::BoundsOf(ff::UiLayout::QuadOf(face->placement)).h;
    float lowest = -1e9f;
    for (const ff::UiNode& n : layout.nodes()) {
        if (!Shows(n) || !Within(n.object, &card) || n.object->name == "cardFace" || n.object->name == "cardShadow")
            continue;
        const ff::Rect r = ff::UiLayout::BoundsOf(ff::UiLayout::QuadOf(n.placement));
        lowest = std::max(lowest, r.y + r.h);
    }
    return (bottom - lowest) / face->placement.layoutScale;
}

struct CardCase {
    std::string name;
    std::function<void(Game&)> reach;
    std::string card;
};
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

class PopupCard : public ::testing::TestWithParam<CardCase> {};

// A card ends where its content does: no band is kept empty at its foot.
TEST_P(PopupCard, EndsWhereItsContentEnds) {
    const CardCase& c = GetParam();
    auto dir = std::make_shared<ff::TempDir>("card");
    // A first day played, so that this launch, the next day, brings the daily table.
    {
        Game first({.earlierRun = TutorialDone,
                    .dataDir = dir,
                    .clock = ff::LocalDateTime{2026, 3, 1, 10, 0, 0, 0}});
        first.driver().Wait(1);
    }
    Game game({.dataDir = dir, .clock = ff::LocalDateTime{2026, 3, 2, 10, 0, 0, 0}});
    game.driver().Wait(1.5);
    c.reach(game);
    const ff::Object* card = game.driver().Matches(c.card, false).front();
    const float band = EmptyBandUnder(game, *card);
    EXPECT_GE(band, 0);
    EXPECT_LE(band, 110) << "empty under the content of " << card->path();
}

INSTANTIATE_TEST_SUITE_P(
    Popups, PopupCard,
    ::testing::Values(CardCase{"the daily table", [](Game&) {}, "DailyRewardTable/card"},
                      CardCase{"moving the progress",
                               [](Game& g) {
                                   Open(g, "DailyRewardTable/card/btnClose");
                                   Open(g, "HomeScreen/header/btnSettings");
                                   Open(g, "Settings/card/btnMoveProgress");
                               },
                               "MoveProgress/card"},
                      CardCase{"the settings",
                               [](Game& g) {
                                   Open(g, "DailyRewardTable/card/btnClose");
                                   Open(g, "HomeScreen/header/btnSettings");
                               },
                               "Settings/card"},
                      CardCase{"the shop",
                               [](Game& g) {
                                   Open(g, "DailyRewardTable/card/btnClose");
                                   Open(g, "HomeScreen/header/btnShop");
                               },
                               "Shop/card"}),
    [](const auto& info) { return ff::CaseName(info.param.name); });

// On a taller screen the board takes the extra height: the hint buttons keep
// their distance from the bottom, and the pictures grow into the room.
TEST(TallScreen, TheBoardTakesTheExtraHeight) {
    struct Drawn {
        float bandUnderHints, gridWidth, gridBottomToAnswer;
    };
    const auto measure = [](int height) {
        Game game({.earlierRun = TutorialDone,
                   .launch = Launch{[height](ff::HostOptions& o) { o.headlessHeight = height; }}});
        game.driver().Wait(1.2);
        Open(game, "HomeScreen/btnPlay");
        const auto bounds = [&](const char* path) {
            const ff::UiNode* n = Layout(game).Find(*game.driver().Matches(path, false).front());
            return n ? ff::UiLayout::BoundsOf(ff::UiLayout::QuadOf(n->placement)) : ff::Rect{};
        };
        const ff::Rect hints = bounds("GameScreen/btnRevealLetter"), grid = bounds("GameScreen/board/puzzleGrid"),
                       answer = bounds("GameScreen/answerArea");
        return Drawn{float(height) - (hints.y + hints.h), grid.w, answer.y - (grid.y + grid.h)};
    };
    const Drawn usual = measure(1920), tall = measure(2400);
    EXPECT_NEAR(tall.bandUnderHints, usual.bandUnderHints, 2) << "no band of sky under the hints";
    EXPECT_GT(tall.gridWidth, usual.gridWidth * 1.1f) << "the pictures grow";
    EXPECT_GE(tall.gridBottomToAnswer, usual.gridBottomToAnswer - 2) << "and keep clear of the answer row";
}

// How opaque each part of the home screen is drawn in the last frame; the
// parts not drawn are left out.
std::vector<float> HomePartsOpacity(Game& game) {
    std::vector<float> opacity;
    for (const char* part : {"HomeScreen/header", "HomeScreen/titleImage", "HomeScreen/progressContent",
                             "HomeScreen/btnPlay", "HomeScreen/btnEpisodes", "HomeScreen/spinnerEntry",
                             "HomeScreen/giftEntry"})
        for (ff::Object* o : game.driver().Matches(part, false))
            if (const ff::UiNode* n = Layout(game).Find(*o)) opacity.push_back(n->alpha);
    return opacity;
}

// From Play to the game screen, no frame shows some of the home screen's
// parts standing on the sky after the others have gone.
TEST(HomeToGame, TheHomeScreensPartsLeaveTogether) {
    Game game({.earlierRun = TutorialDone});
    game.driver().Wait(1.2);
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    int frames = 0;
    for (; frames < 120 && game.state()["screenStack"].back() != "GameScreen"; ++frames) {
        const auto opacity = HomePartsOpacity(game);
        if (!opacity.empty()) {
            const auto [least, most] = std::minmax_element(opacity.begin(), opacity.end());
            EXPECT_LT(*most - *least, 0.5f)
                << "frame " << frames << ": parts drawn from " << *least << " to " << *most << " opaque";
        }
        game.driver().Frames(1);
    }
    EXPECT_LT(frames, 120) << "the game screen opened";
}

} // namespace
