/*
 * Tests that the sound, music and notification switches govern what is heard and shown, and that
 * they survive a restart. What was heard is read from the "played" counts in the game's state or
 * from the mixer's play log; both only grow, so tests compare a count from before an action with
 * one from after it. Switches are flipped by taps on the settings screen or preset through the
 * preferences of an earlier run. Stored values are reversed: 0 is on and 1 is off.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "audio/AudioController.h"
#include "audio/BGMusic.h"
#include "audio/ProfileManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/ui/Image.h"
#include "rewards/RiddleController.h"
#include "rewards/WheelSpinnerManager.h"
#include "scene/SignSprites.h"

namespace {

using namespace LevelPlayer;
using namespace GameTest;

// A failed ASSERT in a void helper leaves only the helper; the failure is recorded, but the
// calling test carries on.
void OpenSettings(Game& game) {
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnSettings"));
    ASSERT_TRUE(WaitForScreen(game, "Settings"));
}

// Taps a switch once the input gate has let go of the tap before.
void Flip(Game& game, const std::string& button) {
    ASSERT_TRUE(WaitForTappable(game, "Settings/card/" + button));
    ASSERT_TRUE(Tap(game, "Settings/card/" + button));
}

// How often the music track has been started since the game began.
int MusicStarts() {
    // Counts the looping-track plays in the log and leaves out one-shots of the same clip. A pause
    // or a stop does not lower the number, so it shows restarts that asking whether music is
    // playing would miss.
    int starts = 0;
    for (const auto& record : ff::AudioMixer::Current().playLog())
        if (record.clip == "Sounds/bgMusic" && !record.oneShot) ++starts;
    return starts;
}

bool MusicPlaying() { return BGMusic::Instance()->bgAudio->isPlaying(); }

// --- every effect follows the sound switch ------------------------------

struct EffectCase {
    // The effect's key in the "played" counts, which also names the test case.
    const char* field;
    void (AudioController::*play)();
};

void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.field; }

class EffectSwitchTest : public ::testing::TestWithParam<EffectCase> {};

// Goes from on to off and on again within one running game, so the switch must act at once and in
// both directions. With a count of n before each request, the expected results are n + 1, n and n
// + 1.
TEST_P(EffectSwitchTest, PlaysOnlyWhileSoundIsOn) {
    Game game({.earlierRun = TutorialDone});
    OpenSettings(game);
    AudioController* effects = AudioController::Instance();
    const std::string field = GetParam().field;
    // Taps click too, so each effect is counted from just before it is asked for.
    const auto heard = [&] { return game.state()["played"][field].get<int>(); };

    int before = heard();
    (effects->*GetParam().play)();
    game.driver().Frames(1);
    EXPECT_EQ(heard(), before + 1) << "sound on";

    Flip(game, "soundRow/btnSound");
    // Read again after the flip: for the button click, the tap on the switch itself may have
    // raised this very count.
    before = heard();
    (effects->*GetParam().play)();
    game.driver().Frames(1);
    EXPECT_EQ(heard(), before) << "sound off: nothing more is heard";
    EXPECT_TRUE(MusicPlaying()) << "the sound switch leaves the music alone";

    Flip(game, "soundRow/btnSound");
    before = heard();
    (effects->*GetParam().play)();
    game.driver().Frames(1);
    EXPECT_EQ(heard(), before + 1) << "sound on again";
}

INSTANTIATE_TEST_SUITE_P(
    AllNine, EffectSwitchTest,
    ::testing::Values(EffectCase{"btnPress", &AudioController::PlayButtonClickSound},
                      EffectCase{"levelupSound", &AudioController::PlayLevelUpSound},
                      EffectCase{"wrongSound", &AudioController::PlayWrongAnswerSound},
                      EffectCase{"inputSound", &AudioController::PlayInputSound},
                      EffectCase{"inputRevertSound", &AudioController::PlayInputRevertSound},
                      EffectCase{"levelCompleteSound", &AudioController::PlayLevelCompleteSound},
                      EffectCase{"coinRewardSound", &AudioController::PlayCoinRewardSound},
                      EffectCase{"revealLetterSound", &AudioController::PlayReveaLetterSound},
                      EffectCase{"removeLetterSound", &AudioController::PlayRemoveLetterSound}),
    [](const auto& info) { return ff::CaseName(info.param.field); });

// The same through play itself: a level played with sound off is silent.
TEST(AudioSwitches, ALevelPlayedWithSoundOffMakesNoSound) {
    // Turns sound off, then plays a level through to its end by taps and compares every effect
    // count with a snapshot taken after the switch.
    Game game({.earlierRun = TutorialDone});
    OpenSettings(game);
    Flip(game, "soundRow/btnSound");
    game.driver().Wait(0.3);
    // What was heard while sound was still on (the taps' clicks) stays counted.
    const nlohmann::json before = game.state()["played"];
    game.driver().KeyBack();
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    game.driver().Wait(1);

    // Tapping a tile and then a slot before spelling the answer brings both kinds of tap into the
    // silent run, not just the solving.
    ASSERT_TRUE(Tap(game, TilePath(0)));
    game.driver().Wait(0.3); // the gate is open already; a settling moment
    ASSERT_TRUE(Tap(game, SlotPath(0)));
    game.driver().Wait(0.3);
    ASSERT_TRUE(SpellAnswer(game));
    game.driver().Wait(1);
    // Silence would prove nothing if the level had not been finished, so this must hold before the
    // counts are compared.
    ASSERT_EQ(game.state()["screenStack"].back(), "LevelComplete") << "the level was solved";

    const nlohmann::json played = game.state()["played"];
    // The loop below would pass on an empty object; the size makes sure that all nine effects are
    // really compared.
    ASSERT_EQ(played.size(), 9u);
    for (const auto& [field, count] : played.items()) EXPECT_EQ(count, before[field]) << field;
}

// The riddle and the wheel play their sounds on sources of their own; the
// switch governs them as it does the nine effects.
int PlaysOnSource(const std::string& source) {
    // Matches any source whose path contains the given text, so a case need not spell out the full
    // path.
    int plays = 0;
    for (const auto& record : ff::AudioMixer::Current().playLog())
        if (record.source.find(source) != std::string::npos) ++plays;
    return plays;
}

struct OwnSourceCase {
    const char* what;
    const char* source; // a part of the playing source's path
    void (*play)(Game&);
};
void PrintTo(const OwnSourceCase& c, std::ostream* os) { *os << c.what; }

// Shows a riddle and presses one option. The double comparison picks the correct one when right is
// true and the first wrong one otherwise: with the correct index 0 and right false, option 0 is
// passed over and option 1 pressed. The break keeps it to a single press.
void AnswerRiddle(Game& game, bool right) {
    RiddleController* riddles = RiddleController::GetInstance();
    riddles->ShowRiddle();
    game.driver().Wait(0.5);
    for (int k = 0; k < 4; ++k)
        if ((k == riddles->CorrectAnswerIndex()) == right) {
            riddles->OptionPressed(k);
            break;
        }
    game.driver().Wait(0.5);
}

class SoundOffSilences : public ::testing::TestWithParam<OwnSourceCase> {};

TEST_P(SoundOffSilences, ASoundOfItsOwn) {
    const OwnSourceCase& c = GetParam();
    // The pass with sound on is the control: it proves that the action makes a sound and that the
    // source text matches something, without which the silent pass could succeed for the wrong
    // reason. Each pass builds its own game with the switch already stored.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        Game game({.earlierRun = [on](ff::PrefsStore& prefs) {
            TutorialDone(prefs);
            prefs.SetInt("isSoundEnabled", on ? 0 : 1);
        }});
        game.driver().Wait(1);
        // Taken after the first second, so plays during start-up are not credited to the action.
        const int before = PlaysOnSource(c.source);
        c.play(game);
        if (on)
            EXPECT_GT(PlaysOnSource(c.source), before) << "heard with sound on";
        else
            EXPECT_EQ(PlaysOnSource(c.source), before) << "silent with sound off";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SoundOffSilences,
    ::testing::Values(OwnSourceCase{"a right riddle answer", "RiddleController",
                                    [](Game& game) { AnswerRiddle(game, true); }},
                      OwnSourceCase{"a wrong riddle answer", "RiddleController",
                                    [](Game& game) { AnswerRiddle(game, false); }},
                      OwnSourceCase{"the wheel as it turns", "PrizeWheel",
                                    [](Game& game) {
                                        WheelSpinnerManager::GetInstance()->ShowSpinner();
                                        game.driver().Frames(2);
                                        ASSERT_TRUE(Tap(game, "WheelPopup/card/btnSpin"));
                                        // The log keeps each play, so sounds made while the wheel
                                        // was turning are still counted after this wait.
                                        game.driver().Wait(8);
                                    }}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

// A tile tap is heard once: the letter's sound.
TEST(AudioSwitches, ATileTapIsHeardOnce) {
    Game game({.earlierRun = TutorialDone});
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    game.driver().Wait(1);
    const auto heard = [&](const char* field) { return game.state()["played"][field].get<int>(); };
    // Both baselines are read after the play button was tapped, so its click is already included
    // and any further click is the fault of the letter.
    const int clicks = heard("btnPress"), letters = heard("inputSound");
    ASSERT_TRUE(Tap(game, TilePath(0)));
    game.driver().Frames(1);
    EXPECT_EQ(heard("inputSound"), letters + 1);
    EXPECT_EQ(heard("btnPress"), clicks) << "no click on top of the letter's sound";
    // The second letter comes from the keyboard and from another tile, as tile 0 has been used.
    // The input count is still measured from the first baseline, hence + 2.
    game.driver().Type(game.state()["tiles"][1].get<std::string>());
    game.driver().Frames(1);
    EXPECT_EQ(heard("inputSound"), letters + 2);
    EXPECT_EQ(heard("btnPress"), clicks) << "nor on a typed letter";
}

// --- music -------------------------------------------------------------

TEST(AudioSwitches, MusicOffStopsItAndOnStartsTheTrackOver) {
    Game game({.earlierRun = TutorialDone});
    OpenSettings(game);
    ASSERT_TRUE(MusicPlaying()) << "a fresh install plays music";
    ASSERT_EQ(MusicStarts(), 1);

    Flip(game, "musicRow/btnMusic");
    EXPECT_FALSE(MusicPlaying());
    // A stopped and a paused source are both silent; only this check tells them apart.
    EXPECT_FALSE(BGMusic::Instance()->bgAudio->isPaused()) << "stopped, not paused";
    EXPECT_EQ(game.prefs().GetInt("isMusicEnabled", -1), 1);
    // Three more seconds show that nothing starts the track again by itself while the switch is
    // off.
    game.driver().Wait(3);
    EXPECT_FALSE(MusicPlaying());

    Flip(game, "musicRow/btnMusic");
    EXPECT_TRUE(MusicPlaying());
    // The count goes from 1 to 2 because turning music on makes a new play record.
    EXPECT_EQ(MusicStarts(), 2) << "played from its start, not resumed";
    EXPECT_EQ(game.prefs().GetInt("isMusicEnabled", -1), 0);
}

// The first pause and resume, with music on, shows that resuming does bring the track back. The
// silence after the second one is therefore due to the switch, which is flipped while the music is
// paused.
TEST(AudioSwitches, ResumeAfterAPauseStaysSilentWhileMusicIsOff) {
    Game game({.earlierRun = TutorialDone});
    OpenSettings(game);
    BGMusic* music = BGMusic::Instance();
    music->PauseBgMusic();
    EXPECT_FALSE(MusicPlaying());
    music->ResumeBgMusic();
    EXPECT_TRUE(MusicPlaying());

    music->PauseBgMusic();
    Flip(game, "musicRow/btnMusic");
    music->ResumeBgMusic();
    EXPECT_FALSE(MusicPlaying());
}

// --- the switches persist, reversed -------------------------------------

struct SwitchCase {
    // The description names the test case. The row and button are paths below "Settings/card/",
    // the key is the stored preference, and the state is the field of the game's state that tells
    // whether the switch is on.
    const char* what;
    const char* row;
    const char* button;
    const char* key;
    const char* state;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.what; }

class SwitchPersistTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchPersistTest, OffIsStoredAsOneAndReadBackAfterARestart) {
    const SwitchCase& c = GetParam();
    // Holds the data directory beyond the first game's scope, so that it still exists when the
    // second game opens it.
    std::shared_ptr<ff::TempDir> dir;
    {
        Game game({.earlierRun = TutorialDone});
        dir = game.dataDir();
        OpenSettings(game);
        EXPECT_TRUE(game.state()[c.state].get<bool>());
        EXPECT_FALSE(game.prefs().HasKey(c.key)) << "nothing is stored until a switch is flipped";
        Flip(game, c.button);
        // A raw tap with no waiting, unlike Flip, so that it falls while input is still held. Had
        // it counted, the switch would be on again and the stored value 0 instead of 1.
        game.driver().Tap(std::string("Settings/card/") + c.button); // within 0.25 s of the first
        EXPECT_FALSE(game.state()[c.state].get<bool>()) << "the second tap within 0.25 s did nothing";
        EXPECT_EQ(game.driver().Prefs()["values"][c.key], 1);
    }
    // The first game has been destroyed by now, so this one can know the switch only from what was
    // stored on disk.
    Game again({.dataDir = dir});
    EXPECT_FALSE(again.state()[c.state].get<bool>());
    OpenSettings(again);
    EXPECT_FALSE(again.driver().Dump(std::string("Settings/card/") + c.row + "/txtOnText").output["active"]);
    Flip(again, c.button);
    EXPECT_TRUE(again.state()[c.state].get<bool>());
    // Turning the switch back on writes a 0 and does not remove the key; the default of -1 would
    // give a missing key away.
    EXPECT_EQ(again.prefs().GetInt(c.key, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EachSwitch, SwitchPersistTest,
    ::testing::Values(SwitchCase{"sound", "soundRow", "soundRow/btnSound", "isSoundEnabled", "sound"},
                      SwitchCase{"music", "musicRow", "musicRow/btnMusic", "isMusicEnabled", "music"},
                      SwitchCase{"notifications", "notificationRow", "notificationRow/btnNotification", "isNotificationEnabled",
                                 "notifications"}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(AudioSwitches, MusicOffFromAnEarlierRunNeverStarts) {
    Game game({.earlierRun = [](ff::PrefsStore& prefs) {
        TutorialDone(prefs);
        prefs.SetInt("isMusicEnabled", 1);
    }});
    game.driver().Wait(2);
    // Counting starts is stricter than asking whether music plays now: a track started at launch
    // and stopped right after would still be counted.
    EXPECT_EQ(MusicStarts(), 0);
}

// Only a stored 0 is on; the next flip repairs the value.
TEST(AudioSwitches, AStrayStoredValueReadsOffAndTheFlipStoresZero) {
    Game game({.earlierRun = [](ff::PrefsStore& prefs) {
        TutorialDone(prefs);
        prefs.SetInt("isSoundEnabled", 2);
    }});
    EXPECT_FALSE(game.state()["sound"].get<bool>());
    OpenSettings(game);
    Flip(game, "soundRow/btnSound");
    EXPECT_TRUE(game.state()["sound"].get<bool>());
    // From the stray 2 the flip must land on 0, the one value that reads as on.
    EXPECT_EQ(game.prefs().GetInt("isSoundEnabled", -1), 0);
}

// A switch changed while its screen is closed shows right when it opens.
TEST(AudioSwitches, AClosedSettingsScreenCatchesUpWhenOpened) {
    Game game({.earlierRun = TutorialDone});
    OpenSettings(game);
    game.driver().Wait(0.3);
    game.driver().KeyBack();
    game.driver().Wait(1);
    // The screen has to be really closed here, or the change below would reach an open screen and
    // the test would show nothing about opening it.
    ASSERT_FALSE(game.driver().Dump("Settings").output["active"].get<bool>());

    // Toggled directly and not through the screen's button, so the screen can only be right if it
    // reads the current state when it opens.
    ProfileManager::Instance()->ToggleNotificationStatus();
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnSettings"));
    WaitForScreen(game, "Settings");
    // Looked up in the scene itself, where the path starts at the canvas; the helpers' paths leave
    // that part out.
    ff::Object* row = game.host().scene().Find("Canvas/Settings/card/notificationRow");
    ASSERT_TRUE(row);
    // The sprite and both labels are checked separately, since each could be left showing the old
    // state by itself.
    EXPECT_EQ(row->Find("btnNotification")->GetComponent<ff::Image>()->sprite, SignSprites::SwitchOff());
    EXPECT_FALSE(row->Find("txtOnText")->activeSelf());
    EXPECT_TRUE(row->Find("txtOffText")->activeSelf());
    EXPECT_EQ(game.text("Settings/card/notificationRow/txtOffText"), "Off");
}

} // namespace
