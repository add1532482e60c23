/*
 * Checks the platform layer beneath the game in three steps: the static sums for the game area and
 * the frame count, then which addresses a Device opens and what becomes of one that no opener
 * takes, then a whole host run by HeadlessBackend. The address tests build a Device of their own,
 * while the host tests reach the running one through Device::Current(), PlayerPrefs() and Random,
 * so they hold a backend alive while they use these. Tests that start an opener script replace
 * PATH for their own scope and poll for a file the script leaves, because it runs as a separate
 * process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include <unistd.h>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Device.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/services/PrefsStore.h"
#include "platform/base/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/host/WindowBackend.h"

namespace ff {
namespace {

// The expected area is x, y, width and height in window pixels.
struct AreaCase {
    const char* name;
    int width, height;
    Rect area;
};
// gtest finds PrintTo by argument-dependent lookup, so it has to stay in its type's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }


class GameAreaTable : public ::testing::TestWithParam<AreaCase> {};

// The 9:16 game area is centred with bars on the long sides and never
// leaves the window.
TEST_P(GameAreaTable, KeepsPortraitCentred) {
    const auto& c = GetParam();
    EXPECT_EQ(WindowBackend::GameArea(c.width, c.height), c.area);
}

// At 1080x960 the height decides: 960 * 9 / 16 = 540 wide, and half of the 540 left over puts x at
// 270. At 1000x1000 the width 562.5 becomes 563 and the margin 218.5 becomes 218. At 541 wide the
// one spare pixel stays on the right, so x is 0. A size without any pixels gives an empty area at
// the origin, not a negative one.
INSTANTIATE_TEST_SUITE_P(
    Table, GameAreaTable,
    ::testing::Values(AreaCase{"Exact540x960", 540, 960, {0, 0, 540, 960}},
                      AreaCase{"Exact1080x1920", 1080, 1920, {0, 0, 1080, 1920}},
                      AreaCase{"Wide1080x960", 1080, 960, {270, 0, 540, 960}},      // bars left and right
                      AreaCase{"Tall540x1200", 540, 1200, {0, 120, 540, 960}},      // bars above and below
                      AreaCase{"Square1000x1000", 1000, 1000, {218, 0, 563, 1000}}, // rounded to whole pixels
                      AreaCase{"OnePixelWide541x960", 541, 960, {0, 0, 540, 960}},
                      AreaCase{"ZeroWidth", 0, 960, {0, 0, 0, 0}},
                      AreaCase{"NegativeHeight", 540, -1, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FramesCase {
    const char* name;
    double seconds;
    int frames;
};
void PrintTo(const FramesCase& c, std::ostream* os) { *os << c.seconds << " s"; }


class FramesForTable : public ::testing::TestWithParam<FramesCase> {};

TEST_P(FramesForTable, RoundsUpToWholeFrames) {
    EXPECT_EQ(HeadlessBackend::FramesFor(GetParam().seconds), GetParam().frames) << GetParam().seconds;
}

// At 60 frames a second, 0.51 s is 30.6 frames and becomes 31, so a wait is not cut short, while
// exactly one frame's length must not spill over into a second. Negative and NaN times count as no
// wait, and a time whose frame count does not fit an int is held at the largest one.
INSTANTIATE_TEST_SUITE_P(
    Table, FramesForTable,
    ::testing::Values(FramesCase{"ZeroSeconds", 0, 0}, FramesCase{"NegativeSeconds", -1, 0},
                      FramesCase{"NotANumber", std::nan(""), 0}, FramesCase{"OneFrame", 1.0 / 60, 1},
                      FramesCase{"OneMillisecond", 0.001, 1}, FramesCase{"HalfASecond", 0.5, 30},
                      FramesCase{"JustOverHalfASecond", 0.51, 31}, FramesCase{"OneSecond", 1, 60},
                      FramesCase{"NinetySeconds", 90, 5400},
                      FramesCase{"HugeStopsAtIntMax", 1e300, std::numeric_limits<int>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

struct UrlCase {
    const char* name;
    const char* url;
    bool accepted;
};
// The quotes make an empty address or a leading blank visible in a failure.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << "\"" << c.url << "\""; }


class OpenUrlTable : public ::testing::TestWithParam<UrlCase> {};

// Only web and store addresses go out, and nothing that could pass for a
// second argument or a control sequence.
TEST_P(OpenUrlTable, AcceptsOnlyWebAndStoreAddresses) {
    Device device;
    // An accepted address goes first, so that a refused one can be seen to leave the last opened
    // address as it was.
    device.OpenURL("https://fourfold.example/first");
    EXPECT_EQ(device.OpenURL(GetParam().url), GetParam().accepted);
    EXPECT_EQ(device.lastOpenedUrl(), GetParam().accepted ? GetParam().url : "https://fourfold.example/first");
}

// The refusals cover a scheme with nothing after it, a web address that does not stand at the very
// start, and blanks or control characters anywhere. Upper-case schemes pass, so the scheme is
// compared without regard to case. When adding a row, mind that a \x escape swallows every hex
// digit behind it: in \x1b[2J it is the bracket that ends it.
INSTANTIATE_TEST_SUITE_P(Table, OpenUrlTable,
                         ::testing::Values(UrlCase{"Https", "https://fourfold.example/privacy", true},
                                           UrlCase{"Http", "http://fourfold.example", true},
                                           UrlCase{"HttpsUpperCase", "HTTPS://FOURFOLD.EXAMPLE", true},
                                           UrlCase{"Store", "market://details?id=com.fourfold.game", true},
                                           UrlCase{"Empty", "", false},
                                           UrlCase{"SchemeOnly", "https://", false},
                                           UrlCase{"Ftp", "ftp://fourfold.example", false},
                                           UrlCase{"File", "file:///etc/passwd", false},
                                           UrlCase{"JavaScript", "javascript:alert(1)", false},
                                           UrlCase{"OneSlash", "http:/fourfold.example", false},
                                           UrlCase{"LeadingSpace", " https://fourfold.example", false},
                                           UrlCase{"InnerSpace", "https://fourfold.example/a b", false},
                                           UrlCase{"Newline", "https://fourfold.example\n--help", false},
                                           UrlCase{"DeleteCharacter", "https://fourfold.example/\x7f", false},
                                           UrlCase{"LeadingDashes", "--https://fourfold.example", false},
                                           UrlCase{"Tab", "https://fourfold.example/\tx", false},
                                           UrlCase{"CarriageReturn", "https://fourfold.example/\r", false},
                                           UrlCase{"EscapeSequence", "https://fourfold.example/\x1b[2J", false},
                                           UrlCase{"StoreWithoutSlashes", "market:details?id=com.fourfold.game", false},
                                           UrlCase{"StoreSchemeOnly", "market://", false},
                                           UrlCase{"StoreUpperCase", "MARKET://details?id=com.fourfold.game", true},
                                           UrlCase{"SchemeLookalike", "httpsx://fourfold.example", false},
                                           UrlCase{"SchemeInPath", "file:///tmp/x?https://fourfold.example", false},
                                           UrlCase{"DataAddress", "data:text/html,https://fourfold.example", false},
                                           // No shell sees an address: its characters mean nothing there.
                                           UrlCase{"ShellCharacters", "https://fourfold.example/?a=$(id)&b=`id`;c|d", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file address is opened only for one of the game's own pages, written
// exactly as OwnPageUrl writes it: no other file of the machine, nothing
// beside the pages, and no spelling of a page that could lead elsewhere.
TEST(OpenUrlOwnPage, OpensOnlyTheGamesOwnPagesAmongFiles) {
    // The blank in the directory's name is there for the encoding check below, which replaces the
    // first blank and would throw if there were none. Of the four files just the first is a page:
    // the others have the wrong extension, lie above the pages or lie in a directory below them.
    TempDir dir("own pages");
    dir.Write("content/Privacy/privacy-en.html", "<html></html>");
    dir.Write("content/Privacy/notes.txt", "not a page");
    dir.Write("content/secret.html", "<html></html>");
    dir.Write("content/Privacy/sub/inner.html", "<html></html>");
    const auto pages = dir.path() / "content" / "Privacy";
    Device device;
    EXPECT_EQ(device.OwnPageUrl("privacy-en.html"), "") << "no pages before the host names their directory";
    // The file exists, yet it is refused until the pages' directory has been set.
    EXPECT_FALSE(device.OpenURL(Device::FileUrl(pages / "privacy-en.html")));
    device.SetOwnPagesDirectory(pages);
    const std::string own = device.OwnPageUrl("privacy-en.html");
    // The directory's name has a blank: addresses carry it percent-encoded.
    EXPECT_EQ(own, "file://" + std::string(dir.path().string()).replace(dir.path().string().find(' '), 1, "%20") +
                       "/content/Privacy/privacy-en.html");
    // Keeps the trailing slash, so that a file name can be appended directly.
    const std::string base = own.substr(0, own.rfind('/') + 1);
    // Several of these would lead to the real page or to an existing file: ..%2F decodes to ../,
    // substr(4) puts FILE in place of the scheme, and substr(7) leaves file: with a single slash.
    // They are refused for their spelling, not because nothing is there.
    for (const std::string& refused :
         {std::string("file:///etc/passwd"), base + "notes.txt", base + "../secret.html", base + "..%2Fsecret.html",
          base + "sub/inner.html", base + "missing.html", own + "?x=1", own + "#top", "FILE" + own.substr(4),
          "file:" + own.substr(7), own + "\n--help"}) {
        EXPECT_FALSE(device.OpenURL(refused)) << refused;
        EXPECT_EQ(device.lastOpenedUrl(), "") << refused;
    }
    // The same limits hold when an address is made from a name: anything but an existing page
    // directly in the directory gives an empty string. The name .html has the extension but
    // nothing before it.
    for (const char* name : {"notes.txt", "../secret.html", "sub/inner.html", ".html", "", "missing.html"})
        EXPECT_EQ(device.OwnPageUrl(name), "") << name;
    EXPECT_TRUE(device.OpenURL(own));
    EXPECT_EQ(device.lastOpenedUrl(), own);
}

// Handed to the desktop, an address is one argument of the opener, as it
// was accepted: no shell runs in between to read `$(…)`, `;` or quotes.
TEST(OpenUrlSpawn, TheOpenerGetsTheAddressAsItsOneArgument) {
    // No blank in this name: the path becomes part of the address below, and an address with a
    // blank is refused.
    TempDir dir("opener");
    const auto record = dir.path() / "args";
    const auto pwned = dir.path() / "pwned";
    // The script writes one line per argument into a .part file and then renames it, so the record
    // appears complete and the polling below cannot read half of it.
    const auto opener = dir.Write("bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                                      record.string() + ".part\"\nmv \"" + record.string() +
                                                      ".part\" \"" + record.string() + "\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms(0700));
    // The script's directory comes first and so hides the desktop's own xdg-open; the system
    // directories stay for the mv it calls.
    ScopedEnv env("PATH", (dir.path() / "bin").string() + ":/usr/bin:/bin");
    // ${IFS} stands in for the blank that OpenURL would refuse. If a shell read this address, one
    // of the touch commands would create the marker file.
    const std::string url = "https://fourfold.example/?a=$(touch${IFS}" + pwned.string() + ")&b=`touch${IFS}" +
                            pwned.string() + "`;touch${IFS}" + pwned.string() + "'\"";
    Device device;
    device.SetUrlOpening(UrlOpening::Spawn);
    ASSERT_TRUE(device.OpenURL(url));
    // The opener is started, not waited for: wait here for what it wrote.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) usleep(10000);
    // One line means one argument; an address split in two would have left two lines.
    EXPECT_EQ(TempDir::Read(record), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(pwned));
}

// An address no browser could be opened for is kept for the game to tell:
// whether the opener is missing or gives up after it started.
struct OpenerCase {
    // Becomes part of the test's name, so it may hold just letters, digits and underscores.
    const char* name;
    const char* opener; // the opener's script; nullptr: none on the path
    bool told;
};

class OpenerOutcome : public ::testing::TestWithParam<OpenerCase> {};

TEST_P(OpenerOutcome, AnAddressNoBrowserOpenedIsKeptToTellOnce) {
    TempDir dir("opener");
    // Made even when no opener goes into it, so that PATH names a real but empty directory.
    std::filesystem::create_directories(dir.path() / "bin");
    const auto ran = dir.path() / "ran";
    if (GetParam().opener) {
        // touch is called by its full path because PATH will hold nothing but this directory.
        const auto opener =
            dir.Write("bin/xdg-open", "#!/bin/sh\necho 'opener chatter' >&2\n/usr/bin/touch \"" + ran.string() + "\"\n" +
                                          GetParam().opener + "\n");
        std::filesystem::permissions(opener, std::filesystem::perms(0700));
    }
    // No system directories here, or the desktop's own opener could be found in the case that has
    // none.
    ScopedEnv env("PATH", (dir.path() / "bin").string());
    Device device;
    device.SetUrlOpening(UrlOpening::Spawn);
    // True means that the address was accepted, not that a browser opened: it is expected even
    // without an opener.
    ASSERT_TRUE(device.OpenURL("https://fourfold.example/privacy"));
    // The wait that follows lasts at most 500 * 10 ms = 5 s, and is skipped where no address is
    // expected back.
    std::optional<std::string> told = device.TakeUnopenedUrl();
    // An opener that gives up does so after OpenURL returned: wait for it.
    for (int i = 0; i < 500 && !told && GetParam().told; ++i) {
        usleep(10000);
        told = device.TakeUnopenedUrl();
    }
    EXPECT_EQ(told.has_value(), GetParam().told);
    if (told) {
        EXPECT_EQ(*told, "https://fourfold.example/privacy");
    }
    EXPECT_FALSE(device.TakeUnopenedUrl()) << "told once";
    // The marker proves that the script really ran, so the outcome above came from its exit code
    // and not from a failed start.
    if (GetParam().opener) {
        for (int i = 0; i < 500 && !std::filesystem::exists(ran); ++i) usleep(10000);
        EXPECT_TRUE(std::filesystem::exists(ran));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OpenerOutcome,
                         ::testing::Values(OpenerCase{"NoOpener", nullptr, true},
                                           OpenerCase{"OpenerGivesUp", "exit 3", true},
                                           OpenerCase{"OpenerOpens", "exit 0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records what the game hears of the app going to the background.
class PauseLog : public Behaviour {
    FF_COMPONENT(PauseLog)
public:
    // Static, so a test can read it without holding the component, but it also outlasts each test:
    // clear it before use.
    static inline std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class HeadlessHost : public ::testing::Test {
protected:
    // Replaces any data directory in the options with the fixture's. Backends started one after
    // another in a test therefore share their files, while the next test gets a new fixture and an
    // empty directory.
    std::unique_ptr<HeadlessBackend> Start(HostOptions options) {
        options.dataDir = _data.path();
        auto backend = std::make_unique<HeadlessBackend>(options);
        backend->host().scene().CreateObject("listener")->AddComponent<PauseLog>();
        return backend;
    }
    TempDir _data{"host"};
};

TEST_F(HeadlessHost, MoveTaskToBackRaisesThePauseNotification) {
    PauseLog::pauses.clear();
    auto backend = Start({});
    Device::Current().MoveTaskToBack();
    // No frame has run since the call, so the notification has to arrive within MoveTaskToBack
    // itself, and just once.
    EXPECT_EQ(PauseLog::pauses, std::vector<bool>{true});
    EXPECT_EQ(Device::Current().movedToBackCount(), 1);
}

TEST_F(HeadlessHost, OptionsReachTheDevice) {
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are unset to let fr_FR decide the
    // language of the second host below.
    ScopedEnv env({{"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", "fr_FR.UTF-8"}});
    HostOptions offline;
    offline.offline = true;
    offline.fromNotification = true;
    offline.languageName = "Swedish";
    {
        auto backend = Start(offline);
        Device& device = Device::Current();
        EXPECT_EQ(&device, &backend->host().device());
        EXPECT_EQ(device.internetReachability(), InternetReachability::NotReachable);
        EXPECT_TRUE(device.launchedFromNotification());
        EXPECT_EQ(device.LanguageName(), "Swedish");
        // Headless never starts a program: the address is only remembered.
        EXPECT_TRUE(device.OpenURL("https://fourfold.example"));
    }
    // A later host without the options does not inherit them.
    auto backend = Start({});
    // Asked for again, because the first device went away with its host at the end of the block.
    Device& device = Device::Current();
    EXPECT_EQ(device.internetReachability(), InternetReachability::Reachable);
    EXPECT_FALSE(device.launchedFromNotification());
    EXPECT_EQ(device.LanguageName(), "French");
    EXPECT_EQ(device.lastOpenedUrl(), "");
}

TEST_F(HeadlessHost, PrefsLiveInTheDataDirectory) {
    {
        auto backend = Start({});
        PlayerPrefs()->SetInt("coins", 40);
    }
    // The block has ended the first backend without an explicit save, so what was set must reach
    // the file by then.
    EXPECT_TRUE(std::filesystem::exists(_data.path() / "prefs.db"));
    auto backend = Start({});
    EXPECT_EQ(DataDirectory::Path(), _data.path());
    EXPECT_EQ(PlayerPrefs()->GetInt("coins"), 40);
}

TEST_F(HeadlessHost, SameSeedSameNumbers) {
    HostOptions seeded;
    seeded.seed = 99;
    std::vector<int> first, second;
    {
        auto backend = Start(seeded);
        for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 1000));
    }
    // The seed must restart the sequence; a generator that merely ran on would give the sixth to
    // tenth numbers here.
    auto backend = Start(seeded);
    for (int i = 0; i < 5; ++i) second.push_back(Random::Range(0, 1000));
    EXPECT_EQ(first, second);
}

TEST_F(HeadlessHost, UnknownSceneIsReported) {
    auto backend = Start({});
    const auto loaded = backend->host().LoadScene("NoSuchScene");
    // An ASSERT, since the error may be read only if there is one.
    ASSERT_TRUE(loaded.IsError());
    EXPECT_NE(loaded.Error().Message().find("NoSuchScene"), std::string::npos);
}

} // namespace
} // namespace ff
