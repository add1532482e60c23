// Kills the game with SIGKILL at random moments of a scripted play-through
// and checks, after each kill, that a fresh start finds everything the game
// had shown as stored, that every other stored value stayed or moved as a
// step sent explains, that no more coins came than the steps could pay,
// that the store is a sound SQLite file, and that no run said anything on
// stderr, put a backup back or kept a file aside.
//
//   kill_test [--kills N] [--seed S] [--game PATH] [--work DIR] [--max-ms MS] [--keep]

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "Ledger.h"
#include "Player.h"

namespace fs = std::filesystem;
using namespace killtest;

namespace {

struct Options {
    int kills = 100;
    std::uint64_t seed = 0;
    bool seeded = false;
    fs::path game = FF_GAME_BINARY;
    fs::path work;
    int maxMs = 3000;
    bool keep = false;
};

int Usage(const char* why) {
    std::fprintf(stderr,
                 "kill_test: %s\nusage: kill_test [--kills N] [--seed S] [--game PATH] [--work DIR] "
                 "[--max-ms MS] [--keep]\n",
                 why);
    return 2;
}

bool ParseNumber(const char* text, unsigned long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text, &end, 10);
    return text[0] != '-' && end != text && *end == '\0' && errno == 0;
}

// The launch clock as --clock wants it. Kept in a time zone of its own
// (seconds counted as if UTC), so no daylight-saving change moves it.
std::string ClockText(std::time_t at) {
    std::tm tm{};
    gmtime_r(&at, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    return text;
}

// SQLite's own verdict on the file, opened read-only: nothing when sound.
std::optional<std::string> IntegrityProblem(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return why;
    }
    std::string verdict;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK) {
        while (sqlite3_step(check) == SQLITE_ROW) {
            const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (!verdict.empty()) verdict += "; ";
            verdict += row ? row : "";
        }
    } else {
        verdict = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
    sqlite3_close(db);
    if (verdict == "ok") return std::nullopt;
    return verdict.empty() ? "no answer" : verdict;
}

// The other files a kill may have cut: the reminders' schedule must be
// whole JSON, every event of the log a whole line. Nothing when both are.
std::optional<std::string> OtherFilesProblem(const fs::path& data) {
    std::error_code ec;
    const auto read = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    if (fs::exists(data / "notifications.json", ec) &&
        !nlohmann::json::accept(read(data / "notifications.json")))
        return "notifications.json is not whole JSON";
    if (fs::exists(data / "analytics.jsonl", ec)) {
        const std::string log = read(data / "analytics.jsonl");
        if (!log.empty() && log.back() != '\n') return "analytics.jsonl ends in a cut line";
        std::size_t start = 0;
        for (std::size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
            if (!nlohmann::json::accept(log.substr(start, end - start)))
                return "analytics.jsonl has a broken line: " + log.substr(start, end - start);
    }
    return std::nullopt;
}

// Files kept aside as damaged: a start found the store or a companion unusable.
std::vector<std::string> KeptAside(const fs::path& data) {
    std::error_code ec;
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(data, ec))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            out.push_back(entry.path().filename().string());
    return out;
}

// What the game wrote on stderr since `from` bytes of the log.
std::string LogSince(const fs::path& log, std::uintmax_t& from) {
    std::ifstream in(log, std::ios::binary);
    in.seekg(std::streamoff(from));
    std::string text(std::istreambuf_iterator<char>(in), {});
    from += text.size();
    return text;
}

// Temporary files a kill left behind (a schedule being replaced).
int Leftovers(const fs::path& data) {
    std::error_code ec;
    int n = 0;
    for (const auto& entry : fs::directory_iterator(data, ec))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++n;
    return n;
}

std::vector<std::string> Launch(const fs::path& data, std::uint64_t seed, std::time_t clock) {
    return {"--headless", "--script", "-", "--data-dir", data.string(), "--seed", std::to_string(seed),
            "--clock", ClockText(clock), "--ads", "local", "--offline"};
}

} // namespace

int main(int argc, char** argv) {
    // A game that has ended must show as a failed write, not end this program.
    ::signal(SIGPIPE, SIG_IGN);
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        unsigned long long n = 0;
        if (arg == "--kills" && hasValue && ParseNumber(argv[i + 1], n) && n > 0 && n <= 100000) {
            o.kills = int(n);
        } else if (arg == "--seed" && hasValue && ParseNumber(argv[i + 1], n)) {
            o.seed = n;
            o.seeded = true;
        } else if (arg == "--game" && hasValue) {
            o.game = argv[i + 1];
        } else if (arg == "--work" && hasValue) {
            o.work = argv[i + 1];
        } else if (arg == "--max-ms" && hasValue && ParseNumber(argv[i + 1], n) && n >= 10 && n <= 600000) {
            o.maxMs = int(n);
        } else if (arg == "--keep") {
            o.keep = true;
            continue;
        } else {
            return Usage(("cannot use \"" + arg + "\"").c_str());
        }
        ++i;
    }
    if (!o.seeded) o.seed = std::random_device{}() | (std::uint64_t(std::random_device{}()) << 32);
    std::error_code ec;
    const bool ownWork = o.work.empty();
    if (ownWork) {
        std::string pattern = (fs::temp_directory_path(ec) / "kill-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return Usage("cannot make a work directory");
        o.work = pattern;
    }
    const fs::path data = o.work / "data";
    const fs::path log = o.work / "game-stderr.log";
    fs::create_directories(o.work, ec);
    std::printf("kill_test: seed %llu, %d kills, data in %s\n", (unsigned long long)o.seed, o.kills,
                data.c_str());
    std::fflush(stdout);

    std::mt19937_64 random(o.seed);
    Ledger ledger;
    // 2025-05-14 12:00:00, an ordinary day; every launch starts where the
    // last could have got to, so the game's clock never runs backwards.
    std::time_t clock = 1747224000;
    int kills = 0, stops = 0, fileFailures = 0, checked = 0, lost = 0, integrityFailures = 0, checkFailures = 0;
    int doublePaid = 0, unexplained = 0, stderrLines = 0, restores = 0, keptAside = 0;
    std::uintmax_t logRead = 0;
    std::set<std::string> aside;
    // Anything a run says on stderr is a finding: a sound game says nothing.
    const auto readLog = [&](int kill) {
        const std::string said = LogSince(log, logRead);
        std::size_t start = 0;
        for (std::size_t end; (end = said.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = said.substr(start, end - start);
            ++stderrLines;
            if (line.find("restored the backup") != std::string::npos) ++restores;
            std::printf("kill_test: after kill %d, the game said: %s\n", kill, line.c_str());
        }
        for (const std::string& name : KeptAside(data))
            if (aside.insert(name).second) {
                ++keptAside;
                std::printf("kill_test: after kill %d, %s was kept aside\n", kill, name.c_str());
            }
    };
    for (int attempt = 0; kills < o.kills && attempt < o.kills * 3; ++attempt) {
        // Now and then a new day, which brings the daily reward table.
        if (std::uniform_int_distribution<int>(0, 6)(random) == 0) clock += 86400;
        const auto wait = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, o.maxMs)(random));
        {
            GameProcess game(o.game, Launch(data, random(), clock), log);
            if (!game.started()) return Usage(("cannot start " + o.game.string()).c_str());
            Player player(game, ledger, random, Clock::now() + wait);
            ledger.Sent(Step::Launch);
            if (player.AnswerFirstQuestions())
                while (player.Step()) {}
            if (player.ended()) {
                ++stops;
                std::printf("kill_test: run %d ended by itself (exit %d) before its kill\n", attempt + 1,
                            game.Wait());
            } else {
                game.Kill();
                game.Wait();
                ++kills;
            }
            if (const std::optional<std::string> problem = OtherFilesProblem(data)) {
                ++fileFailures;
                std::printf("kill_test: after kill %d, %s\n", kills, problem->c_str());
            }
            clock += std::time_t(player.secondsAsked()) + 2;
        }
        readLog(kills);

        // A fresh start on the same directory reads the store back.
        GameProcess again(o.game, Launch(data, random(), clock), log);
        Player reader(again, ledger, random, Clock::now() + std::chrono::seconds(60));
        ledger.Sent(Step::Launch);
        const auto prefs = reader.Do("prefs");
        reader.Do("quit");
        const int exit = again.Wait();
        clock += 2;
        readLog(kills);
        if (!prefs || exit != 0) {
            ++checkFailures;
            std::printf("kill_test: after kill %d the game did not start and answer (exit %d)\n", kills, exit);
            continue;
        }
        int n = 0;
        const auto findings = ledger.Check((*prefs)["values"], n);
        checked += n;
        for (const auto& f : findings) {
            static const char* const what[] = {"lost", "paid twice", "changed unexplained"};
            std::printf("kill_test: after kill %d, %s %s: %s\n", kills, f.key.c_str(), what[int(f.kind)],
                        f.why.c_str());
            (f.kind == Ledger::Kind::Lost ? lost : f.kind == Ledger::Kind::DoublePaid ? doublePaid : unexplained)++;
        }
        ledger.Commit((*prefs)["values"]);
        // The reader quit after its answer: what a quit saves is explained.
        ledger.Sent(Step::Quit);
        if (const std::optional<std::string> problem = IntegrityProblem(data / "prefs.db")) {
            ++integrityFailures;
            std::printf("kill_test: after kill %d, prefs.db fails integrity_check: %s\n", kills, problem->c_str());
        }
        std::fflush(stdout);
    }

    std::printf("kill_test: %d kills, %d values checked, %d values lost, %d double paid, %d unexplained changes, "
                "%d integrity failures, %d cut files, %d failed restarts, %d runs that ended early, %d temporary "
                "files left, %d lines on stderr, %d restores from the backup, %d files kept aside (seed %llu)\n",
                kills, checked, lost, doublePaid, unexplained, integrityFailures, fileFailures, checkFailures, stops,
                Leftovers(data), stderrLines, restores, keptAside, (unsigned long long)o.seed);
    std::printf("kill_test: steps sent: %s\n", ledger.Tally().c_str());
    const bool failed = lost > 0 || doublePaid > 0 || unexplained > 0 || stderrLines > 0 || keptAside > 0 ||
                        integrityFailures > 0 || fileFailures > 0 || checkFailures > 0 || kills < o.kills;
    if (failed) std::printf("kill_test: the game's stderr is in %s\n", log.c_str());
    if (ownWork && !o.keep && !failed) fs::remove_all(o.work, ec);
    return failed ? 1 : 0;
}
