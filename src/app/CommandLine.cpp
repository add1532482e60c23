/*
 * Turns the program's arguments into launch options, or into a message and an exit code when there
 * is nothing to launch. The options are declared to CLI11 from kOptionTable, each bound to an
 * entry in a map of strings or of flags; rules are then attached by option name, and after the
 * parse the entries are read back by name. That order matters: a rule can be attached only to a
 * declared option, and it has to be in place before the parse. Where a value is converted after
 * the parse, its rule has already run the same conversion, so the second run is not tested.
 * OptionRules translates the library's error texts into the game's wording.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "app/CommandLineOptions.h"
#include "app/ExitCode.h"
#include "core/GameVersion.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/services/DateTimeCode.h"

namespace ff {

namespace {

std::optional<uint64_t> ParseSeed(std::string_view text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    // from_chars reports success even when it stops halfway, so `ptr` must also have reached the
    // end: "12" is taken and "12x" refused. 18446744073709551616, one past the largest uint64_t,
    // comes back as out of range.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Any file that can be read will do: a pipe (`--script <(...)`) or a device
// as well as a regular file. Nothing is opened here, since a pipe can be
// read only once.
std::string CheckReadableFile(const std::string& value, const char* what) {
    std::error_code ec;
    // The form with an error code keeps a path that cannot be looked up from throwing.
    const auto status = std::filesystem::status(value, ec);
    if (!std::filesystem::exists(status)) return std::string("no ") + what + " file \"" + value + "\"";
    if (std::filesystem::is_directory(status)) return std::string("the ") + what + " \"" + value + "\" is a directory";
    if (access(value.c_str(), R_OK) != 0)
        return std::string("cannot read the ") + what + " \"" + value + "\": " + std::strerror(errno);
    return {};
}

// "1080x2400": two whole numbers of pixels within what the headless area takes.
bool ParseSize(std::string_view text, int& width, int& height) {
    // The first "x" divides the text, and a second one is left in the height: "1x2x3" leaves
    // "2x3", which is not read to its end and so fails.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto number = [](std::string_view part, int& out) {
        const char* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, out);
        return !part.empty() && ec == std::errc() && ptr == end && out >= HeadlessBackend::kMinSide &&
               out <= HeadlessBackend::kMaxSide;
    };
    // Either number may have been written by the time this returns false, so the two outputs count
    // only on true.
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

std::string Quoted(const std::string& value) { return "\"" + value + "\""; }

// A check of one option's value: what is wrong with it, or nothing.
using ValueRule = std::function<std::string(const std::string&)>;

// CLI11 takes an empty string as a pass and any other as the error text. It also lets a validator
// rewrite the value; the rule sees it as const, so these only judge. The empty second argument is
// the validator's description.
CLI::Validator Validator(ValueRule rule) {
    return CLI::Validator([rule = std::move(rule)](std::string& value) { return rule(value); }, "");
}

ValueRule NotEmpty(std::string what) {
    return [what = std::move(what)](const std::string& v) { return v.empty() ? "needs " + what : ""; };
}

ValueRule OneOf(std::vector<std::string> words, std::string saying) {
    // The words are moved into the lambda because the rule runs during the parse, long after this
    // call has returned.
    return [words = std::move(words), saying = std::move(saying)](const std::string& v) {
        return std::find(words.begin(), words.end(), v) != words.end() ? "" : Quoted(v) + " " + saying;
    };
}

// The game's rules of the options, checked by the library as it parses: a
// value first, then the rules between options in the order the options are
// declared. Each broken one reads as the game words it ("--seed "x" is not
// …"), not as the library does ("--seed: …", "--size requires --headless").
class OptionRules {
public:
    explicit OptionRules(CLI::App& app) : _app(app) {}

    void Value(const char* option, ValueRule rule) {
        // get_option throws for a name that was not declared, so a rule for an option missing from
        // kOptionTable stops the parse before it starts.
        _app.get_option(option)->check(Validator(std::move(rule)));
        _worded.emplace_back(option);
    }

    void Needs(const char* option, const char* other, std::string message) {
        _app.get_option(option)->needs(other);
        // The key has to equal the library's sentence letter for letter, as in "--size requires
        // --headless"; with any difference MessageFor would show the library's text instead.
        _messages[std::string(option) + " requires " + other] = std::move(message);
    }
    void Excludes(const char* option, const char* other, const std::string& message) {
        _app.get_option(option)->excludes(other);
        // Whichever of the two the library looks at first names the other.
        _messages[std::string(option) + " excludes " + other] = message;
        _messages[std::string(other) + " excludes " + option] = message;
    }
    std::string MessageFor(const CLI::ParseError& e) const {
        // A failed check arrives as the option, a colon, a space and the rule's text. For --seed
        // the text from index 8 on is kept, so `--seed: "x" is not …` becomes `--seed "x" is not
        // …`. Options checked outside Value, such as --script, keep the library's form.
        const std::string what = e.what();
        if (dynamic_cast<const CLI::ValidationError*>(&e))
            for (const std::string& option : _worded)
                if (what.starts_with(option + ": ")) return option + " " + what.substr(option.size() + 2);
        const auto it = _messages.find(what);
        return it != _messages.end() ? it->second : what;
    }

private:
    CLI::App& _app;
    std::vector<std::string> _worded;                          // options with a value rule of the game's
    std::map<std::string, std::string, std::less<>> _messages; // the library's text → the game's
};

ParsedCommandLine Misuse(const std::string& what) {
    ParsedCommandLine out;
    out.exitCode = ExitCode::kMisuse;
    out.message = "fourfold: " + what + "\n" + std::string(CommandLine::kUsage);
    return out;
}

} // namespace

const std::string& CommandLine::Help() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good.
    static const std::string help = HelpText(kUsage);
    return help;
}

std::string CommandLine::VersionLine() { return std::string("fourfold ") + GameVersion::kText + "\n"; }

ParsedCommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    // CLI11 skips the first entry as the program's name; without this one the first real argument
    // would be lost. The other pointers borrow from `args`, which outlives the parse.
    std::vector<const char*> argv{"fourfold"};
    for (auto& a : args) argv.push_back(a.c_str());
    return Parse(int(argv.size()), argv.data());
}

ParsedCommandLine CommandLine::Parse(int argc, const char* const* argv) {
    // Every option comes from the table --help and the manual page print;
    // its value (or, for a flag, whether it was given) is read by name below.
    std::map<std::string_view, std::string> values;
    // CLI11 holds references to the entries of both maps and writes to them during the parse. A
    // std::map leaves its entries in place as others are added; a growing vector would move them.
    std::map<std::string_view, bool> flags;

    CLI::App app("fourfold", "fourfold");
    for (const OptionDoc& option : kOptionTable) {
        // These two are added below through the library's own help and version calls, and
        // declaring a name twice would throw.
        if (option.name == "--version" || option.name == "--help") continue;
        if (option.argument.empty())
            app.add_flag(std::string(option.name), flags[option.name]);
        else
            app.add_option(std::string(option.name), values[option.name]);
    }
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", std::string(GameVersion::kText));

    // Files and directories read as the library words them ("--script: no script file …").
    app.get_option("--script")->check(Validator([](const std::string& v) {
        // A lone "-" passes without a look at the file system.
        return v == "-" ? std::string() : CheckReadableFile(v, "script");
    }));
    app.get_option("--assets")->check(CLI::ExistingDirectory);
    app.get_option("--remote-config")->check(Validator([](const std::string& v) {
        return CheckReadableFile(v, "remote values");
    }));

    OptionRules rules(app);
    rules.Value("--data-dir", NotEmpty("a directory"));
    rules.Value("--language-name", NotEmpty("a name"));
    rules.Value("--clock", [](const std::string& v) {
        return DateTimeCode::Parse(v) ? "" : Quoted(v) + " is not a time of the form YYYY-MM-DDTHH:MM:SS";
    });
    rules.Value("--seed", [](const std::string& v) {
        return ParseSeed(v) ? "" : Quoted(v) + " is not a whole number from 0 to 18446744073709551615";
    });
    rules.Value("--ads", OneOf({"local", "none"}, "is neither \"local\" nor \"none\""));
    rules.Value("--theme", OneOf({"light", "dark", "high-contrast"}, "is none of \"light\", \"dark\" and \"high-contrast\""));
    rules.Value("--text-size", [](const std::string& v) {
        return TextScale::Parse(v) ? "" : Quoted(v) + " is not one of normal, large and largest";
    });
    rules.Value("--size", [](const std::string& v) {
        int width = 0, height = 0;
        return ParseSize(v, width, height) ? ""
                                           : Quoted(v) + " is not WIDTHxHEIGHT in pixels, each from " +
                                                 std::to_string(HeadlessBackend::kMinSide) + " to " +
                                                 std::to_string(HeadlessBackend::kMaxSide);
    });
    rules.Needs("--size", "--headless", "--size sets the headless drawable area; it needs --headless");
    rules.Value("--export", NotEmpty("a file"));
    rules.Value("--import", NotEmpty("a file"));
    rules.Excludes("--export", "--import", "--export and --import cannot be given together");
    for (const char* transfer : {"--export", "--import"})
        for (const char* run : {"--script", "--dump-tree"})
            rules.Excludes(transfer, run,
                           std::string(transfer) +
                               " exits without starting the game; it does not go with --script or --dump-tree");
    rules.Needs("--allow-lower", "--import", "--allow-lower goes with --import");

    // CallForHelp and CallForVersion derive from ParseError, so they are caught ahead of it; the
    // other way round, asking for help would be answered as misuse.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        ParsedCommandLine out;
        out.message = Help();
        return out;
    } catch (const CLI::CallForVersion&) {
        ParsedCommandLine out;
        out.message = VersionLine();
        return out;
    } catch (const CLI::ParseError& e) {
        return Misuse(rules.MessageFor(e));
    }

    // Every value below passed its option's check.
    LaunchOptions launch;
    // The loop over the table made these entries. A name that is not in the table would quietly
    // read as false here, so the spelling must match.
    launch.headless = flags["--headless"];
    launch.host.fromNotification = flags["--from-notification"];
    launch.host.offline = flags["--offline"];
    launch.dumpTree = flags["--dump-tree"];
    launch.allowLower = flags["--allow-lower"];
    // Goes by whether the option was given, not by its text; one that was not given leaves the
    // default in `launch` alone. The pointer leads into `values` and is good until this function
    // returns.
    const auto given = [&](const char* name) -> const std::string* {
        return app.count(name) ? &values[name] : nullptr;
    };
    if (auto* v = given("--script")) launch.script = *v;
    if (auto* v = given("--data-dir")) launch.host.dataDir = *v;
    if (auto* v = given("--assets")) launch.host.assetsDir = *v;
    if (auto* v = given("--remote-config")) launch.host.remoteConfigFile = *v;
    if (auto* v = given("--language-name")) launch.host.languageName = *v;
    if (auto* v = given("--clock")) launch.host.clock = DateTimeCode::Parse(*v);
    if (auto* v = given("--seed")) launch.host.seed = ParseSeed(*v);
    // The rule let just two words through, so whatever is not "none" is "local".
    if (auto* v = given("--ads"))
        launch.host.rewardedVideos = *v == "none" ? RewardedVideoSupply::None : RewardedVideoSupply::Local;
    if (auto* v = given("--theme")) launch.host.theme = *v;
    if (auto* v = given("--text-size")) launch.host.textSize = TextScale::Parse(*v);
    if (auto* v = given("--size")) ParseSize(*v, launch.host.headlessWidth, launch.host.headlessHeight);
    if (auto* v = given("--export")) launch.exportFile = *v;
    if (auto* v = given("--import")) launch.importFile = *v;
    launch.host.mode = launch.headless ? HostMode::Headless : HostMode::Window;
    // Follows from --script being given at all, whatever its value is.
    launch.host.scripted = launch.script.has_value();

    ParsedCommandLine out;
    out.options = std::move(launch);
    return out;
}

} // namespace ff
