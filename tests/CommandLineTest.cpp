/*
 * Exercises the command line parser in two ways: directly, with argument lists, and through the
 * built program in a child process. A parse gives either options to start with, or no options but
 * a message and an exit code. Two tables hold accepted and refused argument lists, and single
 * tests cover files that must exist on disk, help and version. The child process tests then check
 * that the program turns the parser's result into its exit code and the right output stream,
 * without starting the game.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "ChildProcess.h"
#include "TempDir.h"
#include "core/GameVersion.h"

namespace ff {
namespace {

// Each case brings its own check, so it states only the settings its arguments should affect.
struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    std::function<void(const LaunchOptions&)> check;
};
// GoogleTest finds this overload through the parameter's namespace and prints the name in place of
// the raw bytes of the struct.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }


class CommandLineGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CommandLineGood, StartsWithTheAskedSettings) {
    const auto parsed = CommandLine::Parse(GetParam().args);
    // Must be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.options.has_value()) << parsed.message;
    GetParam().check(*parsed.options);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineGood,
    ::testing::Values(
        GoodCase{"Nothing",
                 {},
                 [](const LaunchOptions& o) {
                     EXPECT_FALSE(o.headless);
                     EXPECT_EQ(o.host.mode, HostMode::Window);
                     // Script, seed and clock are tested for presence, not for a value. That keeps
                     // a missing seed distinct from the seed 0, which is a valid choice in a later
                     // case.
                     EXPECT_FALSE(o.script);
                     EXPECT_FALSE(o.host.seed);
                     EXPECT_FALSE(o.host.clock);
                     EXPECT_TRUE(o.host.dataDir.empty());
                     EXPECT_FALSE(o.host.offline || o.host.fromNotification || o.dumpTree || o.host.scripted);
                 }},
        GoodCase{"Flags",
                 {"--headless", "--offline", "--from-notification", "--dump-tree"},
                 [](const LaunchOptions& o) {
                     EXPECT_TRUE(o.headless);
                     // One flag has two effects: the launch option itself and the mode handed to
                     // the host.
                     EXPECT_EQ(o.host.mode, HostMode::Headless);
                     EXPECT_TRUE(o.host.offline);
                     EXPECT_TRUE(o.host.fromNotification);
                     EXPECT_TRUE(o.dumpTree);
                 }},
        GoodCase{"ImportAllowingLower",
                 {"--data-dir", "/tmp/d", "--import", "carried.json", "--allow-lower"},
                 [](const LaunchOptions& o) {
                     // The carried file does not exist, and parsing still succeeds, so a missing
                     // import file is not the parser's concern. A missing script file is refused
                     // in the table below.
                     EXPECT_EQ(o.importFile, "carried.json");
                     EXPECT_FALSE(o.exportFile);
                     EXPECT_TRUE(o.allowLower);
                     EXPECT_EQ(o.host.dataDir, "/tmp/d");
                 }},
        GoodCase{"SeedAtBothEnds",
                 {"--seed", "18446744073709551615"},
                 [](const LaunchOptions& o) { EXPECT_EQ(o.host.seed, 18446744073709551615ull); }},
        GoodCase{"SeedZero", {"--seed", "0"}, [](const LaunchOptions& o) { EXPECT_EQ(o.host.seed, 0u); }},
        GoodCase{"VideosByDefault", {}, [](const LaunchOptions& o) {
                     // With no --ads option the supply is the same as with "--ads local".
                     EXPECT_EQ(o.host.rewardedVideos, RewardedVideoSupply::Local);
                 }},
        GoodCase{"AdsLocal", {"--ads", "local"}, [](const LaunchOptions& o) {
                     EXPECT_EQ(o.host.rewardedVideos, RewardedVideoSupply::Local);
                 }},
        GoodCase{"AdsNone", {"--ads=none"}, [](const LaunchOptions& o) {
                     EXPECT_EQ(o.host.rewardedVideos, RewardedVideoSupply::None);
                 }},
        GoodCase{"TextSizeStoredByDefault", {}, [](const LaunchOptions& o) { EXPECT_FALSE(o.host.textSize); }},
        GoodCase{"TextSizeLargest", {"--text-size", "largest"}, [](const LaunchOptions& o) {
                     EXPECT_EQ(o.host.textSize, TextSize::Largest);
                 }},
        GoodCase{"TextSizeNormal", {"--text-size=normal"}, [](const LaunchOptions& o) {
                     EXPECT_EQ(o.host.textSize, TextSize::Normal);
                 }},
        GoodCase{"Clock",
                 {"--clock", "2024-02-29T23:59:58"},
                 [](const LaunchOptions& o) {
                     // The clock is dereferenced right after, so an absent one has to end this
                     // check. ASSERT macros return from the enclosing function, which works here
                     // because the lambda returns void.
                     ASSERT_TRUE(o.host.clock);
                     // The date is a leap day, which exists in 2024, and the time is two seconds
                     // before midnight. A parser that limits February to 28 days fails here.
                     EXPECT_EQ(o.host.clock->year, 2024);
                     EXPECT_EQ(o.host.clock->month, 2);
                     EXPECT_EQ(o.host.clock->day, 29);
                     EXPECT_EQ(o.host.clock->hour, 23);
                     EXPECT_EQ(o.host.clock->second, 58);
                 }},
        GoodCase{"ScriptFromStandardInput",
                 {"--headless", "--script", "-"},
                 [](const LaunchOptions& o) {
                     // The dash is kept as it is and not looked up as a file. Any script, this one
                     // included, also sets the host's scripted flag, which the case without
                     // arguments expects to be off.
                     EXPECT_EQ(o.script, "-");
                     EXPECT_TRUE(o.host.scripted);
                 }},
        GoodCase{"Directories",
                 {"--data-dir", "/tmp/fourfold-not-made-yet", "--assets", "/tmp", "--language-name", "Swedish"},
                 [](const LaunchOptions& o) {
                     // The data directory may be missing at this point, while the assets directory
                     // must exist. That is why the assets path is /tmp here and a nonexistent one
                     // is refused below.
                     EXPECT_EQ(o.host.dataDir, "/tmp/fourfold-not-made-yet");
                     EXPECT_EQ(o.host.assetsDir, "/tmp");
                     EXPECT_EQ(o.host.languageName, "Swedish");
                     EXPECT_TRUE(o.host.remoteConfigFile.empty()) << "the data directory's own file";
                 }},
        GoodCase{"EqualsForm", {"--seed=7"}, [](const LaunchOptions& o) { EXPECT_EQ(o.host.seed, 7u); }},
        GoodCase{"TallHeadlessArea",
                 {"--headless", "--size", "1080x2400"},
                 [](const LaunchOptions& o) {
                     // Width comes first: "1080x2400" gives 1080 across and 2400 down.
                     EXPECT_EQ(o.host.headlessWidth, 1080);
                     EXPECT_EQ(o.host.headlessHeight, 2400);
                 }},
        GoodCase{"DefaultHeadlessArea",
                 {"--headless"},
                 [](const LaunchOptions& o) {
                     EXPECT_EQ(o.host.headlessWidth, 1080);
                     EXPECT_EQ(o.host.headlessHeight, 1920);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, RemoteValuesFileThatExists) {
    // Declared before the parse and kept until the end, since the directory must still hold the
    // file when the parser looks for it.
    TempDir dir("cli");
    const auto file = dir.Write("values.json", "{}");
    const auto parsed = CommandLine::Parse({"--remote-config", file.string()});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.message;
    EXPECT_EQ(parsed.options->host.remoteConfigFile, file);
}

TEST(CommandLine, ScriptFileThatExists) {
    TempDir dir("cli");
    const auto file = dir.Write("run.txt", "frames 1\n");
    const auto parsed = CommandLine::Parse({"--script", file.string()});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.message;
    // The script is compared as text, unlike the remote values file above, because the same option
    // can also hold the dash for standard input.
    EXPECT_EQ(parsed.options->script, file.string());
}

// A pipe is no regular file, but it reads like one.
TEST(CommandLine, ScriptThatIsAPipe) {
    TempDir dir("cli");
    const auto fifo = dir.path() / "script.fifo";
    // Nothing ever writes to this pipe, so a parser that opened it with a blocking read would hang
    // here. Checking that the path exists and is no directory is enough.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto parsed = CommandLine::Parse({"--script", fifo.string()});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.message;
    EXPECT_EQ(parsed.options->script, fifo.string());
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    // For a wrong value this is usually the value itself, and for a missing one the option. Some
    // entries include the quotation marks, so the message must quote the value too.
    const char* mentions; // the message names what was wrong
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }


class CommandLineBad : public ::testing::TestWithParam<BadCase> {};

// Each refusal has the same shape: no options, exit code 2, the offending word and the usage line.
TEST_P(CommandLineBad, PrintsUsageAndExitsTwo) {
    const auto parsed = CommandLine::Parse(GetParam().args);
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exitCode, 2);
    // The whole message is printed on failure, which shows what the parser complained about
    // instead.
    EXPECT_NE(parsed.message.find(GetParam().mentions), std::string::npos) << parsed.message;
    EXPECT_NE(parsed.message.find("usage: fourfold [--headless]"), std::string::npos) << parsed.message;
}

// Several entries sit right beside an accepted one. 18446744073709551616 is one more than 64
// unsigned bits hold, "12x" starts with a number but does not end with it, and "None" differs from
// "none" only in its capital. The window case has a valid size that lacks --headless, and /tmp
// exists but is a directory, so existence alone is not enough for a script or values file.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineBad,
    ::testing::Values(BadCase{"UnknownOption", {"--fast"}, "--fast"},
                      BadCase{"StrayArgument", {"level3"}, "level3"},
                      BadCase{"SeedWord", {"--seed", "abc"}, "abc"},
                      BadCase{"SeedNegative", {"--seed=-1"}, "-1"},
                      BadCase{"SeedTrailing", {"--seed", "12x"}, "12x"},
                      BadCase{"SeedTooBig", {"--seed", "18446744073709551616"}, "18446744073709551616"},
                      BadCase{"SeedEmpty", {"--seed="}, "--seed"},
                      BadCase{"SeedMissing", {"--seed"}, "--seed"},
                      BadCase{"ClockMonth13", {"--clock", "2024-13-01T00:00:00"}, "2024-13-01T00:00:00"},
                      BadCase{"ClockNoTime", {"--clock", "2024-01-01"}, "2024-01-01"},
                      BadCase{"ClockWord", {"--clock", "yesterday"}, "yesterday"},
                      BadCase{"ScriptMissingFile", {"--script", "/nonexistent/run.txt"}, "/nonexistent/run.txt"},
                      BadCase{"ScriptIsADirectory", {"--script", "/tmp"}, "/tmp"},
                      BadCase{"RemoteValuesMissingFile", {"--remote-config", "/nonexistent/values.json"},
                              "/nonexistent/values.json"},
                      BadCase{"RemoteValuesIsADirectory", {"--remote-config", "/tmp"}, "/tmp"},
                      BadCase{"AssetsMissing", {"--assets", "/nonexistent/assets"}, "/nonexistent/assets"},
                      BadCase{"EmptyDataDir", {"--data-dir="}, "--data-dir"},
                      BadCase{"FlagWithValue", {"--headless=maybe"}, "maybe"},
                      BadCase{"AdsUnknown", {"--ads", "always"}, "\"always\""},
                      BadCase{"AdsCapitalised", {"--ads", "None"}, "\"None\""},
                      BadCase{"AdsMissing", {"--ads"}, "--ads"},
                      BadCase{"TextSizeUnknown", {"--text-size", "huge"}, "\"huge\""},
                      BadCase{"TextSizeCapitalised", {"--text-size", "Large"}, "\"Large\""},
                      BadCase{"TextSizeMissing", {"--text-size"}, "--text-size"},
                      BadCase{"SizeInAWindow", {"--size", "1080x2400"}, "needs --headless"},
                      BadCase{"SizeOneNumber", {"--headless", "--size", "1080"}, "\"1080\""},
                      BadCase{"SizeTooSmall", {"--headless", "--size", "10x20"}, "10x20"},
                      BadCase{"SizeNegative", {"--headless", "--size=1080x-5"}, "1080x-5"},
                      BadCase{"ExportAndImport", {"--export", "a.json", "--import", "b.json"}, "together"},
                      BadCase{"ExportWithoutFile", {"--export"}, "--export"},
                      BadCase{"ImportEmptyFile", {"--import="}, "--import"},
                      BadCase{"AllowLowerAlone", {"--allow-lower"}, "goes with --import"},
                      BadCase{"AllowLowerWithExport", {"--export", "a.json", "--allow-lower"}, "goes with --import"},
                      BadCase{"ImportWithScript", {"--import", "a.json", "--script", "-"}, "--script"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, HelpGoesToStandardOutputWithSuccess) {
    const auto parsed = CommandLine::Parse({"--help"});
    EXPECT_FALSE(parsed.options.has_value());
    // Help has no options either, just like misuse. Only the exit code tells the two apart, so a
    // caller must look at it to choose the output stream.
    EXPECT_EQ(parsed.exitCode, 0);
    // The message begins with the usage text, and the option list follows. The search below wants
    // each option at the start of an indented line with a space after it, so a mention in the
    // middle of a sentence does not count.
    EXPECT_EQ(parsed.message.substr(0, CommandLine::kUsage.size()), CommandLine::kUsage);
    // Every option of the usage has its line.
    for (const char* option :
         {"--headless", "--script", "--data-dir", "--assets", "--language-name", "--clock", "--seed",
          "--remote-config", "--from-notification", "--offline", "--text-size", "--dump-tree", "--size", "--version",
          "--help"})
        EXPECT_NE(parsed.message.find(std::string("\n  ") + option + " "), std::string::npos) << option;
}

TEST(CommandLine, VersionIsTheGamesOwn) {
    // The second list shows that --version still answers when another valid option comes before
    // it.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--version"}, {"--headless", "--version"}}) {
        const auto parsed = CommandLine::Parse(args);
        EXPECT_FALSE(parsed.options.has_value());
        EXPECT_EQ(parsed.exitCode, 0);
        // Compared in full, line break included, so nothing may be added before or after the
        // version.
        EXPECT_EQ(parsed.message, std::string("fourfold ") + GameVersion::kText + "\n");
    }
}

// What a user at a terminal sees: help and version on standard output, exit 0, nothing started.
TEST(CommandLine, ProgramAnswersHelpAndVersion) {
    struct Case {
        const char* option;
        std::string expectedStart;
    };
    for (const Case& c : {Case{"--help", "usage: fourfold "}, Case{"-h", "usage: fourfold "},
                          Case{"--version", std::string("fourfold ") + GameVersion::kText + "\n"}}) {
        // Names the option in a failure message, as the loop runs the same checks for all three.
        SCOPED_TRACE(c.option);
        // A new directory for each run, so a prefs.db found in it could only come from that run.
        TempDir data("cli-data");
        ChildProcess child({FF_BINARY, c.option, "--data-dir", data.path().string()});
        ASSERT_TRUE(child.started());
        std::string out, err;
        EXPECT_EQ(child.Finish(&out, &err), 0);
        // Only the beginning is compared. For the version it reaches through the line break, while
        // for help it stops after the program's name.
        EXPECT_EQ(out.substr(0, c.expectedStart.size()), c.expectedStart);
        EXPECT_EQ(err, "");
        // The program was given this directory, so a started game would have been expected to
        // leave its store there.
        EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.db")) << "the game did not start";
    }
}

// The built program wires the parser to its exit code and standard error.
TEST(CommandLine, ProgramRefusesMisuseBeforeStarting) {
    // The option before the bad one is valid, so the refusal is about the seed alone.
    ChildProcess child({FF_BINARY, "--headless", "--seed", "many"});
    ASSERT_TRUE(child.started());
    std::string out, err;
    // The same 2 that the parser reports for misuse, here as the exit status of a real process.
    EXPECT_EQ(child.Finish(&out, &err), 2);
    // Misuse leaves standard output empty, so a caller that captures it never mistakes the error
    // text for a result.
    EXPECT_EQ(out, "");
    // The parser's message must arrive with its quoted value and the usage, not just a failing
    // status.
    EXPECT_NE(err.find("\"many\""), std::string::npos) << err;
    EXPECT_NE(err.find("usage: fourfold"), std::string::npos) << err;
}

} // namespace
} // namespace ff
