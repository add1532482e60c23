#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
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
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Any file that can be read will do: a pipe (`--script <(...)`) or a device
// as well as a regular file. Nothing is opened here, since a pipe can be
// read only once.
std::string CheckReadableFile(const std::string& value, const char* what) {
    std::error_code ec;
    const auto status = std::filesystem::status(value, ec);
    if (!std::filesystem::exists(status)) return std::string("no ") + what + " file \"" + value + "\"";
    if (std::filesystem::is_directory(status)) return std::string("the ") + what + " \"" + value + "\" is a directory";
    if (access(value.c_str(), R_OK) != 0)
        return std::string("cannot read the ") + what + " \"" + value + "\": " + std::strerror(errno);
    return {};
}

std::string CheckScript(std::string& value) {
    if (value == "-") return {};
    return CheckReadableFile(value, "script");
}

std::string CheckRemoteConfig(std::string& value) { return CheckReadableFile(value, "remote values"); }

// "1080x2400": two whole numbers of pixels within what the headless area takes.
bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto number = [](std::string_view part, int& out) {
        const char* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, out);
        return !part.empty() && ec == std::errc() && ptr == end && out >= HeadlessBackend::kMinSide &&
               out <= HeadlessBackend::kMaxSide;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

ParsedCommandLine Misuse(const std::string& what) {
    ParsedCommandLine out;
    out.exitCode = ExitCode::kMisuse;
    out.message = "fourfold: " + what + "\n" + std::string(CommandLine::kUsage);
    return out;
}

} // namespace

const std::string& CommandLine::Help() {
    static const std::string help = HelpText(kUsage);
    return help;
}

std::string CommandLine::VersionLine() { return std::string("fourfold ") + GameVersion::kText + "\n"; }

ParsedCommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"fourfold"};
    for (auto& a : args) argv.push_back(a.c_str());
    return Parse(int(argv.size()), argv.data());
}

ParsedCommandLine CommandLine::Parse(int argc, const char* const* argv) {
    LaunchOptions launch;
    // Every option comes from the table --help and the manual page print;
    // its value (or, for a flag, whether it was given) is read by name below.
    std::map<std::string_view, std::string> values;
    std::map<std::string_view, bool> flags;

    CLI::App app("fourfold", "fourfold");
    for (const OptionDoc& option : kOptionTable) {
        if (option.name == "--version" || option.name == "--help") continue;
        if (option.argument.empty())
            app.add_flag(std::string(option.name), flags[option.name]);
        else
            app.add_option(std::string(option.name), values[option.name]);
    }
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", std::string(GameVersion::kText));
    app.get_option("--script")->check(CLI::Validator(CheckScript, "FILE|-"));
    app.get_option("--assets")->check(CLI::ExistingDirectory);
    app.get_option("--remote-config")->check(CLI::Validator(CheckRemoteConfig, "FILE"));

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

    launch.headless = flags["--headless"];
    launch.host.fromNotification = flags["--from-notification"];
    launch.host.offline = flags["--offline"];
    launch.dumpTree = flags["--dump-tree"];
    launch.allowLower = flags["--allow-lower"];
    const std::string &script = values["--script"], &dataDir = values["--data-dir"], &assets = values["--assets"],
                      &language = values["--language-name"], &clock = values["--clock"], &seed = values["--seed"],
                      &remoteConfig = values["--remote-config"], &size = values["--size"], &ads = values["--ads"],
                      &theme = values["--theme"], &textSize = values["--text-size"],
                      &exportFile = values["--export"], &importFile = values["--import"];

    if (app.count("--script")) launch.script = script;
    if (app.count("--data-dir")) {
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
        launch.host.clock = DateTimeCode::Parse(clock);
        if (!launch.host.clock) return Misuse("--clock \"" + clock + "\" is not a time of the form YYYY-MM-DDTHH:MM:SS");
    }
    if (app.count("--seed")) {
        launch.host.seed = ParseSeed(seed);
        if (!launch.host.seed) return Misuse("--seed \"" + seed + "\" is not a whole number from 0 to 18446744073709551615");
    }
    if (app.count("--ads")) {
        if (ads == "local")
            launch.host.rewardedVideos = RewardedVideoSupply::Local;
        else if (ads == "none")
            launch.host.rewardedVideos = RewardedVideoSupply::None;
        else
            return Misuse("--ads \"" + ads + "\" is neither \"local\" nor \"none\"");
    }
    if (app.count("--theme")) {
        if (theme != "light" && theme != "dark" && theme != "high-contrast")
            return Misuse("--theme \"" + theme + "\" is none of \"light\", \"dark\" and \"high-contrast\"");
        launch.host.theme = theme;
    }
    if (app.count("--text-size")) {
        launch.host.textSize = TextScale::Parse(textSize);
        if (!launch.host.textSize)
            return Misuse("--text-size \"" + textSize + "\" is not one of normal, large and largest");
    }
    if (app.count("--size")) {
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
    if (launch.exportFile && launch.importFile) return Misuse("--export and --import cannot be given together");
    if (launch.allowLower && !launch.importFile) return Misuse("--allow-lower goes with --import");
    if ((launch.exportFile || launch.importFile) && (launch.script || launch.dumpTree))
        return Misuse(std::string(launch.exportFile ? "--export" : "--import") +
                      " exits without starting the game; it does not go with --script or --dump-tree");
    launch.host.mode = launch.headless ? HostMode::Headless : HostMode::Window;
    launch.host.scripted = launch.script.has_value();

    ParsedCommandLine out;
    out.options = std::move(launch);
    return out;
}

} // namespace ff
