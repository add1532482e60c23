/*
 * Turns the program's arguments into either launch options or a message with an exit code. CLI11
 * splits the arguments and runs the file checks, and Parse then tests the remaining values and the
 * combinations that do not go together. Values are first collected in plain strings and copied
 * into the options only when their option was given, so an absent option keeps the default. Every
 * refusal goes through Misuse, which leaves the options unset, and that is how a caller knows not
 * to start the game.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "app/ExitCode.h"
#include "core/GameVersion.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/services/DateTimeCode.h"

namespace ff {

namespace {

// The whole text has to be digits. 12x is refused because parsing stops at the x, and
// 18446744073709551616 because it is one too large for 64 bits. Signs and empty text are turned
// away before parsing.
std::optional<uint64_t> ParseSeed(std::string_view text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Any file that can be read will do: a pipe (`--script <(...)`) or a device
// as well as a regular file. Nothing is opened here, since a pipe can be
// read only once.
std::string CheckReadableFile(const std::string& value, const char* what) {
    // With an error code passed in, status does not throw. A path that cannot be examined then
    // counts as not existing and gets the first message.
    std::error_code ec;
    const auto status = std::filesystem::status(value, ec);
    if (!std::filesystem::exists(status)) return std::string("no ") + what + " file \"" + value + "\"";
    if (std::filesystem::is_directory(status)) return std::string("the ") + what + " \"" + value + "\" is a directory";
    // The permission is asked of the system without opening the file, and errno holds the reason
    // when it is refused.
    if (access(value.c_str(), R_OK) != 0)
        return std::string("cannot read the ") + what + " \"" + value + "\": " + std::strerror(errno);
    // An empty string is how a CLI11 validator reports that the value is accepted.
    return {};
}

std::string CheckScript(std::string& value) {
    // A single dash stands for standard input, so there is no file to check.
    if (value == "-") return {};
    return CheckReadableFile(value, "script");
}

// A dash has no special meaning here: it would be looked up as a file of that name.
std::string CheckRemoteConfig(std::string& value) { return CheckReadableFile(value, "remote values"); }

// "1080x2400": two whole numbers of pixels within what the headless area takes.
bool ParseSize(std::string_view text, int& width, int& height) {
    // The text is split at the first x. In 1080x2400x3 the height part is 2400x3, which is not
    // wholly a number, so the size is refused.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto number = [](std::string_view part, int& out) {
        const char* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, out);
        return !part.empty() && ec == std::errc() && ptr == end && out >= HeadlessBackend::kMinSide &&
               out <= HeadlessBackend::kMaxSide;
    };
    // The numbers are stored before their range is checked, and the width before the height is
    // read. After a false result neither may be used; Parse keeps to this by returning Misuse.
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

// The options stay unset, which marks the launch as refused, and the message is the complaint
// followed by the usage.
ParsedCommandLine Misuse(const std::string& what) {
    ParsedCommandLine out;
    out.exitCode = ExitCode::kMisuse;
    out.message = "fourfold: " + what + "\n" + std::string(CommandLine::kUsage);
    return out;
}

} // namespace

// The text is put together on the first call and kept for the life of the program, so the
// reference stays valid.
const std::string& CommandLine::Help() {
    static const std::string help = std::string(kUsage) + R"(
fourfold is a picture-word puzzle game: four pictures share one word; spell it with the letter tiles.

  --headless             no window and no sound device; time moves only as the script says
  --script FILE|-        run the automation commands in FILE, or read them from standard input
  --data-dir DIR         where the saved game lives (default: $XDG_DATA_HOME/fourfold/,
                         usually ~/.local/share/fourfold/)
  --assets DIR           the game's built content (default: assets beside the program,
                         else ../share/fourfold/assets from it, as installed)
  --language-name NAME   the device language as an English name (German), not the environment's
  --clock TIME           the local time at launch, YYYY-MM-DDTHH:MM:SS
  --seed N               seeds every random source, so runs repeat
  --remote-config FILE   the remote values file (default: remote-config.json in the data directory)
  --from-notification    the launch came from a reminder notification
  --offline              the device reports no internet connection
  --theme NAME           light, dark or high-contrast for this launch (the stored choice is kept)
  --dump-tree            print the scene tree and exit
  --export FILE          write the saved progress of the data directory to FILE and exit
  --import FILE          replace the data directory's progress with FILE's and exit; refused when
                         it would lower a level or the coins, unless --allow-lower is given
  --size WIDTHxHEIGHT    with --headless: the drawable area in pixels (default 1080x1920)
  --version              print the version and exit
  --help                 print this help and exit
)";
    return help;
}

std::string CommandLine::VersionLine() { return std::string("fourfold ") + GameVersion::kText + "\n"; }

ParsedCommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    // The argument parser expects the program name first, so one is put in front. The pointers
    // borrow from args, which outlives the call below.
    std::vector<const char*> argv{"fourfold"};
    for (auto& a : args) argv.push_back(a.c_str());
    return Parse(int(argv.size()), argv.data());
}

ParsedCommandLine CommandLine::Parse(int argc, const char* const* argv) {
    // Flags are bound straight to the launch options, while options with values go into the
    // strings below to be checked after parsing.
    LaunchOptions launch;
    std::string script, dataDir, assets, language, clock, seed, remoteConfig, size, ads, theme, exportFile,
        importFile;

    CLI::App app("fourfold", "fourfold");
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", std::string(GameVersion::kText));
    app.add_flag("--headless", launch.headless);
    // The check runs inside app.parse, so an unreadable script surfaces as a ParseError and ends
    // as misuse.
    app.add_option("--script", script)->check(CLI::Validator(CheckScript, "FILE|-"));
    app.add_option("--data-dir", dataDir);
    app.add_option("--assets", assets)->check(CLI::ExistingDirectory);
    app.add_option("--language-name", language);
    app.add_option("--clock", clock);
    app.add_option("--seed", seed);
    app.add_option("--remote-config", remoteConfig)->check(CLI::Validator(CheckRemoteConfig, "FILE"));
    app.add_option("--size", size);
    app.add_flag("--from-notification", launch.host.fromNotification);
    app.add_flag("--offline", launch.host.offline);
    app.add_option("--ads", ads);
    app.add_option("--theme", theme);
    app.add_flag("--dump-tree", launch.dumpTree);
    app.add_option("--export", exportFile);
    app.add_option("--import", importFile);
    app.add_flag("--allow-lower", launch.allowLower);

    // CLI11 reports help and version as exceptions derived from ParseError, so they have to be
    // caught before it, or asking for help would count as misuse. Both return with exit code 0 and
    // no options.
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
        return Misuse(e.what());
    }

    // Asking for the count tells an option that was not given from one given with an empty value;
    // the two look the same in the string.
    if (app.count("--script")) launch.script = script;
    if (app.count("--data-dir")) {
        // An empty directory, as an unset shell variable in quotes would give, is refused instead
        // of being passed on as a path.
        if (dataDir.empty()) return Misuse("--data-dir needs a directory");
        launch.host.dataDir = dataDir;
    }
    if (app.count("--assets")) launch.host.assetsDir = assets;
    if (app.count("--remote-config")) launch.host.remoteConfigFile = remoteConfig;
    if (app.count("--language-name")) {
        if (language.empty()) return Misuse("--language-name needs a name");
        launch.host.languageName = language;
    }
    if (app.count("--clock")) {
        // Parse gives no value for text it cannot read, and that is reported here so the launch
        // does not fall back to another time.
        launch.host.clock = DateTimeCode::Parse(clock);
        if (!launch.host.clock) return Misuse("--clock \"" + clock + "\" is not a time of the form YYYY-MM-DDTHH:MM:SS");
    }
    if (app.count("--seed")) {
        // An invalid seed is refused, since ignoring it would let a run meant to be repeatable
        // differ each time.
        launch.host.seed = ParseSeed(seed);
        if (!launch.host.seed) return Misuse("--seed \"" + seed + "\" is not a whole number from 0 to 18446744073709551615");
    }
    if (app.count("--ads")) {
        // The names are compared exactly, so Local with a capital is refused.
        if (ads == "local")
            launch.host.rewardedVideos = RewardedVideoSupply::Local;
        else if (ads == "none")
            launch.host.rewardedVideos = RewardedVideoSupply::None;
        else
            return Misuse("--ads \"" + ads + "\" is neither \"local\" nor \"none\"");
    }
    if (app.count("--theme")) {
        // The theme is passed on as text, so this is where its spelling is checked.
        if (theme != "light" && theme != "dark" && theme != "high-contrast")
            return Misuse("--theme \"" + theme + "\" is none of \"light\", \"dark\" and \"high-contrast\"");
        launch.host.theme = theme;
    }
    if (app.count("--size")) {
        // Tested after all arguments have been read, so --headless may come before or after
        // --size.
        if (!launch.headless) return Misuse("--size sets the headless drawable area; it needs --headless");
        if (!ParseSize(size, launch.host.headlessWidth, launch.host.headlessHeight))
            return Misuse("--size \"" + size + "\" is not WIDTHxHEIGHT in pixels, each from " +
                          std::to_string(HeadlessBackend::kMinSide) + " to " +
                          std::to_string(HeadlessBackend::kMaxSide));
    }
    if (app.count("--export")) {
        if (exportFile.empty()) return Misuse("--export needs a file");
        launch.exportFile = exportFile;
    }
    if (app.count("--import")) {
        if (importFile.empty()) return Misuse("--import needs a file");
        launch.importFile = importFile;
    }
    // These rules look at several options together and so wait until each has been stored.
    if (launch.exportFile && launch.importFile) return Misuse("--export and --import cannot be given together");
    // The flag only changes what an import may do, so giving it alone is treated as a mistake and
    // not ignored.
    if (launch.allowLower && !launch.importFile) return Misuse("--allow-lower goes with --import");
    // At most one of the two files is set here, so the message can name the one that was given.
    if ((launch.exportFile || launch.importFile) && (launch.script || launch.dumpTree))
        return Misuse(std::string(launch.exportFile ? "--export" : "--import") +
                      " exits without starting the game; it does not go with --script or --dump-tree");
    launch.host.mode = launch.headless ? HostMode::Headless : HostMode::Window;
    // True for a script from standard input as well, since the dash is stored like a file name.
    launch.host.scripted = launch.script.has_value();

    // The exit code and message keep their defaults; the options being set is what says the game
    // should start.
    ParsedCommandLine out;
    out.options = std::move(launch);
    return out;
}

} // namespace ff
