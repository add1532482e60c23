// The files beside the preferences damaged on disk: the reminder schedule,
// the remote values and the event log. None of them holds progress, so the
// game always starts, with the player's progress, and names what it found.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "DamagedFiles.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

struct DataCase {
    std::string file;
    Damage damage;
    std::string err; // what the one line on stderr says; empty: nothing is printed

    friend void PrintTo(const DataCase& c, std::ostream* os) { *os << c.file << " " << DamageName(c.damage); }
};

std::string CaseTitle(const DataCase& c) {
    return CaseName(c.file.substr(0, c.file.find('.'))) + "_" + DamageName(c.damage);
}

// The last line of a file that may be far too large to read whole.
std::string LastLine(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    const std::streamoff from = std::max<std::streamoff>(0, size - 4096);
    in.seekg(from);
    std::string tail(std::size_t(size - from), '\0');
    in.read(tail.data(), std::streamsize(tail.size()));
    if (!tail.empty() && tail.back() == '\n') tail.pop_back();
    return tail.substr(tail.rfind('\n') + 1);
}

class DamagedDataFile : public testing::TestWithParam<DataCase> {};

TEST_P(DamagedDataFile, TheGameStartsWithTheProgressAndNamesTheFile) {
    const DataCase& c = GetParam();
    if (c.damage == Damage::Unreadable && geteuid() == 0) GTEST_SKIP() << "root reads any file";
    TempDir dir("damaged-data");
    WriteProgress(dir.path() / "prefs.db");
    // The files as an earlier run and the remote service left them.
    ASSERT_EQ(RunGame(dir.path(), FF_TEST_ASSETS, "wait 1\ntap btnPlay\nwait 1\nquit\n").exitCode, 0);
    dir.Write("remote-config.json", R"({"AskReviewAtLevel": 12, "LatestAppVersion": "0.9.0"})");
    const fs::path file = dir.path() / c.file;
    ASSERT_TRUE(fs::exists(file)) << "made by the earlier run";
    PlantDamage(file, c.damage);

    // A level start logs an event; the schedule is written after the first frames.
    const GameRun run = RunGame(dir.path(), FF_TEST_ASSETS, "wait 1\ntap btnPlay\nwait 1\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.state["progress"], (nlohmann::json{{"episode", 3}, {"level", 5}}));
    EXPECT_EQ(run.state["coins"], 777);
    EXPECT_EQ(run.state["screenStack"], nlohmann::json::array({"GameScreen"}));
    if (c.err.empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(run.ErrLines(), 1) << run.err;
        EXPECT_EQ(run.err.rfind("fourfold: " + file.string(), 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }

    if (c.file == "notifications.json") {
        // A fresh schedule took its place.
        std::ifstream in(file);
        const auto schedule = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(schedule.is_object());
        EXPECT_EQ(schedule["scheduled"].size(), 15u);
    }
    if (c.file == "analytics.jsonl" && c.damage != Damage::Directory && c.damage != Damage::Unreadable) {
        // The level's event is a line of its own, whatever came before it.
        const auto event = nlohmann::json::parse(LastLine(file), nullptr, false);
        ASSERT_TRUE(event.is_object()) << LastLine(file);
        EXPECT_EQ(event["event"], "Level_45_s");
    }
}

std::vector<DataCase> DataCases() {
    const std::string notDamaged;
    const std::string schedule = "is damaged (", fresh = "; it is replaced with a fresh schedule";
    const std::string defaults = "; every remote value takes its default", notKept = "; events are not kept";
    return {
        {"notifications.json", Damage::Missing, notDamaged},
        {"notifications.json", Damage::Empty, schedule},
        {"notifications.json", Damage::Truncated, fresh},
        {"notifications.json", Damage::Garbage, fresh},
        {"notifications.json", Damage::WrongType, "cannot use at() with array)" + fresh},
        {"notifications.json", Damage::Huge, "(it is 209715200 bytes, far more than a schedule takes)" + fresh},
        {"notifications.json", Damage::LongLine, "far more than a schedule takes)" + fresh},
        {"notifications.json", Damage::Unreadable, "(it cannot be read)" + fresh},
        {"notifications.json", Damage::Directory, "is a directory, not a schedule; it is kept as notifications.json.damaged-"},
        {"remote-config.json", Damage::Missing, notDamaged},
        {"remote-config.json", Damage::Empty, "is not valid JSON" + defaults},
        {"remote-config.json", Damage::Truncated, "is not valid JSON" + defaults},
        {"remote-config.json", Damage::Garbage, "is not valid JSON" + defaults},
        {"remote-config.json", Damage::WrongType, "is not a JSON object of values" + defaults},
        {"remote-config.json", Damage::Huge, "is 209715200 bytes, far more than remote values take" + defaults},
        {"remote-config.json", Damage::LongLine, "far more than remote values take" + defaults},
        {"remote-config.json", Damage::Unreadable, "cannot be read; the remote values stay as they were"},
        {"remote-config.json", Damage::Directory, "is a directory, not a file; the remote values stay as they were"},
        {"analytics.jsonl", Damage::Missing, notDamaged},
        {"analytics.jsonl", Damage::Empty, notDamaged},
        {"analytics.jsonl", Damage::Truncated, notDamaged},
        {"analytics.jsonl", Damage::Garbage, notDamaged},
        {"analytics.jsonl", Damage::WrongType, notDamaged},
        {"analytics.jsonl", Damage::Huge, notDamaged},
        {"analytics.jsonl", Damage::LongLine, notDamaged},
        {"analytics.jsonl", Damage::Unreadable, "cannot be written (Permission denied)" + notKept},
        {"analytics.jsonl", Damage::Directory, "cannot be written (Is a directory)" + notKept},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedDataFile, testing::ValuesIn(DataCases()),
                         [](const auto& info) { return CaseTitle(info.param); });

} // namespace
} // namespace ff
