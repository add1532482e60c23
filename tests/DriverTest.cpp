/*
 * Runs the automation driver's commands in process against a headless backend, then starts the
 * built program as a child process to see the same behaviour from outside. The in-process tests
 * share a fixture that loads a small scene, a static log filled by a component of that scene, and
 * a string stream that takes the driver's printed answers. A command is judged by its returned
 * result, the printed JSON, the log and how far the frame counter moved. The child-process tests
 * judge standard output, standard error, exit codes and the files left in the data directory;
 * those that need a window run under xvfb-run.
 */
#include "app/AutomationDriver.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "CaseName.h"
#include "ChildProcess.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "app/SceneTreeDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/content/ContentError.h"
#include "platform/services/DateTimeCode.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/ui/Image.h"
#include "platform/runtime/Input.h"
#include "platform/services/PrefsStore.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Text.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UiHitTester.h"
#include "platform/ui/UiInputDispatcher.h"
#include "platform/services/WallClock.h"

namespace ff {
namespace {

using Json = nlohmann::json;

// Writes what the game heard, in order, so tests compare one list.
class Recorder : public Behaviour {
    FF_COMPONENT(Recorder)
public:
    // Static because the scene builder creates the component and the tests hold no pointer to it.
    // It outlives a fixture, so SetUp clears it before the scene loads.
    static inline std::vector<std::string> log;
    // While true, Update reports a content error in each frame it runs. A test sets it after the
    // scene is loaded; SetUp puts it back.
    static inline bool reportContentError = false;

    // Input is polled once a frame, so the log also shows how events spread over frames: three
    // typed characters delivered one a frame leave three "text:" entries, not one.
    void Update() override {
        if (Input::GetKeyDown(Key::Back)) log.push_back("back");
        if (Input::GetKeyDown(Key::Backspace)) log.push_back("backspace");
        if (!Input::textInput().empty()) log.push_back("text:" + Input::textInput());
        // ContentErrorStopsWithExitOne compares this text, with a line break added, to the whole
        // of what the script run writes as its error.
        if (reportContentError) ContentError::Report("content error: Levels/Episode-2.json: level 3 has no answer");
    }
    void OnApplicationPause(bool paused) override {
        // The time stamp shows on which side of the clock's jump the call came. "pause 3600" from
        // 12:00:00 must log pause@12:00:00 and then resume@13:00:00; moving the clock too early or
        // too late would change one of the two.
        log.push_back(std::string(paused ? "pause@" : "resume@") + DateTimeCode::Format(WallClock::Now()));
    }
    void OnApplicationQuit() override { log.push_back("quit"); }
};

// Adds no component, so a bare box draws nothing; callers chain AddComponent on the returned
// object, or use it as a parent for others.
Object* Box(Object* parent, const std::string& name, Vec2 position, Vec2 size) {
    Object* o = parent->CreateChild(name);
    o->rect.anchoredPosition = position;
    o->rect.sizeDelta = size;
    return o;
}

// Clicks are counted in PlayerPrefs under one key shared by all buttons of the scene, so a test
// reads a single total whichever button was hit. The count starts from a missing key, which reads
// as 0.
Object* ButtonAt(Object* parent, const std::string& name, Vec2 position) {
    Object* o = Box(parent, name, position, {300, 150});
    o->AddComponent<Image>();
    // The name is captured by value: the listener runs on later clicks, long after this call and
    // its reference parameter are gone.
    o->AddComponent<Button>()->onClick.AddListener([name] {
        PlayerPrefs()->SetInt("clicks", PlayerPrefs()->GetInt("clicks") + 1);
        PlayerPrefs()->SetString("last", name);
    });
    return o;
}

// A screen with a button (and its caption), a plain label, a look-alike name,
// two same-named items, a hidden button and a button under an overlay.
void BuildTestScene(Scene& scene) {
    // The root carries the input dispatcher and the hit tester that taps pass through, and the
    // Recorder whose log the tests compare. A test that looks up the dispatcher by type finds this
    // one.
    Object* canvas = scene.CreateObject("Canvas");
    canvas->rect.Stretch();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<UiInputDispatcher>();
    canvas->AddComponent<UiHitTester>();
    canvas->AddComponent<Recorder>();

    Object* home = canvas->CreateChild("HomeScreen");
    home->rect.Stretch();
    Object* play = ButtonAt(home, "btnPlay", {0, 600});
    // Stretched over the button, the caption has the same centre, so a tap aimed at the caption
    // lands on the button too. It has no Button of its own, and the hit must be reported as its
    // parent.
    Object* caption = play->CreateChild("caption");
    caption->rect.Stretch();
    caption->AddComponent<Text>()->text = "Play";
    Box(home, "label", {0, 300}, {600, 100})->AddComponent<Text>()->text = "hello";
    // The name ends in "btnPlay". A search that compared the ends of strings instead of whole
    // names would find two objects for "btnPlay" and call it ambiguous.
    Box(home, "xbtnPlay", {0, 0}, {200, 100})->AddComponent<Image>();

    // The two "item" objects differ only in their parents, so the bare name is ambiguous while
    // "ListA/item" would not be.
    Box(canvas, "ListA", {-300, -300}, {300, 300})->CreateChild("item")->AddComponent<Image>();
    Box(canvas, "ListB", {300, -300}, {300, 300})->CreateChild("item")->AddComponent<Image>();

    Object* hidden = Box(canvas, "Hidden", {0, -600}, {400, 200});
    // The button itself stays active and only its parent is switched off. That gives the dump case
    // its "active" true with "activeInHierarchy" false.
    ButtonAt(hidden, "btnHidden", {0, 0});
    hidden->SetActive(false);

    Object* blocked = Box(canvas, "Blocked", {0, -800}, {400, 200});
    ButtonAt(blocked, "btnUnder", {0, 0});
    // Created after the button, so it comes later among the siblings and lies on top. Stretched to
    // the 400 by 200 box it covers the whole 300 by 150 button, and though half transparent it
    // must still take the tap.
    Object* overlay = blocked->CreateChild("overlay");
    overlay->rect.Stretch();
    overlay->AddComponent<Image>()->color = Color::Rgb(0x000000, 0.5f);
}

class DriverFixture : public ::testing::Test {
protected:
    // The builder must be registered before LoadScene asks for it by name, and the Recorder's
    // statics are reset before the scene that writes to them exists.
    void SetUp() override {
        Scene::RegisterBuilder("DriverTest", BuildTestScene);
        Recorder::log.clear();
        Recorder::reportContentError = false;
        HostOptions options;
        options.dataDir = _data.path();
        options.assetsDir = FF_TEST_ASSETS;
        // The times expected in the tests are counted from this start; "clock -90", for one, must
        // answer 11:58:30. Changing it means changing those values too.
        options.clock = DateTimeCode::Parse("2024-05-01T12:00:00");
        options.seed = 1;
        _backend = std::make_unique<HeadlessBackend>(options);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with the
        // driver still null. TearDown runs all the same and copes with that.
        ASSERT_FALSE(_backend->host().LoadScene("DriverTest").IsError());
        _driver = std::make_unique<AutomationDriver>(*_backend, &_printed);
    }
    // The driver goes before the backend it was given by reference. The state provider and the
    // content error are static and would otherwise carry over into the next test in the process.
    void TearDown() override {
        AutomationDriver::SetStateProvider(nullptr);
        _driver.reset();
        _backend.reset();
        ContentError::Clear();
    }

    AutomationDriver& driver() { return *_driver; }
    std::string printed() const { return _printed.str(); }

    // Members are built in this order and destroyed in reverse, so the time zone is set before
    // anything else here exists and is restored last. Formatted times then do not depend on the
    // machine's zone.
    ScopedEnv _utc{"TZ", "UTC"};
    TempDir _data{"driver"};
    // Declared before the driver, which is given its address, so the stream is still there when
    // the driver is destroyed.
    std::ostringstream _printed;
    std::unique_ptr<HeadlessBackend> _backend;
    std::unique_ptr<AutomationDriver> _driver;
};

// --- every command's answer ------------------------------------------------

struct CommandCase {
    const char* name;
    std::string line; // "{dir}" stands for a temp directory
    // An exact count, not a least one: a command expected to pass no time fails if it runs even
    // one frame.
    int frames;       // frames the command lets pass
    // Fields not named here are not compared, so a case may leave out what varies or does not
    // matter, such as the screenshot's path in its temp directory.
    Json expected;    // fields the answer must carry, with these values
    // The whole log must match; an empty list means the game may hear nothing at all.
    std::vector<std::string> log;
};
// GoogleTest finds this by argument lookup and uses it in failure messages; without it the struct
// would be shown as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }


// Joins the fixture with GoogleTest's parameter interface, so each table row gets a fresh backend,
// data directory and driver.
class DriverCommands : public DriverFixture, public ::testing::WithParamInterface<CommandCase> {};

// Stored preferences and a state provider are set up for all rows alike, though only "prefs" and
// "state" read them. The "prefs" row compares the full set of values, so a key stored by anything
// else would fail it.
TEST_P(DriverCommands, AnswerCarriesTheCommandAndItsEffect) {
    const CommandCase& c = GetParam();
    PlayerPrefs()->SetInt("coins", 5);
    PlayerPrefs()->SetString("name", "Ada");
    // The provider tries to replace "cmd" on purpose. The "state" row still expects "state" there,
    // so the driver's own field has to win over the game's.
    AutomationDriver::SetStateProvider([](Json& j) {
        j["screen"] = "HomeScreen";
        j["cmd"] = "overwritten";
    });
    TempDir shots("shots");
    std::string line = c.line;
    // Replaces the 5 characters of "{dir}" with the temp directory's path; lines without the mark
    // go through as they are.
    if (auto at = line.find("{dir}"); at != std::string::npos) line.replace(at, 5, shots.path().string());

    const int64_t framesBefore = Time::frameCount;
    const auto result = driver().Run(line);
    ASSERT_EQ(result.status, AutomationDriver::Status::Ok) << result.error;
    EXPECT_EQ(Time::frameCount - framesBefore, c.frames);
    for (auto& [key, value] : c.expected.items()) EXPECT_EQ(result.output[key], value) << key;
    EXPECT_EQ(Recorder::log, c.log);

    // Printed as one line with "cmd" first, saying the same as the result.
    const std::string text = printed();
    // Being non-empty is a precondition of the next check, where size() - 1 would wrap round on an
    // empty string.
    ASSERT_FALSE(text.empty());
    // The first line break is also the last character, which proves exactly one line.
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    // A search backwards from position 0 can match only at the start. The raw text is checked
    // because parsing sorts the keys: "activeInHierarchy" sorts before "cmd", so the order must
    // come from the printing.
    EXPECT_EQ(text.rfind("{\"cmd\":", 0), 0u) << text;
    EXPECT_EQ(Json::parse(text), result.output);
}

// Frames are a sixtieth of a second: 0.5 s gives 30, and 0.01 s is 0.6 of a frame, which rounds up
// to 1. Blanks around a command are ignored. "hé!" is four bytes but three characters, hence three
// frames. "pause" and "clock" move the wall clock without running a frame: 3600 s takes 12:00 to
// 13:00, and -90 s takes it to 11:58:30.
INSTANTIATE_TEST_SUITE_P(
    Table, DriverCommands,
    ::testing::Values(
        CommandCase{"Frames", "frames 3", 3, {{"cmd", "frames"}, {"frames", 3}}, {}},
        CommandCase{"NoFrames", "frames 0", 0, {{"cmd", "frames"}, {"frames", 0}}, {}},
        CommandCase{"Wait", "wait 0.5", 30, {{"cmd", "wait"}, {"seconds", 0.5}}, {}},
        CommandCase{"WaitPartFrame", "  wait 0.01  ", 1, {{"cmd", "wait"}}, {}},
        CommandCase{"KeyBack", "key back", 1, {{"cmd", "key"}, {"key", "back"}}, {"back"}},
        CommandCase{"KeyBackspace", "key backspace", 1, {{"cmd", "key"}, {"key", "backspace"}}, {"backspace"}},
        CommandCase{"TypeOneCharacterAFrame", "type hé!", 3, {{"cmd", "type"}, {"text", "hé!"}},
                    {"text:h", "text:é", "text:!"}},
        CommandCase{"Pause", "pause 3600", 0, {{"cmd", "pause"}, {"seconds", 3600}, {"now", "2024-05-01T13:00:00"}},
                    {"pause@2024-05-01T12:00:00", "resume@2024-05-01T13:00:00"}},
        CommandCase{"ClockBack", "clock -90", 0, {{"cmd", "clock"}, {"now", "2024-05-01T11:58:30"}}, {}},
        CommandCase{"State", "state", 0, {{"cmd", "state"}, {"screen", "HomeScreen"}}, {}},
        CommandCase{"Prefs", "prefs", 0, {{"cmd", "prefs"}, {"values", {{"coins", 5}, {"name", "Ada"}}}}, {}},
        CommandCase{"DumpText", "dump label", 0,
                    {{"cmd", "dump"},
                     {"path", "Canvas/HomeScreen/label"},
                     {"active", true},
                     {"activeInHierarchy", true},
                     {"text", "hello"},
                     {"children", Json::array()}},
                    {}},
        CommandCase{"DumpButton", "dump btnPlay", 0,
                    {{"path", "Canvas/HomeScreen/btnPlay"}, {"interactable", true}, {"children", {"caption"}}}, {}},
        CommandCase{"DumpHidden", "dump btnHidden", 0,
                    {{"path", "Canvas/Hidden/btnHidden"}, {"active", true}, {"activeInHierarchy", false}}, {}},
        CommandCase{"Screenshot", "screenshot {dir}/shot.png", 0, {{"cmd", "screenshot"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The provider is the game's own code: a fault in it must not read as a
// state with its fields missing.
TEST_F(DriverFixture, AFaultOfTheStateProviderSurfaces) {
    // Run must let the exception through to its caller and not turn it into a ScriptError result,
    // the status used for mistakes in a script.
    AutomationDriver::SetStateProvider([](Json&) { throw std::logic_error("broken provider"); });
    EXPECT_THROW(driver().Run("state"), std::logic_error);
}

// Waiting 2 s runs 120 frames at once, yet the clock reads exactly two seconds past the fixture's
// start: headless time follows the frames and not the machine.
TEST_F(DriverFixture, HeadlessWallClockRunsOnWithTheFrames) {
    driver().Run("wait 2");
    EXPECT_EQ(DateTimeCode::Format(WallClock::Now()), "2024-05-01T12:00:02");
}

TEST_F(DriverFixture, ScreenshotIsAPng) {
    TempDir shots("shot");
    const auto file = shots.path() / "frame.png";
    ASSERT_TRUE(driver().Run("screenshot " + file.string()).ok());
    // These eight bytes are the signature that opens a PNG file. The check covers the format only,
    // not what the picture shows.
    EXPECT_EQ(TempDir::Read(file).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// The log still holds one "quit" after the explicit Quit() that follows the command, so quitting a
// second time must send nothing.
TEST_F(DriverFixture, QuitSendsTheQuitNotificationsOnce) {
    const auto result = driver().Run("quit");
    EXPECT_EQ(result.status, AutomationDriver::Status::Quit);
    EXPECT_EQ(result.ExitCode(), 0);
    EXPECT_EQ(result.output, Json({{"cmd", "quit"}}));
    driver().Quit();
    EXPECT_EQ(Recorder::log, std::vector<std::string>{"quit"});
}

// The byte 0xff can occur nowhere in UTF-8, so it becomes the replacement character U+FFFD, the
// bytes ef bf bd. It counts as one character: a, U+FFFD and b take three frames. The literals are
// split because "\xffb" would be read as one longer hex escape.
TEST_F(DriverFixture, BrokenUtf8IsPrintedMended) {
    const auto result = driver().Run("type a\xff" "b");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(Time::frameCount, 3);
    EXPECT_EQ(Json::parse(printed())["text"], "a\xef\xbf\xbd" "b");
}

// A null output tells a skipped line from a command that answered. The "#" may follow blanks, and
// the text after it is not run even when it is a valid command.
TEST_F(DriverFixture, BlankLinesAndCommentsDoNothing) {
    for (const char* line : {"", "   ", "# tap btnPlay", "  # frames 9"}) {
        const auto result = driver().Run(line);
        EXPECT_TRUE(result.ok()) << line;
        EXPECT_TRUE(result.output.is_null()) << line;
    }
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(Time::frameCount, 0);
}

// --- tap ------------------------------------------------------------------

struct TapCase {
    const char* name;
    std::string path;
    bool ok;
    // Compared as a whole object, unlike the command table's fields, so an extra or missing field
    // fails the row.
    Json expected;                      // the answer when ok
    // Each must occur somewhere in the error text; the rest of the wording is free to change.
    std::vector<std::string> mentions; // what the error names otherwise
    // The total in the preferences, which start empty for each row.
    int clicks;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }


class DriverTap : public DriverFixture, public ::testing::WithParamInterface<TapCase> {};

// Finding the object and hitting a button are separate matters. A tap whose object is found
// succeeds and takes two frames even when no button gets the click; a failed lookup runs no frame
// and prints nothing.
TEST_P(DriverTap, TapsThroughTheRealDispatch) {
    const TapCase& c = GetParam();
    const int64_t framesBefore = Time::frameCount;
    const auto result = driver().Run("tap " + c.path);
    // Checked before the two outcomes part, so a failing lookup must also leave the buttons
    // unclicked.
    EXPECT_EQ(PlayerPrefs()->GetInt("clicks"), c.clicks);
    if (c.ok) {
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.output, c.expected);
        EXPECT_EQ(Time::frameCount - framesBefore, 2);
        return;
    }
    EXPECT_EQ(result.status, AutomationDriver::Status::ScriptError);
    EXPECT_EQ(result.ExitCode(), 3);
    for (auto& m : c.mentions) EXPECT_NE(result.error.find(m), std::string::npos) << result.error;
    EXPECT_EQ(Time::frameCount, framesBefore);
    EXPECT_EQ(printed(), "");
}

// Answers name objects by their full path without a leading slash. In a command, a leading slash
// means that the path starts at the top of the scene.
const std::string kPlay = "Canvas/HomeScreen/btnPlay";

// "path" is the object asked for and "hit" the button that took the click, or null. They differ
// for the caption, where the hit is its parent. A path matches whole names in direct parent and
// child steps: "Canvas/btnPlay" fails because HomeScreen lies between. An ambiguous name fails
// with both candidates listed and clicks neither.
INSTANTIATE_TEST_SUITE_P(
    Table, DriverTap,
    ::testing::Values(
        TapCase{"ByName", "btnPlay", true, {{"cmd", "tap"}, {"path", kPlay}, {"hit", kPlay}}, {}, 1},
        TapCase{"ByPartOfPath", "HomeScreen/btnPlay", true, {{"cmd", "tap"}, {"path", kPlay}, {"hit", kPlay}}, {}, 1},
        TapCase{"ByWholePath", "/Canvas/HomeScreen/btnPlay", true,
                {{"cmd", "tap"}, {"path", kPlay}, {"hit", kPlay}}, {}, 1},
        TapCase{"CaptionReachesItsButton", "btnPlay/caption", true,
                {{"cmd", "tap"}, {"path", kPlay + "/caption"}, {"hit", kPlay}}, {}, 1},
        TapCase{"PlainTextHitsNoButton", "label", true,
                {{"cmd", "tap"}, {"path", "Canvas/HomeScreen/label"}, {"hit", nullptr}}, {}, 0},
        TapCase{"OverlayShieldsTheButton", "btnUnder", true,
                {{"cmd", "tap"}, {"path", "Canvas/Blocked/btnUnder"}, {"hit", nullptr}}, {}, 0},
        TapCase{"PartOfANameIsNoMatch", "tnPlay", false, {}, {"tnPlay", "no active object"}, 0},
        TapCase{"NamesMustBeParentAndChild", "Canvas/btnPlay", false, {}, {"Canvas/btnPlay"}, 0},
        TapCase{"WholePathStartsAtTheTop", "/HomeScreen/btnPlay", false, {}, {"/HomeScreen/btnPlay"}, 0},
        // A script's stray slash is not mended: it asks for an empty name.
        TapCase{"DoubledSlashIsNoMatch", "HomeScreen//btnPlay", false, {}, {"HomeScreen//btnPlay"}, 0},
        TapCase{"FinalSlashAddsNoName", "HomeScreen/btnPlay/", true,
                {{"cmd", "tap"}, {"path", kPlay}, {"hit", kPlay}}, {}, 1},
        TapCase{"Ambiguous", "item", false, {}, {"\"item\"", "Canvas/ListA/item", "Canvas/ListB/item"}, 0},
        TapCase{"InactiveIsNoMatch", "btnHidden", false, {}, {"btnHidden", "no active object"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- where ----------------------------------------------------------------

// "where" says where a pointer from outside the game (a browser's) reaches
// an object: a press and a release at the centre of its rectangle, both in
// one frame as a quick click gives them, tap it.
TEST_F(DriverFixture, WhereGivesTheRectangleAnOutsideClickLandsIn) {
    // The rectangle is read as x, y, width and height in the same coordinates that queued pointer
    // events use. Queuing a click there, without the driver's tap, proves that the numbers are
    // usable from outside.
    const auto result = driver().Run("where btnPlay");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.output["cmd"], "where");
    EXPECT_EQ(result.output["path"], kPlay);
    const Json& rect = result.output["rect"];
    ASSERT_TRUE(rect.is_array() && rect.size() == 4) << rect.dump();
    EXPECT_GT(rect[2].get<int>(), 0);
    EXPECT_GT(rect[3].get<int>(), 0);
    // Halved as floats, so an odd size keeps its half: a width of 301 puts the centre 150.5 from
    // the left edge.
    const Vec2 centre(float(rect[0].get<int>()) + float(rect[2].get<int>()) / 2,
                      float(rect[1].get<int>()) + float(rect[3].get<int>()) / 2);
    // Both events are queued before the one frame runs, the press first. Input that kept just the
    // latest state of a frame would lose this click.
    Input::QueuePointer({PointerPhase::Down, centre, 0});
    Input::QueuePointer({PointerPhase::Up, centre, 0});
    driver().Frames(1);
    EXPECT_EQ(PlayerPrefs()->GetInt("clicks"), 1);

    // An object that is not active has no place to click, so "where" fails as "tap" does, with the
    // name in the error.
    const auto hidden = driver().Run("where btnHidden");
    EXPECT_EQ(hidden.ExitCode(), 3);
    EXPECT_NE(hidden.error.find("btnHidden"), std::string::npos) << hidden.error;
}

// The hit names this tap's button, not one an earlier tap reached.
TEST_F(DriverFixture, HitIsNeverLeftOverFromAnEarlierTap) {
    // The label comes straight after a real hit, so a remembered button would show there. Tapping
    // btnPlay twice in a row then shows that a repeated hit on the same button is still reported,
    // for three clicks in all.
    EXPECT_EQ(driver().Tap("btnPlay").output["hit"], kPlay);
    EXPECT_EQ(driver().Tap("label").output["hit"], nullptr);
    EXPECT_EQ(driver().Tap("btnPlay").output["hit"], kPlay);
    EXPECT_EQ(driver().Tap("btnPlay").output["hit"], kPlay);
    EXPECT_EQ(PlayerPrefs()->GetInt("clicks"), 3);
    // With the UI's input switched off (as the game's input gate does) the
    // same tap reaches nothing.
    _backend->host().scene().FindObjectOfType<UiInputDispatcher>()->SetEnabled(false);
    // The object is still found, so there is an answer with a null hit and no error. The unchanged
    // count confirms that no click was delivered.
    EXPECT_EQ(driver().Tap("btnPlay").output["hit"], nullptr);
    EXPECT_EQ(PlayerPrefs()->GetInt("clicks"), 3);
}

// --- scripts --------------------------------------------------------------

struct BadLineCase {
    const char* name;
    std::string line;
    // A part of the error text, mostly the word at fault or the limit that was passed.
    std::string mentions;
};
void PrintTo(const BadLineCase& c, std::ostream* os) { *os << c.name; }


class DriverBadLine : public DriverFixture, public ::testing::WithParamInterface<BadLineCase> {};

// The bad line is the fourth: a command, a comment and a blank line come before it, so skipped
// lines count in the numbering. A frame count of 1 shows that the first line ran and "frames 5"
// after the failure did not.
TEST_P(DriverBadLine, StopsTheScriptNamingTheLine) {
    std::istringstream script("frames 1\n# then\n\n" + GetParam().line + "\nframes 5\n");
    std::ostringstream err;
    EXPECT_EQ(driver().RunScript(script, err), 3);
    EXPECT_NE(err.str().find("line 4: " + GetParam().line), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(GetParam().mentions), std::string::npos) << err.str();
    EXPECT_EQ(Time::frameCount, 1);
    EXPECT_EQ(Recorder::log, std::vector<std::string>{}); // no quit after a failure
}

// Both time limits are one day: 86400 seconds, or 86400 × 60 = 5184000 frames, so 5184001 is the
// first count refused. "inf" and "nan" are listed because C's number parsing accepts them as
// floats. Command names are case-sensitive, and commands without arguments refuse one.
INSTANTIATE_TEST_SUITE_P(Table, DriverBadLine,
                         ::testing::Values(BadLineCase{"UnknownCommand", "jump 3", "unknown command"},
                                           BadLineCase{"CommandCase", "Frames 3", "unknown command"},
                                           BadLineCase{"WaitWord", "wait soon", "soon"},
                                           BadLineCase{"WaitNegative", "wait -1", "-1"},
                                           BadLineCase{"WaitInfinite", "wait inf", "inf"},
                                           BadLineCase{"WaitNotANumber", "wait nan", "nan"},
                                           BadLineCase{"WaitLongerThanADay", "wait 1e10", "86400"},
                                           BadLineCase{"FramesMoreThanADay", "frames 5184001", "5184000"},
                                           BadLineCase{"FramesFraction", "frames 1.5", "1.5"},
                                           BadLineCase{"FramesMissing", "frames", "frames"},
                                           BadLineCase{"PauseNegative", "pause -5", "-5"},
                                           BadLineCase{"OtherKey", "key escape", "escape"},
                                           BadLineCase{"TapNothing", "tap", "path"},
                                           BadLineCase{"TapNoMatch", "tap btnNowhere", "btnNowhere"},
                                           BadLineCase{"TypeNothing", "type", "text"},
                                           BadLineCase{"StateWithArgument", "state now", "no argument"},
                                           BadLineCase{"QuitWithArgument", "quit 0", "no argument"},
                                           BadLineCase{"ScreenshotUnwritable", "screenshot /nonexistent/dir/a.png",
                                                       "/nonexistent/dir/a.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A screenshot that cannot be written says why in the system's words.
struct ScreenshotFailureCase {
    const char* name;
    std::string file; // "{dir}" stands for a temp directory, "{ro}" for a read-only one
    // The system's message for the error, compared word for word as the end of the full text.
    std::string why;
};
void PrintTo(const ScreenshotFailureCase& c, std::ostream* os) { *os << c.name; }

class DriverScreenshotFailure : public DriverFixture,
                                public ::testing::WithParamInterface<ScreenshotFailureCase> {};

// Both marks stand for the same temp directory; "{ro}" also takes away the right to write in it.
// The rows cover failures when the file is opened and, with /dev/full, one that comes only when
// data is written.
TEST_P(DriverScreenshotFailure, IsAScriptFailureSayingWhy) {
    const auto& c = GetParam();
    TempDir dir("shotfail");
    std::string file = c.file;
    if (file.find("{ro}") != std::string::npos) {
        // Permission bits do not bind root, so the write would succeed and the row would fail for
        // the wrong reason.
        if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
        // Octal 0500 lets the owner list and enter the directory but not create files in it.
        std::filesystem::permissions(dir.path(), std::filesystem::perms(0500));
    }
    for (const char* mark : {"{dir}", "{ro}"})
        if (auto at = file.find(mark); at != std::string::npos)
            file.replace(at, std::strlen(mark), dir.path().string());
    // /dev/full is a Linux device that refuses writes as if the disk were full; other systems may
    // not have it.
    if (file == "/dev/full" && !std::filesystem::exists(file)) GTEST_SKIP() << "no /dev/full here";

    const auto result = driver().Run("screenshot " + file);
    // Gives the owner write access back before the checks; without it nothing in the directory
    // could be created or removed. For rows that did not change the permissions it makes no
    // difference that matters here.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(result.status, AutomationDriver::Status::ScriptError);
    EXPECT_EQ(result.ExitCode(), 3);
    EXPECT_EQ(result.error, "could not write " + file + ": " + c.why);
    EXPECT_EQ(printed(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriverScreenshotFailure,
    ::testing::Values(ScreenshotFailureCase{"MissingDirectory", "{dir}/no/such/a.png", "No such file or directory"},
                      ScreenshotFailureCase{"NoSpaceLeft", "/dev/full", "No space left on device"},
                      ScreenshotFailureCase{"IsADirectory", "{dir}", "Is a directory"},
                      ScreenshotFailureCase{"ReadOnlyDirectory", "{ro}/a.png", "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reaching the end sends the quit notification but prints no answer for it: two commands give two
// lines. A "quit" written in the script does print one, as ScriptFromAPipeRuns shows.
TEST_F(DriverFixture, EndOfScriptQuits) {
    std::istringstream script("frames 2\nkey back\n");
    std::ostringstream err;
    EXPECT_EQ(driver().RunScript(script, err), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(Recorder::log, (std::vector<std::string>{"back", "quit"}));
    EXPECT_EQ(printed(), "{\"cmd\":\"frames\",\"frames\":2}\n{\"cmd\":\"key\",\"key\":\"back\"}\n");
}

// The lines after "quit" are not run, and ending the script there does not send a second
// notification.
TEST_F(DriverFixture, QuitEndsTheScriptThere) {
    std::istringstream script("quit\nframes 5\n");
    std::ostringstream err;
    EXPECT_EQ(driver().RunScript(script, err), 0);
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Recorder::log, std::vector<std::string>{"quit"});
}

// The error is raised inside the first frame's Update, and the run stops before the second
// command. Exit code 1 sets a content error apart from a script error's 3, and the message comes
// without a line number, since the script is not at fault.
TEST_F(DriverFixture, ContentErrorStopsWithExitOne) {
    Recorder::reportContentError = true;
    std::istringstream script("frames 1\nframes 1\n");
    std::ostringstream err;
    EXPECT_EQ(driver().RunScript(script, err), 1);
    EXPECT_EQ(err.str(), "content error: Levels/Episode-2.json: level 3 has no answer\n");
    EXPECT_EQ(Time::frameCount, 1);
}

// A line is the object's path followed by its component types in the order they were added, or the
// bare path where there are none. Objects under an inactive parent are listed too.
TEST_F(DriverFixture, TreeDumpListsEveryObjectWithItsComponents) {
    std::ostringstream out;
    SceneTreeDump::Write(_backend->host().scene(), out);
    const std::string tree = out.str();
    for (const char* line : {"Canvas Canvas CanvasScaler UiInputDispatcher UiHitTester Recorder\n",
                             "Canvas/HomeScreen\n", "Canvas/HomeScreen/btnPlay Image Button\n",
                             "Canvas/HomeScreen/btnPlay/caption Text\n", "Canvas/Hidden/btnHidden Image Button\n"})
        EXPECT_NE(tree.find(line), std::string::npos) << line << "\nin:\n" << tree;
    // Siblings come in the order they were created. The space after each path keeps the search
    // from matching a child's line such as the caption's.
    EXPECT_LT(tree.find("Canvas/HomeScreen/btnPlay "), tree.find("Canvas/HomeScreen/label "));
}

// --- the built program ----------------------------------------------------

std::vector<std::string> HeadlessArgs(const TempDir& data, std::vector<std::string> more) {
    // The program comes first because the list is run as a command. A fixed seed and clock make
    // runs repeatable, and the caller's arguments follow the common ones.
    std::vector<std::string> args{FF_BINARY, "--headless", "--data-dir", data.path().string(), "--assets",
                                  FF_TEST_ASSETS, "--seed", "7", "--clock", "2024-05-01T12:00:00"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Each answer arrives before the next command is sent, so a driving program
// can work turn by turn.
TEST(DriverProgram, ScriptFromStandardInputAnswersEachLineAtOnce) {
    TempDir data("pipe");
    ChildProcess game(HeadlessArgs(data, {"--script", "-"}));
    ASSERT_TRUE(game.started());
    const std::vector<std::pair<std::string, std::string>> turns{
        {"frames 2", "frames"}, {"# a comment answers nothing", ""}, {"prefs", "prefs"}, {"state", "state"},
        {"quit", "quit"}};
    for (auto& [line, cmd] : turns) {
        game.Write(line + "\n");
        // Nothing is read for a comment line. If the program did answer it, the next read would
        // get that line and its "cmd" would not match.
        if (cmd.empty()) continue;
        const auto answer = game.ReadLine();
        ASSERT_TRUE(answer) << "no answer to " << line;
        EXPECT_EQ(Json::parse(*answer).value("cmd", ""), cmd) << *answer;
    }
    // What is left after the last expected answer must be empty, so no command answered twice and
    // quitting adds nothing to the output.
    std::string rest, err;
    EXPECT_EQ(game.Finish(&rest, &err), 0) << err;
    EXPECT_EQ(rest, "");
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.db"));
}

// `--script <(...)` hands over a pipe, which is read like any file.
TEST(DriverProgram, ScriptFromAPipeRuns) {
    TempDir data("fifo");
    auto args = HeadlessArgs(data, {});
    // With exec the game takes the shell's place, so the exit code and the pipes are the game's
    // own. The arguments are passed as positional parameters and need no escaping. The braces
    // matter from the tenth on: "$10" would be read as "$1" followed by a 0.
    std::string command = "exec";
    for (std::size_t i = 0; i < args.size(); ++i) command += " \"${" + std::to_string(i + 1) + "}\"";
    command += " --script <(printf 'frames 2\\nquit\\n')";
    // After "-c" and the command, bash takes the next word as $0, so the extra "bash" makes the
    // game's path land in $1. Process substitution is a bash feature that a plain sh need not
    // have.
    args.insert(args.begin(), {"bash", "-c", command, "bash"});
    ChildProcess game(args);
    std::string out, err;
    EXPECT_EQ(game.Finish(&out, &err), 0) << err;
    EXPECT_EQ(out, "{\"cmd\":\"frames\",\"frames\":2}\n{\"cmd\":\"quit\"}\n");
}

// The answer of the line before the failure stays on standard output, while the error goes to
// standard error alone.
TEST(DriverProgram, ScriptFailureExitsThreeNamingTheLine) {
    TempDir data("fail");
    const auto script = data.Write("run.txt", "frames 1\nfly away\nframes 1\n");
    ChildProcess game(HeadlessArgs(data, {"--script", script.string()}));
    std::string out, err;
    EXPECT_EQ(game.Finish(&out, &err), 3);
    EXPECT_EQ(out, "{\"cmd\":\"frames\",\"frames\":1}\n");
    EXPECT_NE(err.find("line 2: fly away"), std::string::npos) << err;
}

struct LongLineCase {
    const char* description;
    std::string line;
    const char* says;
    // The default leaves no room for a long line to be repeated. A case whose line is under the
    // length bound sets a larger limit, because there the message does include the line.
    std::size_t most = 200; // bytes of stderr: the line is printed back only when within the bound
    friend void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.description; }
};

class DriverLongLine : public ::testing::TestWithParam<LongLineCase> {};

// A script line is a command, not data: one past the bound is refused with
// one short line that does not print it back, before anything runs; so is
// typing more than a thousand characters at once.
TEST_P(DriverLongLine, IsRefusedWithOneShortLine) {
    // The script is written in one go, and the "frames 1" lines on both sides show where it
    // stopped: the single answer belongs to the first.
    const auto& c = GetParam();
    TempDir data("long");
    ChildProcess game(HeadlessArgs(data, {"--script", "-"}));
    game.Write("frames 1\n" + c.line + "\nframes 1\n");
    std::string out, err;
    EXPECT_EQ(game.Finish(&out, &err), 3);
    EXPECT_EQ(out, "{\"cmd\":\"frames\",\"frames\":1}\n") << "nothing after the refused line ran";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err.substr(0, 300);
    EXPECT_LT(err.size(), c.most) << err.substr(0, 300);
    EXPECT_NE(err.find("script line 2: "), std::string::npos) << err.substr(0, 300);
    EXPECT_NE(err.find(c.says), std::string::npos) << err.substr(0, 300);
}

// "tap " and 4093 letters make 4097 bytes, one more than the 4096 allowed. The unknown command
// must be refused for its length, so that check comes before the command is looked at. Typing 1001
// characters makes a line of 1006 bytes, which passes the length check and fails the limit of
// "type"; that error repeats the line, hence 1200.
INSTANTIATE_TEST_SUITE_P(
    Table, DriverLongLine,
    ::testing::Values(
        LongLineCase{"a megabyte of typing", "type " + std::string(1 << 20, 'x'),
                     "the line is longer than 4096 bytes"},
        LongLineCase{"one byte past the bound", "tap " + std::string(4093, 'a'), "the line is longer than 4096 bytes"},
        LongLineCase{"an unknown command past the bound", std::string(10000, 'z'), "the line is longer than 4096 bytes"},
        LongLineCase{"typing past a thousand characters", "type " + std::string(1001, 'x'),
                     "type takes at most 1000 characters at a time, not 1001", 1200}),
    [](const auto& info) { return CaseName(info.param.description); });

// Checks the form of the listing and not its content: the run succeeds, there is at least one
// line, no line is blank, and paths have no leading slash.
TEST(DriverProgram, DumpTreePrintsPathsAndExitsZero) {
    TempDir data("tree");
    ChildProcess game(HeadlessArgs(data, {"--dump-tree"}));
    std::string out, err;
    EXPECT_EQ(game.Finish(&out, &err), 0) << err;
    ASSERT_FALSE(out.empty());
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), '/') << line;
    }
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // An unset PATH gives a null pointer, which must not reach a std::string; it becomes an empty
    // list, and the answer is false. Empty entries between colons are passed over.
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// The option -a lets xvfb-run pick a free display number, so it does not collide with a display
// already in use.
TEST(DriverProgram, WindowRunsAScriptUnderXvfb) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (run.sh test installs xvfb); window not tested";
    TempDir data("window");
    const auto shot = data.path() / "window.png";
    const auto script = data.Write("run.txt", "frames 5\nscreenshot " + shot.string() + "\nquit\n");
    // Without a session bus, libdbus (reached through SDL's input-method
    // support) keeps a read buffer it never frees; leak-checked builds are
    // told to look past that one library only.
    const auto suppressions = data.Write("lsan.supp", "leak:libdbus-1.so\n");
    // Options already in the environment are kept and joined with a colon: "verbosity=1" becomes
    // "verbosity=1:suppressions=...". When the variable is unset or empty there is no leading
    // colon.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const std::string lsanOptions = "LSAN_OPTIONS=" + std::string(lsan && *lsan ? std::string(lsan) + ":" : "") +
                                    "suppressions=" + suppressions.string();
    // Setting the variable through env passes it on to xvfb-run and so to the game. There is no
    // --headless here, which is what makes the program open a window.
    ChildProcess game({"env", lsanOptions, "xvfb-run", "-a", FF_BINARY, "--script", script.string(), "--data-dir",
                       data.path().string(), "--assets", FF_TEST_ASSETS});
    std::string out, err;
    EXPECT_EQ(game.Finish(&out, &err), 0) << err;
    EXPECT_NE(out.find("{\"cmd\":\"screenshot\""), std::string::npos) << out;
    ASSERT_TRUE(std::filesystem::exists(shot)) << err;
    EXPECT_EQ(TempDir::Read(shot).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// A windowed start says at most one line of its own on stderr: that sounds
// are silent, where there is no sound device. What the sound library says
// while it looks for one stays out of the terminal (FF_SOUND_LOG=1 shows it).
std::vector<std::string> WindowedStartErrors(TempDir& data, const std::string& soundLog) {
    const auto script = data.Write("run.txt", "frames 30\nquit\n");
    const auto suppressions = data.Write("lsan.supp", "leak:libdbus-1.so\n");
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const std::string lsanOptions = "LSAN_OPTIONS=" + std::string(lsan && *lsan ? std::string(lsan) + ":" : "") +
                                    "suppressions=" + suppressions.string();
    // SDL_AUDIODRIVER is removed from the environment, since an inherited choice of driver would
    // keep SDL from looking for a device on its own, and that search is what the callers examine.
    ChildProcess game({"env", "-u", "SDL_AUDIODRIVER", "FF_SOUND_LOG=" + soundLog, lsanOptions, "xvfb-run", "-a",
                       FF_BINARY, "--script", script.string(), "--data-dir", data.path().string(), "--assets",
                       FF_TEST_ASSETS});
    std::string out, err;
    // Not fatal, so the lines are still returned after a failed run and the caller's message can
    // show them.
    EXPECT_EQ(game.Finish(&out, &err), 0) << err;
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(DriverProgram, AWindowedStartPrintsAtMostItsOwnLineAboutSound) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (run.sh test installs xvfb); window not tested";
    TempDir data("window");
    const auto lines = WindowedStartErrors(data, "");
    // Fatal, because the checks below read lines[0] on the understanding that there is at most one
    // line.
    ASSERT_LE(lines.size(), 1u) << ::testing::PrintToString(lines);
    // With a working device there is nothing to report, and the second run would have nothing to
    // compare.
    if (lines.empty()) return; // a machine with sound
    EXPECT_EQ(lines[0].rfind("fourfold: no audio device (", 0), 0u) << lines[0];

    // Without a device, the library's own account is there when asked for.
    TempDir logged("window-log");
    // A second start with its own data directory, so nothing stored by the first run can affect
    // it.
    const auto verbose = WindowedStartErrors(logged, "1");
    // The library's lines are demanded only if the first run's message mentions ALSA; on other
    // sound systems there may be no such account to show.
    if (lines[0].find("ALSA") != std::string::npos) {
        EXPECT_GT(std::count_if(verbose.begin(), verbose.end(),
                                [](const std::string& l) { return l.rfind("fourfold: sound library: ", 0) == 0; }),
                  0)
            << ::testing::PrintToString(verbose);
    }
}

// Another X client, as a window manager is: finds the game's window on the
// display and destroys it. Xlib is reached as SDL reaches it, opened at run
// time, so the tests link nothing more.
class XClient {
    // Xlib's own types, as far as these calls need them (its header's macros
    // would clash with the game's names).
    struct Display;
    using Window = unsigned long;

public:
    // If the library, one of the functions or the display cannot be had, _display stays null and
    // ok() is false. Callers must check ok() first, because DestroyWindowNamed calls through the
    // pointers without testing them.
    explicit XClient(const std::string& display) {
        _xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!_xlib) return;
        Load(_open, "XOpenDisplay");
        Load(_close, "XCloseDisplay");
        Load(_tree, "XQueryTree");
        Load(_name, "XFetchName");
        Load(_free, "XFree");
        Load(_destroy, "XDestroyWindow");
        Load(_sync, "XSync");
        Load(_root, "XDefaultRootWindow");
        // The display is opened only when all eight functions were found, so a non-null display
        // also means that every pointer is set.
        if (_open && _close && _tree && _name && _free && _destroy && _sync && _root)
            _display = _open(display.c_str());
    }
    // The connection is closed before the library is unloaded, as _close points into that
    // library's code.
    ~XClient() {
        if (_display) _close(_display);
        if (_xlib) dlclose(_xlib);
    }
    bool ok() const { return _display != nullptr; }

    // Destroys the top-level window named `name`; false when there is none.
    bool DestroyWindowNamed(const std::string& name) {
        // Looks only at direct children of the root window. That is enough on a bare Xvfb display;
        // a window manager that wraps windows in frames of its own would put the game's window one
        // level deeper.
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!_tree(_display, _root(_display), &root, &parent, &children, &count)) return false;
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* title = nullptr;
            // XFetchName gives 0 for a window without a name, and such windows are passed over. A
            // title it returns belongs to the caller, so it is compared first and then freed with
            // XFree.
            if (_name(_display, children[i], &title) && title) {
                found = name == title;
                _free(title);
                if (found) _destroy(_display, children[i]);
            }
        }
        if (children) _free(children);
        // Xlib holds requests back in a buffer. This sends them and waits until the server has
        // dealt with them, so the window is gone when the function returns; the 0 keeps events
        // that are waiting.
        _sync(_display, 0);
        return found;
    }

private:
    // The target type is taken from the member being filled, so a name and its signature meet only
    // in the declaration below. dlsym gives null for a missing symbol, which the constructor tests
    // for.
    template <typename F> void Load(F& f, const char* symbol) { f = reinterpret_cast<F>(dlsym(_xlib, symbol)); }

    void* _xlib = nullptr;
    Display* _display = nullptr;
    // These signatures repeat Xlib's C prototypes by hand. No header is included to compare them
    // with, so a wrong parameter here would compile and fail only when called.
    Display* (*_open)(const char*) = nullptr;
    int (*_close)(Display*) = nullptr;
    int (*_tree)(Display*, Window, Window*, Window*, Window**, unsigned*) = nullptr;
    int (*_name)(Display*, Window, char**) = nullptr;
    int (*_free)(void*) = nullptr;
    int (*_destroy)(Display*, Window) = nullptr;
    int (*_sync)(Display*, int) = nullptr;
    Window (*_root)(Display*) = nullptr;
};

// A window another program destroys is closed as the player would close
// it: the game quits as usual, saves what it holds, exits 0 and says nothing.
TEST(DriverProgram, AWindowDestroyedByAnotherProgramIsANormalQuit) {
    // The game is driven over its standard input, so the test knows when it is running and can act
    // from a second X connection while it waits for the next command.
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (run.sh test installs xvfb); window not tested";
    TempDir data("destroyed");
    const auto suppressions = data.Write("lsan.supp", "leak:libdbus-1.so\n");
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const std::string lsanOptions = "LSAN_OPTIONS=" + std::string(lsan && *lsan ? std::string(lsan) + ":" : "") +
                                    "suppressions=" + suppressions.string();
    // The display and its key come first on the output, then the game's answers.
    ChildProcess game({"env", lsanOptions, "xvfb-run", "-a", "sh", "-c",
                       "echo \"$DISPLAY $XAUTHORITY\"; exec \"$0\" \"$@\"", FF_BINARY, "--script", "-",
                       "--data-dir", data.path().string(), "--assets", FF_TEST_ASSETS});
    // The line holds the display and the path of its authority file with a space between, such as
    // ":99 /some/path". It is split at the first space.
    const auto where = game.ReadLine();
    ASSERT_TRUE(where);
    const auto space = where->find(' ');
    ASSERT_NE(space, std::string::npos) << *where;
    game.Write("frames 5\nstate\n");
    // Two commands were sent, so two answers are read. Leaving one unread would make the later
    // check for silence fail on an old answer.
    ASSERT_TRUE(game.ReadLine());
    ASSERT_TRUE(game.ReadLine()) << "the window is up and answering";
    {
        // Xlib reads XAUTHORITY when it opens the display, so it must be set before the client is
        // built. Leaving the block closes the client first and then restores the variable.
        ScopedEnv key("XAUTHORITY", where->substr(space + 1));
        XClient other(where->substr(0, space));
        ASSERT_TRUE(other.ok()) << "cannot reach the display " << *where;
        ASSERT_TRUE(other.DestroyWindowNamed("fourfold"));
    }
    // Standard input stays open: the game ends because its window went.
    EXPECT_FALSE(game.ReadLine()) << "the game answers on without its window";
    std::string out, err;
    EXPECT_EQ(game.Finish(&out, &err), 0) << err;
    // Xlib's default handler prints "X Error" and ends the program when a request names a window
    // that no longer exists, so this text would show that the game went on using its window.
    EXPECT_EQ(err.find("X Error"), std::string::npos) << err;
    // The preferences file shows that the normal closing steps ran and the process did not just
    // stop.
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.db"));
}

// Without a display SDL falls back to a video driver that shows nothing, and
// the game would run on unseen; it stops at once and says what to do.
class WindowWithoutDisplay : public ::testing::TestWithParam<std::string> {};

// Both display variables are removed, and one of SDL's drivers without a visible window is named
// outright, so the result does not depend on the machine running the test. Exit code 4 differs
// from the 1 and 3 that scripts end with.
TEST_P(WindowWithoutDisplay, IsRefusedPointingToHeadless) {
    TempDir data("nodisplay");
    ChildProcess game({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=" + GetParam(), FF_BINARY,
                       "--data-dir", data.path().string(), "--assets", FF_TEST_ASSETS});
    ASSERT_TRUE(game.started());
    std::string out, err;
    EXPECT_EQ(game.Finish(&out, &err), 4);
    EXPECT_EQ(out, "");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    // The message must name the driver in quotes, so the reader can see which one SDL ended up
    // with.
    EXPECT_NE(err.find("\"" + GetParam() + "\""), std::string::npos) << err;
    // The missing file shows that the refusal came before the game stored anything.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.db")) << "the game started";
}

// The driver's name doubles as the test's name, so a value added here may contain only characters
// that GoogleTest allows in names; a hyphen, for one, is not accepted.
INSTANTIATE_TEST_SUITE_P(Drivers, WindowWithoutDisplay, ::testing::Values("offscreen", "dummy"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace ff
