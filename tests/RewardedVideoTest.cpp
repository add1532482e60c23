/*
 * Follows a rewarded video from the request to its outcome, on both roads that lead to one.
 * AdRequestHandler::PlayRewardAd answers its own callback, while AdManager::ShowRewarded announces
 * the result through a static event and a completed video adds 50 coins. Some tests play the
 * game's local service in simulated seconds, which needs about 3.5 s to start and load; others use
 * a scripted one that raises reward and close reports from other threads, in a chosen order. A
 * test that wants a second video soon after the first moves the static cooldown clock past its
 * limit.
 */
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "ScriptedVideoService.h"
#include "platform/runtime/Scene.h"
#include "platform/services/LocalRewardedVideoService.h"
#include "rewards/WheelSpinnerManager.h"
#include "services/AdManager.h"
#include "services/AdRequestHandler.h"
#include "services/AdServiceAppKey.h"
#include "services/AgeAsker.h"

namespace {

using Json = nlohmann::json;
using namespace LevelPlayer;
using namespace GameTest;

constexpr const char* kVideoScreen = "RewardedVideoCanvas/videoScreen";
constexpr const char* kCountdown = "RewardedVideoCanvas/videoScreen/countdown/txtCountdown";
constexpr const char* kVideoLabel = "GetMoreCoins/card/btnWatchVideo/face/label";

// As --ads none: a service that never has a video.
Launch NoVideos() {
    return {[](ff::HostOptions& o) { o.rewardedVideos = ff::RewardedVideoSupply::None; }};
}

Json Ads(Game& game) {
    return game.state()["ads"];
}

// The game screen with too few coins for a letter: "Need more coins?" is open,
// and the video service has had the time it needs to start and load a video.
void OpenGetMoreCoins(Game& game) {
    // An ASSERT returns from this helper only; the calling test runs on even when the popup did
    // not open.
    ASSERT_TRUE(OpenGame(game));
    ASSERT_TRUE(Tap(game, "GameScreen/btnRevealLetter"));
    ASSERT_TRUE(WaitForTappable(game, "RevealCharacterPopup/card/btnYes"));
    ASSERT_TRUE(Tap(game, "RevealCharacterPopup/card/btnYes"));
    game.driver().Wait(2);
    ASSERT_EQ(Stack(game), (Json{"GameScreen", "GetMoreCoins"}));
}

// Everything announced through AdManager::OnRewardedFinishedEvent while it lives.
struct Announcements {
    // Static because Hear is a plain function without an object to write to. All instances share
    // the list, so a test keeps one alive at a time.
    static inline std::vector<bool> heard;
    static void Hear(bool isCompleted) { heard.push_back(isCompleted); }
    Announcements() {
        // The list outlives each test, so what an earlier one heard is cleared first.
        heard.clear();
        AdManager::OnRewardedFinishedEvent.Add(&Hear);
    }
    // The event is static as well; a handler left on it would also record a later game's results.
    ~Announcements() { AdManager::OnRewardedFinishedEvent.Remove(&Hear); }
};

TEST(RewardedVideo, WatchedToTheEndPaysFiftyOnceAndLeadsBackToTheHint) {
    Game game({.earlierRun = Returning({.level = 3, .coins = 0})});
    Announcements announced;
    OpenGetMoreCoins(game);
    EXPECT_EQ(Ads(game)["available"], true);
    EXPECT_EQ(game.text(kVideoLabel), "Watch video");

    ASSERT_TRUE(Tap(game, "GetMoreCoins/card/btnWatchVideo"));
    game.driver().Wait(0.2); // the video's seconds count from here on
    ASSERT_TRUE(Active(game, kVideoScreen));
    // The countdown rounds the rest of the five seconds up: 4.8 s left at 0.2 s shows 5, and 2.5 s
    // left at 2.5 s shows 3.
    EXPECT_EQ(game.text(kCountdown), "5");
    EXPECT_EQ(Ads(game)["showing"], true);
    game.driver().Wait(0.3); // the input gate opens again, half a second into the video
    EXPECT_TRUE(game.driver().Tap("GetMoreCoins/card/btnOpenShop").output["hit"].is_null())
        << "the video covers the popup";
    game.driver().Wait(2);
    EXPECT_EQ(game.text(kCountdown), "3");

    game.driver().Wait(2.7); // 5.2 s since the tap: the video has ended and shows its check mark
    EXPECT_TRUE(Active(game, kVideoScreen + std::string("/countdown/imgVideoDone")));
    EXPECT_EQ(game.state()["coins"], 0) << "paid when the video closes";
    game.driver().Wait(1);
    EXPECT_FALSE(Active(game, kVideoScreen)) << "closed by itself a second after its end";
    EXPECT_EQ(game.state()["coins"], 50);
    EXPECT_EQ(announced.heard, std::vector<bool>{true});
    WaitForStack(game, Json{"GameScreen", "RevealCharacterPopup"});
    EXPECT_EQ(Stack(game), (Json{"GameScreen", "RevealCharacterPopup"}))
        << "back to the letter, now affordable";

    // Longer than the 60 s cooldown, so a second payment tied to its end would show up here.
    game.driver().Wait(70);
    EXPECT_EQ(game.state()["coins"], 50);
    EXPECT_EQ(announced.heard.size(), 1u);
}

enum class CloseBy { Button, BackKey };
struct CloseCase {
    const char* what;
    CloseBy by;
    double after; // seconds since the video appeared
    bool pays;
};
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.what;
}

class ClosingTheVideo : public testing::TestWithParam<CloseCase> {};

TEST_P(ClosingTheVideo, PaysOnlyForAVideoPlayedToItsEnd) {
    const CloseCase& c = GetParam();
    Game game({.earlierRun = Returning({.level = 3, .coins = 0})});
    Announcements announced;
    OpenGetMoreCoins(game);
    ASSERT_TRUE(Tap(game, "GetMoreCoins/card/btnWatchVideo"));
    ASSERT_TRUE(WaitForTappable(game, kVideoScreen));
    ASSERT_TRUE(Active(game, kVideoScreen));
    game.driver().Wait(c.after);
    if (c.by == CloseBy::Button) {
        ASSERT_TRUE(Tap(game, "btnCloseVideo"));
        EXPECT_TRUE(game.driver().Tap("GetMoreCoins/card/btnClose").output["hit"].is_null())
            << "a double tap's second half does not reach the popup the video uncovers";
    } else {
        game.driver().KeyBack();
    }
    // One frame is enough for the screen to go, but the outcome of an unrewarded close comes
    // later, after the wait for a late reward.
    game.driver().Frames(1);
    EXPECT_FALSE(Active(game, kVideoScreen));
    game.driver().Wait(0.5); // past the wait for a late reward

    EXPECT_EQ(game.state()["coins"], c.pays ? 50 : 0);
    // Heard exactly once in either case; an early close is announced as false, not passed over in
    // silence.
    EXPECT_EQ(announced.heard, std::vector<bool>{c.pays});
    if (!c.pays) {
        EXPECT_EQ(Stack(game), (Json{"GameScreen", "GetMoreCoins"})) << "the popup stays as it was";
        // rfind with position 0 tests just the start of the text, since the seconds that follow
        // keep changing.
        EXPECT_EQ(game.text(kVideoLabel).rfind("Ad available in 00:", 0), 0u) << "the cooldown runs";
    }
    game.driver().Wait(10);
    EXPECT_EQ(game.state()["coins"], c.pays ? 50 : 0);
}

// The video ends at 5 s and closes itself about a second later, so 5.5 falls between the two:
// already earned, still open to be closed by hand.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingTheVideo,
    testing::Values(CloseCase{"the close button during the countdown", CloseBy::Button, 2, false},
                    CloseCase{"the back key during the countdown", CloseBy::BackKey, 2, false},
                    CloseCase{"the close button at once", CloseBy::Button, 0.3, false},
                    CloseCase{"the close button once the check mark shows", CloseBy::Button, 5.5, true}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(RewardedVideo, ASecondVideoInsideTheCooldownIsRefusedWithoutAWord) {
    Game game({.earlierRun = Returning({.level = 3, .coins = 100})});
    Announcements announced;
    // The service starts after 2.5 s and needs about one more to load a video, so 4 s leaves a
    // video ready.
    game.driver().Wait(4);
    AdRequestHandler* ads = AdRequestHandler::GetInstance();
    ASSERT_TRUE(ads->HasRewardAdLoaded());

    std::vector<RewardCallbackData> first, second;
    ads->PlayRewardAd([&](RewardCallbackData d) { first.push_back(d); });
    ASSERT_TRUE(WaitForTappable(game, "btnCloseVideo"));
    ASSERT_TRUE(Tap(game, "btnCloseVideo"));
    game.driver().Wait(AdRequestHandler::kLateRewardGraceSeconds + 0.1);
    EXPECT_EQ(first, std::vector<RewardCallbackData>{RewardCallbackData::NotEarned});

    game.driver().Wait(1.2);
    EXPECT_TRUE(game.host().rewardedVideos().IsRewardedVideoAvailable())
        << "the service has loaded the next one";
    // The service itself has a video again, so the refusals below come from the cooldown and not
    // from an empty service.
    EXPECT_FALSE(ads->HasRewardAdLoaded());
    EXPECT_EQ(Ads(game)["available"], false);
    ads->PlayRewardAd([&](RewardCallbackData d) { second.push_back(d); });
    AdManager::Instance()->ShowRewarded();
    // Longer than a whole video with its closing second; a request that had merely been delayed
    // would have shown and reported by now.
    game.driver().Wait(8);
    EXPECT_FALSE(Active(game, kVideoScreen));
    EXPECT_TRUE(second.empty()) << "a refused request is never answered";
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(announced.heard.empty()) << "the first request came with its own callback";
    EXPECT_EQ(game.state()["coins"], 100);

    // 60 s after the first video started, the next one may start.
    const double since = double(AdRequestHandler::LastRewardedAdViewedTime);
    game.driver().Wait(59.9 - since);
    EXPECT_EQ(Ads(game)["available"], false);
    game.driver().Wait(0.3); // across the cooldown's end
    EXPECT_EQ(Ads(game)["available"], true);
    AdManager::Instance()->ShowRewarded();
    ASSERT_TRUE(WaitForTappable(game, kVideoScreen));
    EXPECT_TRUE(Active(game, kVideoScreen));
}

TEST(RewardedVideo, WithAdsNoneNoVideoIsEverOffered) {
    Game game({.earlierRun = Returning({.level = 3, .coins = 0}), .launch = NoVideos()});
    Announcements announced;
    OpenGetMoreCoins(game);
    game.driver().Wait(5);
    EXPECT_EQ(Ads(game)["initialised"], true);
    EXPECT_EQ(Ads(game)["available"], false);
    EXPECT_FALSE(AdManager::Instance()->isRewardedAvailable());

    // The button stays tappable without a video; the tap must start neither a video nor a cooldown
    // nor pay anything.
    ASSERT_TRUE(Tap(game, "GetMoreCoins/card/btnWatchVideo"));
    game.driver().Wait(7);
    EXPECT_FALSE(Active(game, kVideoScreen));
    EXPECT_EQ(game.text(kVideoLabel), "Watch video") << "no video started, so no cooldown";
    EXPECT_EQ(game.state()["coins"], 0);
    EXPECT_TRUE(announced.heard.empty());
    EXPECT_EQ(Stack(game), (Json{"GameScreen", "GetMoreCoins"}));
}

using Report = ScriptedVideoService::Report;

TEST(RewardedVideo, TheServiceStartsWithTheBuildsKeyAndTheRewardedUnitOnly) {
    Game game;
    // Declared after the game, so it is destroyed before it; the scripted tests below keep this
    // order.
    ScriptedVideoService service;
    // Just short of the 2.5 s delay: the metadata has gone out and init has not, which fixes their
    // order.
    game.driver().Wait(2.4);
    EXPECT_EQ(service.calls, std::vector<std::string>{"metadata is_child_directed=true"})
        << "no age is stored: the player counts as a child";
    EXPECT_EQ(Ads(game)["initialised"], false);
    EXPECT_EQ(Ads(game)["childDirected"], true);
    game.driver().Wait(0.2); // across the start's delay
    EXPECT_EQ(service.calls, (std::vector<std::string>{"metadata is_child_directed=true", "init"}));
    EXPECT_EQ(service.appKey, AdServiceAppKey::kValue);
    EXPECT_EQ(service.adUnits, std::vector<std::string>{"rewardedvideo"});
    EXPECT_EQ(Ads(game)["initialised"], true);

    game.host().scene().SendApplicationPause(true);
    EXPECT_EQ(Ads(game)["paused"], true);
    game.host().scene().SendApplicationPause(false);
    EXPECT_EQ(Ads(game)["paused"], false);
    EXPECT_EQ(service.calls.back(), "resume");
    // Metadata, init, one call for the pause and one for the resume; a repeated report would raise
    // the count.
    EXPECT_EQ(service.calls.size(), 4u);
}

struct ReportCase {
    const char* what;
    // Each entry is raised off the main thread, then one frame passes.
    std::vector<std::vector<Report>> frames;
    // Set for the one row whose two reports race on separate threads, where neither order is
    // promised.
    bool threadEach;
    bool earned;
};
void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.what;
}

class ServiceReports : public testing::TestWithParam<ReportCase> {};

TEST_P(ServiceReports, GiveOneOutcomeAVideoWatchedToTheEndPaysOnce) {
    const ReportCase& c = GetParam();
    Game game;
    ScriptedVideoService service;
    Announcements announced;
    game.driver().Wait(3);
    std::vector<RewardCallbackData> outcomes;
    AdRequestHandler::GetInstance()->PlayRewardAd([&](RewardCallbackData d) { outcomes.push_back(d); });
    // Checked without a frame in between: PlayRewardAd() calls the service before it returns.
    ASSERT_EQ(service.shows, 1);
    // An empty list still costs one frame, which is how a row puts a gap between reports.
    for (const auto& reports : c.frames) {
        service.RaiseOnThreads(reports, c.threadEach);
        game.driver().Frames(1);
    }
    game.driver().Wait(AdRequestHandler::kLateRewardGraceSeconds + 0.05);
    const auto expected = c.earned ? RewardCallbackData::Earned : RewardCallbackData::NotEarned;
    EXPECT_EQ(outcomes, std::vector<RewardCallbackData>{expected});

    // The same through the screens' road, and late reports of it afterwards.
    AdRequestHandler::LastRewardedAdViewedTime = AdRequestHandler::kCooldownSeconds + 1;
    AdManager::Instance()->ShowRewarded();
    WaitUntil(game, "the second video shown", [&] { return service.shows == 2; });
    ASSERT_EQ(service.shows, 2);
    for (const auto& reports : c.frames) {
        service.RaiseOnThreads(reports, c.threadEach);
        game.driver().Frames(1);
    }
    game.driver().Wait(AdRequestHandler::kLateRewardGraceSeconds + 0.2);
    // One entry, though two videos were shown: the first answered its callback and is not
    // announced.
    EXPECT_EQ(announced.heard, std::vector<bool>{c.earned});
    // From 100 coins one payment leads to 150; the callback road adds none by itself.
    EXPECT_EQ(game.state()["coins"], c.earned ? 150 : 100);
    // With no video open, these reports have no request to belong to and must change nothing.
    service.RaiseOnThreads({Report::Rewarded, Report::Closed, Report::Closed}, false);
    game.driver().Wait(1);
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(announced.heard.size(), 1u);
    EXPECT_EQ(game.state()["coins"], c.earned ? 150 : 100);
}

// Just one row earns nothing, the close without a reward. In the others the reward counts before,
// with or shortly after the close, and repeated reports add no second outcome.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceReports,
    testing::Values(
        ReportCase{"reward then close in one frame", {{Report::Rewarded, Report::Closed}}, false, true},
        ReportCase{"close then reward in one frame", {{Report::Closed, Report::Rewarded}}, false, true},
        ReportCase{
            "reward and close on two threads at once", {{Report::Rewarded, Report::Closed}}, true, true},
        ReportCase{
            "reward frames before the close", {{Report::Rewarded}, {}, {}, {Report::Closed}}, false, true},
        ReportCase{"close twice after the reward",
                   {{Report::Rewarded, Report::Closed}, {Report::Closed}},
                   false,
                   true},
        ReportCase{"close alone", {{Report::Closed}}, false, false},
        ReportCase{"reward a frame after the close", {{Report::Closed}, {Report::Rewarded}}, false, true},
        ReportCase{"close twice, then the reward",
                   {{Report::Closed}, {Report::Closed}, {}, {Report::Rewarded}},
                   false,
                   true},
        ReportCase{"the reward twice after the close",
                   {{Report::Closed}, {Report::Rewarded}, {Report::Rewarded}},
                   false,
                   true}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

struct LateRewardCase {
    const char* what;
    // Seconds between the frame that reads the close and the reward; none: no reward.
    std::optional<double> rewardAfter;
    bool earned;
};
void PrintTo(const LateRewardCase& c, std::ostream* os) {
    *os << c.what;
}

class LateReward : public testing::TestWithParam<LateRewardCase> {};

// The service may report the close of a video watched to the end before its
// reward. Both roads to a video, each heard once: the callback's outcome and
// the screens' announcement with the wallet's 50 coins.
TEST_P(LateReward, AfterTheCloseIsPaidOnceOnlyWhileTheGameStillWaitsForIt) {
    const LateRewardCase& c = GetParam();
    Game game({.earlierRun = Returning({.level = 3, .coins = 100})});
    ScriptedVideoService service;
    Announcements announced;
    game.driver().Wait(3);
    std::vector<RewardCallbackData> outcomes;
    // Reports the close, lets one frame read it and starts counting from there. With a delay of
    // 0.1 the reward arrives a tenth of a second into the wait; with no value none is sent and the
    // final wait runs the time out.
    auto reportTheShow = [&] {
        service.RaiseOnThreads({Report::Closed}, false);
        game.driver().Frames(1);
        if (c.rewardAfter) {
            game.driver().Wait(*c.rewardAfter);
            service.RaiseOnThreads({Report::Rewarded}, false);
        }
        game.driver().Wait(AdRequestHandler::kLateRewardGraceSeconds + 0.2);
    };

    AdRequestHandler::GetInstance()->PlayRewardAd([&](RewardCallbackData d) { outcomes.push_back(d); });
    ASSERT_EQ(service.shows, 1);
    reportTheShow();
    const auto expected = c.earned ? RewardCallbackData::Earned : RewardCallbackData::NotEarned;
    EXPECT_EQ(outcomes, std::vector<RewardCallbackData>{expected});
    EXPECT_EQ(Ads(game)["showing"], false);

    AdRequestHandler::LastRewardedAdViewedTime = AdRequestHandler::kCooldownSeconds + 1;
    AdManager::Instance()->ShowRewarded();
    WaitUntil(game, "the second video shown", [&] { return service.shows == 2; });
    ASSERT_EQ(service.shows, 2);
    reportTheShow();
    EXPECT_EQ(announced.heard, std::vector<bool>{c.earned});
    EXPECT_EQ(game.state()["coins"], c.earned ? 150 : 100);

    // A reward reported long after either outcome pays nothing more.
    service.RaiseOnThreads({Report::Rewarded}, false);
    game.driver().Wait(1);
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(announced.heard.size(), 1u);
    EXPECT_EQ(game.state()["coins"], c.earned ? 150 : 100);
}

// The rows 0.05 s on either side of the wait pin its edge: inside is paid, outside is not. They
// are built from the constant and move with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LateReward,
    testing::Values(LateRewardCase{"in the same frame as the close is read", 0, true},
                    LateRewardCase{"a tenth of a second later", 0.1, true},
                    LateRewardCase{"just inside the wait", AdRequestHandler::kLateRewardGraceSeconds - 0.05, true},
                    LateRewardCase{"just after the wait", AdRequestHandler::kLateRewardGraceSeconds + 0.05, false},
                    LateRewardCase{"a second later", 1, false},
                    LateRewardCase{"never: closed early", std::nullopt, false}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

// A close without a reward is ruled only after the wait, even at a high frame
// rate or across one long frame.
TEST(RewardedVideo, AVideoClosedEarlyIsRuledAfterTheWaitForALateReward) {
    Game game;
    ScriptedVideoService service;
    game.driver().Wait(3);
    std::vector<RewardCallbackData> outcomes;
    AdRequestHandler* ads = AdRequestHandler::GetInstance();
    ads->PlayRewardAd([&](RewardCallbackData d) { outcomes.push_back(d); });
    service.RaiseOnThreads({Report::Closed}, false);
    game.driver().Frames(1);
    // If time alone decided, this one frame would rule the close before a reward report could be
    // read. The handler also counts frames, so the reward sent afterwards still turns the outcome
    // to Earned.
    game.host().Frame(1.0); // a long frame: the time is up, not the frames
    game.host().Frame(1.0 / 240);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(Ads(game)["showing"], true) << "its outcome is not delivered yet";
    service.RaiseOnThreads({Report::Rewarded}, false);
    game.driver().Frames(1);
    EXPECT_EQ(outcomes, std::vector<RewardCallbackData>{RewardCallbackData::Earned});

    AdRequestHandler::LastRewardedAdViewedTime = AdRequestHandler::kCooldownSeconds + 1;
    ads->PlayRewardAd([&](RewardCallbackData d) { outcomes.push_back(d); });
    service.RaiseOnThreads({Report::Closed}, false);
    game.driver().Frames(1);
    // 50 / 240 is about 0.21 s, below the wait, so many frames alone must not bring the verdict;
    // the 0.1 s that follow carry it past the limit.
    for (int i = 0; i < 50; ++i) // 240 frames a second: the frames are up, not the time
        game.host().Frame(1.0 / 240);
    EXPECT_EQ(outcomes.size(), 1u);
    game.driver().Wait(0.1); // the time is up now as well
    EXPECT_EQ(outcomes, (std::vector<RewardCallbackData>{RewardCallbackData::Earned,
                                                         RewardCallbackData::NotEarned}));
}

// A new video asked for while a closed one still waits: the closed one is
// ruled first, and the new one's reward is its own.
TEST(RewardedVideo, ANewVideoDuringTheWaitRulesTheClosedOneFirst) {
    Game game;
    ScriptedVideoService service;
    game.driver().Wait(3);
    std::vector<RewardCallbackData> first, second;
    AdRequestHandler* ads = AdRequestHandler::GetInstance();
    ads->PlayRewardAd([&](RewardCallbackData d) { first.push_back(d); });
    service.RaiseOnThreads({Report::Closed}, false);
    game.driver().Frames(2);
    AdRequestHandler::LastRewardedAdViewedTime = AdRequestHandler::kCooldownSeconds + 1;
    ads->PlayRewardAd([&](RewardCallbackData d) { second.push_back(d); });
    // No frame has run since the second request, so the first callback was answered inside that
    // call, before any report for the new video could be mistaken for the old one's.
    EXPECT_EQ(first, std::vector<RewardCallbackData>{RewardCallbackData::NotEarned});
    service.RaiseOnThreads({Report::Rewarded, Report::Closed}, false);
    game.driver().Frames(1);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second, std::vector<RewardCallbackData>{RewardCallbackData::Earned});
}

TEST(RewardedVideo, AVideoThatNeverReportsDoesNotBlockTheNextOne) {
    Game game;
    ScriptedVideoService service;
    game.driver().Wait(3);
    std::vector<RewardCallbackData> first, second;
    AdRequestHandler::GetInstance()->PlayRewardAd([&](RewardCallbackData d) { first.push_back(d); });
    // Past the 60 s cooldown by waiting, with no change to the clock; the first video is still
    // without a report.
    game.driver().Wait(61);
    AdRequestHandler::GetInstance()->PlayRewardAd([&](RewardCallbackData d) { second.push_back(d); });
    EXPECT_EQ(service.shows, 2);
    service.RaiseOnThreads({Report::Rewarded, Report::Closed}, false);
    game.driver().Frames(2);
    // The silent video's callback is dropped, not answered with NotEarned, and the later reports
    // go to the second request.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<RewardCallbackData>{RewardCallbackData::Earned});
}

TEST(RewardedVideo, ReportsFromAThreadWhileFramesRunArriveWhole) {
    Game game;
    ScriptedVideoService service;
    Announcements announced;
    game.driver().Wait(3);
    // Repeated because the reports can land at a different point among the frames each time; one
    // round could miss a bad overlap.
    for (int round = 0; round < 20; ++round) {
        AdRequestHandler::LastRewardedAdViewedTime = AdRequestHandler::kCooldownSeconds + 1;
        AdManager::Instance()->ShowRewarded();
        WaitUntil(game, "the video shown", [&] { return service.shows == round + 1; });
        std::thread reporter([&] { service.RaiseOnThreads({Report::Rewarded, Report::Closed}, false); });
        game.driver().Frames(3);
        // Joined before the wait, so both reports have been raised and the thread no longer uses
        // the service.
        reporter.join();
        // Waits for both signs, as the next round must not ask for a video while this one still
        // counts as showing.
        WaitUntil(game, "its outcome heard", [&] { return announced.heard.size() == std::size_t(round) + 1 && Ads(game)["showing"] == false; });
    }
    EXPECT_EQ(service.shows, 20);
    EXPECT_EQ(announced.heard, std::vector<bool>(20, true));
    // 20 payments of 50 on top of 100: 1100.
    EXPECT_EQ(game.state()["coins"], 100 + 20 * 50);
}

struct AgeCase {
    const char* what;
    // 0 stands for an adult and 1 for a child; no value means the question is still open.
    std::optional<int> storedBelowThirteen; // an answer from an earlier run
    // What the age question does 5 s into the game, if anything.
    std::function<void(Game&)> answer;
    bool childDirected;
};
void PrintTo(const AgeCase& c, std::ostream* os) {
    *os << c.what;
}

class AgeAnswer : public testing::TestWithParam<AgeCase> {};

TEST_P(AgeAnswer, ReleasesTheServiceTwoAndAHalfSecondsLater) {
    const AgeCase& c = GetParam();
    Game game({.earlierRun = [&](ff::PrefsStore& prefs) {
        if (!c.storedBelowThirteen) {
            prefs.DeleteKey(AgeAsker::AgeAskedPrefs); // not answered yet
            return;
        }
        prefs.SetInt(AgeAsker::AgeAskedPrefs, 1);
        prefs.SetInt(AgeAsker::IsThirteenBelowUser, *c.storedBelowThirteen);
    }});
    // Set before the first wait, since without it the service would start 2.5 s into the game, as
    // in the test of its start.
    AdRequestHandler::GetInstance()->waitForAgeAnswer = true; // a game that asks the age
    const ff::LocalRewardedVideoService& video = game.host().rewardedVideos();
    // Rows with a stored answer carry an empty function and skip this part: their answer is in
    // force from the start.
    if (c.answer) {
        // Twice the start's delay: had the delay run from the start of the game, the service would
        // be up by now.
        game.driver().Wait(5);
        EXPECT_EQ(Ads(game)["initialised"], false);
        EXPECT_EQ(Ads(game)["available"], false);
        EXPECT_TRUE(Ads(game)["childDirected"].is_null());
        EXPECT_FALSE(video.MetaData("is_child_directed"));
        c.answer(game);
    }
    game.driver().Wait(2.4);
    EXPECT_EQ(Ads(game)["initialised"], false);
    EXPECT_EQ(Ads(game)["childDirected"], c.childDirected);
    // The service's metadata is text, so the flag arrives as a word, while the state shows a
    // boolean.
    EXPECT_EQ(video.MetaData("is_child_directed"), c.childDirected ? "true" : "false");
    // 2.4 s and 0.2 s make 2.6: the start at 2.5 is crossed, while the first video, due at about
    // 3.5, is still loading.
    game.driver().Wait(0.2); // across the start's delay
    EXPECT_EQ(Ads(game)["initialised"], true);
    EXPECT_TRUE(video.initialised());
    EXPECT_EQ(Ads(game)["available"], false) << "the first video takes a second to load";
    game.driver().Wait(1);
    EXPECT_EQ(Ads(game)["available"], true);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AgeAnswer,
    testing::Values(AgeCase{"an adult's answer from an earlier run", 0, nullptr, false},
                    AgeCase{"a child's answer from an earlier run", 1, nullptr, true},
                    AgeCase{"the age question storing an adult's answer", std::nullopt,
                            [](Game& game) {
                                // The answer is written before the flag, so whoever finds the flag
                                // set also finds the answer.
                                game.prefs().SetInt(AgeAsker::IsThirteenBelowUser, 0);
                                game.prefs().SetInt(AgeAsker::AgeAskedPrefs, 1);
                            },
                            false},
                    AgeCase{"the age question telling the ad layer of a child", std::nullopt,
                            [](Game&) { AdRequestHandler::GetInstance()->Initialise(true); }, true}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(RewardedVideo, APausedAppHoldsTheVideoWhereItWas) {
    Game game;
    game.driver().Wait(4);
    AdManager::Instance()->ShowRewarded();
    game.driver().Wait(2.1);
    EXPECT_EQ(game.text(kCountdown), "3");
    ff::Scene& scene = game.host().scene();
    scene.SendApplicationPause(true);
    EXPECT_EQ(Ads(game)["paused"], true);
    EXPECT_TRUE(game.host().rewardedVideos().paused());
    // At 60 frames a second this is 5 s, enough to end the video if the pause did not hold it.
    game.driver().Frames(300); // a window goes on drawing while it is in the background
    EXPECT_EQ(game.text(kCountdown), "3");
    scene.SendApplicationPause(false);
    EXPECT_EQ(Ads(game)["paused"], false);
    // 2.1 s before the pause and 4.2 s after it make 6.3, past the five seconds of play and the
    // closing one.
    game.driver().Wait(4.2);
    EXPECT_FALSE(Active(game, kVideoScreen));
    EXPECT_EQ(game.state()["coins"], 150);
}

} // namespace

namespace {

TEST(RewardedVideo, ALaterSceneKeepsTheFirstHandlerAndItsCooldown) {
    Game game;
    game.driver().Wait(4);
    AdRequestHandler* first = AdRequestHandler::GetInstance();
    AdManager::Instance()->ShowRewarded();
    ASSERT_TRUE(WaitForTappable(game, "btnCloseVideo"));
    ASSERT_TRUE(Tap(game, "btnCloseVideo"));
    game.driver().Wait(1);
    // Taken before the scene is loaded, as the later checks compare against it; the ASSERT makes
    // sure the cooldown is still running.
    const float since = AdRequestHandler::LastRewardedAdViewedTime;
    ASSERT_LT(since, AdRequestHandler::kCooldownSeconds);

    ASSERT_FALSE(game.host().LoadScene("Game").IsError());
    game.driver().Frames(2);
    EXPECT_EQ(AdRequestHandler::GetInstance(), first);
    // The newly loaded scene must not leave a handler of its own beside the first.
    EXPECT_EQ(game.host().scene().FindObjectsOfType<AdRequestHandler>().size(), 1u);
    EXPECT_GT(AdRequestHandler::LastRewardedAdViewedTime, since) << "the cooldown goes on";
    // The clock moved on by less than a second: neither restarted nor pushed past the cooldown.
    EXPECT_LT(AdRequestHandler::LastRewardedAdViewedTime, since + 1);
    EXPECT_EQ(Ads(game)["initialised"], true);
}

} // namespace

namespace {

TEST(RewardedVideo, TheShopsOfferPlaysAVideoThatPaysFifty) {
    Game game;
    game.driver().Wait(4);
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnShop"));
    ASSERT_TRUE(WaitForTappable(game, "Shop/card/btnWatchVideo"));
    ASSERT_TRUE(Tap(game, "Shop/card/btnWatchVideo"));
    ASSERT_TRUE(WaitForTappable(game, kVideoScreen));
    EXPECT_TRUE(Active(game, kVideoScreen));
    game.driver().Wait(6.2);
    EXPECT_FALSE(Active(game, kVideoScreen));
    EXPECT_EQ(game.state()["coins"], 150);
    EXPECT_EQ(game.state()["screenStack"].back(), "Shop");
    // About 54 s of the 60 are left by then, hence the 5 after the colon.
    EXPECT_EQ(game.text("Shop/card/btnWatchVideo/face/label").rfind("Ad available in 00:5", 0), 0u);
}

} // namespace

namespace {

TEST(RewardedVideo, WithAdsNoneTheWheelsSpinAgainSaysThereIsNoVideo) {
    Game game({.launch = NoVideos()});
    game.driver().Wait(4);
    WheelSpinnerManager::GetInstance()->ShowSpinner();
    game.driver().Frames(2);
    ASSERT_TRUE(Tap(game, "WheelPopup/card/btnSpin"));
    // Ends when the wheel stops, or after 1800 frames, so a wheel that never stops fails at the
    // next tap and does not hang the test.
    for (int i = 0; i < 30 * 60 && game.state()["wheel"]["spinning"] == true; ++i)
        game.driver().Frames(1);
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "WheelPopup/card/WinPanel/btnSpinAgain"));
    EXPECT_TRUE(Active(game, "WheelPopup/card/WinPanel/WinAnimAdNotAvailableText"));
    EXPECT_FALSE(Active(game, kVideoScreen));
}

} // namespace
