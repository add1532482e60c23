/*
 * Runs the ledger that judges a store read back after a kill against a table of cases. Each row
 * commits the same baseline, sends the steps it names and then a launch, and hands Check a copy of
 * the baseline edited to what the next start would read. The row gives the number of findings due
 * and their kind; none are due when the steps, or the start itself, account for the change.
 */
#include "Ledger.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CaseName.h"

namespace {

using nlohmann::json;
using killtest::Ledger;
using killtest::Step;

// A returning player's store as the kill test sees it in a `prefs` answer.
json Committed() {
    // The rows' edits are worked out from these numbers: a solve takes currentLevel_EN from 5 to 6
    // and coinBalance from 140 to 150. Change one here and the rows that build on it must follow.
    return {{"coinBalance", 140},
            {"currentLangCode", "EN"},
            {"currentEpisode_EN", 1},
            {"currentLevel_EN", 5},
            {"riddlesAsked", 3},
            {"totaldaystilltoday", 4},
            {"theme", "dark"},
            {"last3hoursgiftclaimedtime", "-8584543699954775808"},
            {"sessionCount", 6},
            {"isSoundEnabled", 0}};
}

struct LedgerCase {
    // May be null for a row in which the player did nothing; restart has no such check and must be
    // set.
    const char* description;
    std::function<void(Ledger&)> steps;  // sent after the commit, before the kill
    std::function<void(json&)> restart;  // what the next start reads, from the committed values
    std::size_t findings;
    // Compared with each finding, so it plays no part in a row that expects none.
    Ledger::Kind kind = Ledger::Kind::Lost;
    friend void PrintTo(const LedgerCase& c, std::ostream* os) { *os << c.description; }
};

class KillTestLedger : public ::testing::TestWithParam<LedgerCase> {};

// The kill test's check sees what a player would miss, and what they would
// be given twice; what the steps sent explain passes.
TEST_P(KillTestLedger, FindsWhatThePlayerWouldMissAndNothingElse) {
    const auto& c = GetParam();
    Ledger ledger;
    ledger.Commit(Committed());
    // Calling an empty std::function throws, hence the test first.
    if (c.steps) c.steps(ledger);
    ledger.Sent(Step::Launch); // the start that reads the store back
    json after = Committed();
    c.restart(after);
    int checked = 0;
    const auto found = ledger.Check(after, checked);
    // Without this a check that compared nothing would pass every row that expects no finding.
    EXPECT_GT(checked, 0);
    ASSERT_EQ(found.size(), c.findings) << (found.empty() ? "" : found.front().key + ": " + found.front().why);
    for (const auto& f : found) EXPECT_EQ(int(f.kind), int(c.kind)) << f.key << ": " << f.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KillTestLedger,
    ::testing::Values(
        LedgerCase{"nothing changed", nullptr, [](json&) {}, 0},
        LedgerCase{"a level solved with its reward", [](Ledger& l) { l.Sent(Step::Solve); },
                   [](json& v) { v["currentLevel_EN"] = 6; v["coinBalance"] = 150; }, 0},
        LedgerCase{"the reward paid later, still in flight", [](Ledger& l) { l.Sent(Step::Solve); },
                   [](json& v) { v["currentLevel_EN"] = 6; v["coinsInFlight"] = 10; }, 0},
        LedgerCase{"a level without its reward", [](Ledger& l) { l.Sent(Step::Solve); },
                   [](json& v) { v["currentLevel_EN"] = 6; }, 1},
        LedgerCase{"ten times the coins", nullptr, [](json& v) { v["coinBalance"] = 1400; }, 1,
                   Ledger::Kind::DoublePaid},
        LedgerCase{"a riddle's reward paid twice", [](Ledger& l) { l.Sent(Step::Riddle); },
                   [](json& v) { v["coinBalance"] = 160; }, 1, Ledger::Kind::DoublePaid},
        LedgerCase{"a reset riddle count", nullptr, [](json& v) { v["riddlesAsked"] = 0; }, 1,
                   Ledger::Kind::Unexplained},
        LedgerCase{"the daily table's day reset", nullptr, [](json& v) { v["totaldaystilltoday"] = 1; }, 1,
                   Ledger::Kind::Unexplained},
        LedgerCase{"the daily table's next day at a start", nullptr, [](json& v) { v["totaldaystilltoday"] = 5; },
                   0},
        LedgerCase{"the theme changed", nullptr, [](json& v) { v["theme"] = "light"; }, 1,
                   Ledger::Kind::Unexplained},
        LedgerCase{"the gift timer restarted", nullptr,
                   [](json& v) { v["last3hoursgiftclaimedtime"] = "-8584543599954775808"; }, 1,
                   Ledger::Kind::Unexplained},
        LedgerCase{"the gift claimed", [](Ledger& l) { l.Sent(Step::Gift); },
                   [](json& v) {
                       // The same timer change is a finding in the row before; here the Gift step
                       // explains it. The 15 coins may still be in flight, with the balance left
                       // at 140.
                       v["last3hoursgiftclaimedtime"] = "-8584543599954775808";
                       v["coinsInFlight"] = 15;
                   },
                   0},
        LedgerCase{"a key no step makes", nullptr, [](json& v) { v["somethingNew"] = 1; }, 1,
                   Ledger::Kind::Unexplained},
        LedgerCase{"a switch nobody tapped", nullptr, [](json& v) { v["isSoundEnabled"] = 1; }, 1,
                   Ledger::Kind::Unexplained},
        LedgerCase{"a session counted at the start", nullptr, [](json& v) { v["sessionCount"] = 7; }, 0}),
    [](const auto& info) { return ff::CaseName(info.param.description); });

} // namespace
