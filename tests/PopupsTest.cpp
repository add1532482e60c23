/*
 * Drives the shop, the quit question, the message popup, the settings and the button animation by
 * tapping object paths in a running game. A test builds its own Game, lets it run for a moment,
 * taps, and then reads texts, the screen stack or what the host recorded. Time moves through the
 * driver's waits, so a check placed straight after a tap sees the state before any further wait.
 * Some values are static members that tests set directly, such as the ad cooldown and the touch
 * gate, and these are set only once the Game exists.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "core/GameVersion.h"
#include "core/InputManager.h"
#include "flow/ButtonAnimation.h"
#include "flow/UIController.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/Scene.h"
#include "platform/services/Device.h"
#include "platform/ui/CanvasScaler.h"
#include "rewards/CurrencyManager.h"
#include "services/AdRequestHandler.h"
#include "services/PrivacyPolicyManager.h"

namespace {

using Stack = std::vector<std::string>;
using LevelPlayer::Tap;
using namespace GameTest;

constexpr const char* kVideoButton = "Shop/card/btnWatchVideo";
constexpr const char* kVideoLabel = "Shop/card/btnWatchVideo/face/label";

// A path that cannot be dumped counts as not interactable, and its output is then never read. A
// false result therefore says most when the label is checked beside it.
bool Interactable(Game& game, const std::string& path) {
    const auto dump = game.driver().Dump(path);
    return dump.ok() && dump.output["interactable"] == true;
}

void OpenShop(Game& game) {
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnShop"));
    ASSERT_TRUE(WaitForScreen(game, "Shop"));
    ASSERT_EQ(game.state()["screenStack"].back(), "Shop");
}

// No video time is set here, so this holds only if a launch without a video does not start the
// cooldown.
TEST(Shop, RightAfterLaunchTheVideoIsOfferedAtOnce) {
    Game game;
    OpenShop(game);
    EXPECT_EQ(game.text(kVideoLabel), "Watch an ad for 50 coins");
    EXPECT_TRUE(Interactable(game, kVideoButton));
}

// The offer counts down the minute after a video started, read at moments
// of that minute, and comes back once it is over.
TEST(Shop, TheOfferCountsDownTheMinuteAfterAVideo) {
    Game game;
    OpenShop(game);
    // The value is the seconds passed since the video, not a point in time. It is reset after the
    // shop is open, so the seconds spent getting there do not count.
    AdRequestHandler::LastRewardedAdViewedTime = 0; // as a video starts
    struct Moment {
        double at;
        const char* label;
        bool offered;
    };
    // The label rounds the remaining time up: at 12.4 s there are 47.6 s left, shown as 48, and at
    // 0.5 s the 59.5 s left read 60. The moments stay clear of whole seconds, where a single frame
    // could change the label.
    const Moment moments[] = {
        {0.5, "Ad available in 00:60", false},  {12.4, "Ad available in 00:48", false},
        {50.5, "Ad available in 00:10", false}, {55.5, "Ad available in 00:05", false},
        {59.5, "Ad available in 00:01", false}, {60.5, "Watch an ad for 50 coins", true},
    };
    double now = 0;
    for (const Moment& m : moments) {
        // The moments count from the video but Wait takes a duration, so only the difference is
        // waited: 12.4 - 0.5 = 11.9 s for the second one.
        game.driver().Wait(m.at - now);
        now = m.at;
        EXPECT_EQ(game.text(kVideoLabel), m.label) << m.at << " s after the video started";
        EXPECT_EQ(Interactable(game, kVideoButton), m.offered) << m.at << " s";
    }
}

TEST(Shop, OpenedDuringTheCooldownShowsItInItsFirstFrame) {
    Game game;
    game.driver().Wait(1);
    AdRequestHandler::LastRewardedAdViewedTime = 12.4f;
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnShop"));
    // Read with no wait after the tap, so a label filled in by a later update would fail. 60 -
    // 12.4 leaves 47.6, rounded up to 48.
    EXPECT_EQ(game.text(kVideoLabel), "Ad available in 00:48");
    EXPECT_FALSE(Interactable(game, kVideoButton));
}

// One way of closing a popup, shared by the quit question and the message popup. The button is the
// last part of its path under the card, and the description also becomes the test's name through
// CaseName.
struct StayCase {
    const char* what;
    const char* button;
};
void PrintTo(const StayCase& c, std::ostream* os) {
    *os << c.what;
}

class QuitQuestionStays : public testing::TestWithParam<StayCase> {};

TEST_P(QuitQuestionStays, ClosesThePopupAndTheGameGoesOn) {
    Game game;
    game.driver().Wait(1);
    game.driver().KeyBack();
    ASSERT_TRUE(WaitForTappable(game, std::string("QuitGame/card/") + GetParam().button));
    ASSERT_TRUE(Tap(game, std::string("QuitGame/card/") + GetParam().button));
    game.driver().Wait(1);
    EXPECT_EQ(game.state()["screenStack"], Stack{"HomeScreen"});
    // Staying means that the host was asked neither to leave nor to quit; the tap below then shows
    // that the closed popup no longer blocks the home screen.
    EXPECT_EQ(game.host().device().leaveCount(), 0);
    EXPECT_FALSE(game.host().quitSent());
    EXPECT_TRUE(Tap(game, "HomeScreen/btnEpisodes")) << "the home screen still answers";
}

INSTANTIATE_TEST_SUITE_P(Cases, QuitQuestionStays,
                         testing::Values(StayCase{"no", "btnNo"}, StayCase{"the corner close", "btnClose"}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(QuitQuestion, ThePlayersDataIsThereAfterLeaving) {
    // Both games use this one directory, and the shared pointer keeps it alive between them.
    auto dir = std::make_shared<ff::TempDir>("quit");
    {
        // The inner scope destroys the first game before the second one opens the same data. Only
        // the first is given the balance, so the 345 coins seen later must come from what was
        // stored.
        Game game(
            {.earlierRun = [](ff::PrefsStore& prefs) { prefs.SetInt(CurrencyManager::kBalanceKey, 345); },
             .dataDir = dir});
        game.driver().Wait(1);
        game.driver().KeyBack();
        ASSERT_TRUE(WaitForTappable(game, "QuitGame/card/btnYes"));
        ASSERT_TRUE(Tap(game, "QuitGame/card/btnYes"));
        game.driver().Wait(1);
        ASSERT_TRUE(game.host().quitSent());
    }
    Game again({.dataDir = dir});
    again.driver().Wait(1);
    EXPECT_EQ(again.state()["coins"], 345);
}

class MessagePopupCloses : public testing::TestWithParam<StayCase> {};

TEST_P(MessagePopupCloses, WithEachOfItsButtons) {
    Game game;
    game.driver().Wait(1);
    UIController::Instance()->ShowMessage("No connection", "Try again later.");
    game.driver().Wait(0.3); // shown at once; its card settles
    EXPECT_EQ(game.text("CommonPopup/card/txtTitle"), "No connection");
    EXPECT_EQ(game.text("CommonPopup/card/txtMessage"), "Try again later.");
    ASSERT_TRUE(Tap(game, std::string("CommonPopup/card/") + GetParam().button));
    ASSERT_TRUE(WaitForScreen(game, "HomeScreen"));
    EXPECT_EQ(game.state()["screenStack"], Stack{"HomeScreen"});
}

INSTANTIATE_TEST_SUITE_P(Cases, MessagePopupCloses,
                         testing::Values(StayCase{"yes", "btnYes"}, StayCase{"no", "btnNo"},
                                         StayCase{"the corner close", "btnClose"}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

void OpenSettings(Game& game) {
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnSettings"));
    WaitForScreen(game, "Settings");
}

TEST(Settings, ShowsTheVersionAndOpensThePagesOutsideTheGame) {
    Game game;
    OpenSettings(game);
    EXPECT_EQ(game.text("Settings/card/txtAppVersion"), std::string("v ") + GameVersion::kText);
    ASSERT_TRUE(Tap(game, "Settings/card/btnSupport"));
    EXPECT_EQ(game.host().device().lastOpenedUrl(),
              "market://details?id=" + std::string(game.host().device().packageId()));
    ASSERT_TRUE(WaitForTappable(game, "Settings/card/btnPrivacyPolicy"));
    ASSERT_TRUE(Tap(game, "Settings/card/btnPrivacyPolicy"));
    EXPECT_EQ(game.host().device().lastOpenedUrl(), game.host().device().OwnPageUrl("privacy-en.html"))
        << "the same statement the first launch offered";
    // The comparison above would also hold if both addresses were empty; this rules that out.
    EXPECT_NE(game.host().device().lastOpenedUrl(), "");
    EXPECT_EQ(game.state()["screenStack"].back(), "Settings") << "the links leave the screen open";
}

// On a desktop where no browser can be opened the player is told so in the
// game, with the address to open elsewhere; where one opened, nothing shows.
struct BrowserCase {
    const char* what;
    const char* language;
    bool firstLaunch; // the consent panel's link, else the settings' one
    bool browser;
    const char* title; // empty: no message
};
void PrintTo(const BrowserCase& c, std::ostream* os) { *os << c.what; }

class PrivacyLink : public testing::TestWithParam<BrowserCase> {};

TEST_P(PrivacyLink, WithoutABrowserTheGameSaysSoAndShowsTheAddress) {
    const BrowserCase& c = GetParam();
    Game game({.language = c.language, .dataDir = c.firstLaunch ? Game::FirstLaunch() : nullptr});
    // Set before the link is tapped. The address is recorded with either setting, so the check
    // that the page was asked for applies to every case.
    game.host().device().SetUrlOpening(c.browser ? ff::UrlOpening::RecordOnly : ff::UrlOpening::NoOpener);
    game.driver().Wait(1);
    if (!c.firstLaunch) {
        ASSERT_TRUE(Tap(game, "HomeScreen/header/btnSettings"));
    }
    const std::string link =
        c.firstLaunch ? "PrivacyPolicyPanel/btnPrivacyPolicy" : "Settings/card/btnPrivacyPolicy";
    ASSERT_TRUE(WaitForTappable(game, link));
    ASSERT_TRUE(Tap(game, link));
    game.driver().Wait(0.5); // asked for at once; what the game says about it follows
    const std::string address = game.host().device().lastOpenedUrl();
    ASSERT_NE(address, "") << "the page was asked for";
    const bool shown = !game.driver().Matches("Canvas/CommonPopup", true).empty();
    // An empty title has the terminating zero as its first character, so the popup is expected
    // exactly when a title is given.
    ASSERT_EQ(shown, *c.title != 0);
    if (!shown) return;
    EXPECT_TRUE(Tap(game, "CommonPopup/card/btnClose")) << "in front, and answers taps";
    EXPECT_EQ(game.text("CommonPopup/card/txtTitle"), c.title);
    const std::string message = game.text("CommonPopup/card/txtMessage");
    // The leading line break requires the address to start on a line of its own within the
    // message.
    EXPECT_NE(message.find("\n" + address), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrivacyLink,
    testing::Values(BrowserCase{"settings, no browser", "English", false, false, "No browser"},
                    BrowserCase{"settings, no browser, in Swedish", "Swedish", false, false, "Ingen webbläsare"},
                    BrowserCase{"the consent panel, no browser", "German", true, false, "Kein Browser"},
                    BrowserCase{"settings, a browser", "English", false, true, ""}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(Settings, LeadsToTheLanguageScreenAndCloses) {
    Game game;
    OpenSettings(game);
    ASSERT_TRUE(Tap(game, "Settings/card/btnSelectLanguage"));
    WaitForStack(game, nlohmann::json{"HomeScreen", "SelectLanguage"});
    // Settings must be gone from the stack, not merely covered by the language screen.
    EXPECT_EQ(game.state()["screenStack"], (Stack{"HomeScreen", "SelectLanguage"}));
}

// Counts the click sounds played so far. Tests compare it before and after a tap, so earlier
// sounds do not matter. The entry must already hold a number before the first click, because get
// throws on null.
int Clicks(Game& game) {
    return game.state()["played"]["btnPress"].get<int>();
}

// The button's own action asks the gate; its squash and click never do. A
// gate closed by the action of the same tap is the usual case; here it is
// closed beforehand, with taps still arriving, so the action is refused.
TEST(ButtonAnimation, PressesAndClicksWhetherOrNotTheGateLetsTheActionThrough) {
    for (const bool gateOpen : {true, false}) {
        SCOPED_TRACE(gateOpen ? "gate open" : "gate closed");
        Game game;
        game.driver().Wait(1);
        const int before = Clicks(game);
        InputManager::isTouchAvailable = gateOpen;
        ASSERT_TRUE(Tap(game, "HomeScreen/header/btnSettings"));
        EXPECT_EQ(Clicks(game), before + 1) << "one tap, one click";
        auto* animator =
            game.host().scene().Find("Canvas/HomeScreen/header/btnSettings")->GetComponent<ff::Animator>();
        // Checked before the wait below, while the press is still the current state.
        EXPECT_EQ(animator->currentStateName(), "Press");
        game.driver().Wait(0.5);
        EXPECT_EQ(game.state()["screenStack"].back(), gateOpen ? "Settings" : "HomeScreen");
        // The gate is static and outlives this Game, so it is opened again for the next round and
        // for later tests.
        InputManager::isTouchAvailable = true;
    }
}

TEST(ButtonAnimation, IsSilentWithTheSoundSwitchedOff) {
    // A stored 1 means that the sound is off here, despite the key's name.
    Game game({.earlierRun = [](ff::PrefsStore& prefs) { prefs.SetInt("isSoundEnabled", 1); }});
    game.driver().Wait(1);
    const int before = Clicks(game);
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnSettings"));
    EXPECT_EQ(Clicks(game), before);
}

// Every button in the scene, templates' copies included, answers a tap the same way.
TEST(ButtonAnimation, EveryButtonOfTheSceneCarriesIt) {
    Game game;
    game.driver().Frames(1);
    int buttons = 0;
    game.host().scene().Walk([&](ff::Object& o) {
        if (o.GetComponent<ff::Button>()) {
            ++buttons;
            EXPECT_NE(o.GetComponent<ButtonAnimation>(), nullptr) << o.name;
        }
        return true;
    });
    // Without a lower bound the test would also pass if the walk found no buttons at all.
    EXPECT_GT(buttons, 30);
}

} // namespace
