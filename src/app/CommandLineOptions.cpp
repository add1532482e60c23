/*
 * Builds the text of --help and the roff source of the manual page from the same two tables, so an
 * option or exit status added there shows up in both. The help is plain text whose columns and
 * line breaks are worked out here. The manual page leaves the filling of its paragraphs to roff
 * and needs only the table and usage text escaped. Both builders just return a string: usage and
 * version come from the caller, and no state is kept between calls.
 */
#include "app/CommandLineOptions.h"

#include <string>
#include <vector>

namespace ff {

namespace {

// Option descriptions start after this many characters. With kHelpWidth as the limit for a whole
// line, 100 - 25 = 75 are left for the description.
constexpr std::size_t kHelpColumn = 25;
constexpr std::size_t kHelpWidth = 100;

std::string OptionWithArgument(const OptionDoc& option) {
    std::string text(option.name);
    // A flag has an empty argument and gets no trailing blank, which HelpText would count towards
    // the column.
    if (!option.argument.empty()) text += " " + std::string(option.argument);
    return text;
}

// Breaks text at blanks into lines of at most `width` characters.
std::vector<std::string> Wrap(std::string_view text, std::size_t width) {
    // Starting with one empty line keeps lines.back() valid and gives an empty text one line.
    std::vector<std::string> lines(1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        // The 1 is the blank before the word: at width 75 a line of 70 takes a word of 4 (70 + 1 +
        // 4 = 75) but not one of 5. A word longer than the width is not split; it overruns on a
        // line of its own.
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) lines.emplace_back();
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += word;
        start = end + 1;
    }
    return lines;
}

// Text as roff reads it: a backslash doubled, every hyphen a minus sign (so
// options can be searched for and copied), and a line that would start with
// a control character kept as text.
std::string Roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // roff would take a leading dot or apostrophe as a request; \& prints nothing and prevents
    // that. Only the front of the whole text is checked, so callers must pass one line at a time.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

} // namespace

std::string HelpText(std::string_view usage) {
    std::string help(usage);
    // The usage has to end in a line break for this one to leave a blank line.
    help += "\nfourfold is a picture-word puzzle game: four pictures share one word; spell it with the letter "
            "tiles.\n\n";
    for (const OptionDoc& option : kOptionTable) {
        std::string line = "  " + OptionWithArgument(option);
        // At least two blanks must separate option and description. "  --size WIDTHxHEIGHT" has 21
        // characters and gets 4 blanks; "  --clock YYYY-MM-DDTHH:MM:SS" has 29, so its description
        // starts on the next line. The test also keeps the unsigned subtraction from wrapping
        // round.
        line += line.size() + 1 < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "\n" + std::string(kHelpColumn, ' ');
        const auto lines = Wrap(option.help, kHelpWidth - kHelpColumn);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) line += "\n" + std::string(kHelpColumn, ' ');
            line += lines[i];
        }
        help += line + "\n";
    }
    help += "\nexit status:\n";
    for (const ExitCodeDoc& exit : kExitCodeTable) {
        // 6 is the width of the prefix for a one-digit code (2 + 1 + 3), and later lines are
        // indented to match; longer codes would need a wider one.
        const auto lines = Wrap(exit.meaning, kHelpWidth - 6);
        for (std::size_t i = 0; i < lines.size(); ++i)
            help += (i == 0 ? "  " + std::to_string(exit.code) + "   " : std::string(6, ' ')) + lines[i] + "\n";
    }
    return help;
}

std::string ManPageText(std::string_view usage, std::string_view version) {
    std::string page;
    page += ".TH FOURFOLD 6 \"\" \"fourfold " + std::string(version) + "\" \"Games\"\n";
    page += ".SH NAME\nfourfold \\- picture\\-word puzzle game\n";
    // .nf stops roff from joining lines, so the usage keeps its breaks and indents until .fi.
    page += ".SH SYNOPSIS\n.nf\n";
    std::string_view rest = usage;
    if (rest.substr(0, 7) == "usage: ") rest.remove_prefix(7);
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        // Each form of the command starts at the margin, and its continuation lines are indented
        // by 9, the length of "fourfold ".
        page += (line.substr(0, 9) == "fourfold " ? "" : "         ") + Roff(line) + "\n";
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    page += ".fi\n";
    // This fixed text does not go through Roff, so its hyphens and font changes are already
    // written as escapes; additions must be too.
    page += ".SH DESCRIPTION\n"
            "Every level shows four pictures that share one word; spell it by tapping shuffled letter tiles "
            "into the answer slots, or by typing it.\n"
            "Coins pay for hints, and daily rewards, a prize wheel, riddles and a three\\-hour gift earn more.\n"
            ".PP\n"
            "The game opens in a portrait window.\n"
            "Escape is the back key, Backspace takes the last letter back, Tab and the arrow keys move the "
            "focus and Enter or Space taps it.\n"
            "With \\fB\\-\\-headless\\fR it runs without a window for tests and automation, driven by the "
            "commands of a script.\n";
    page += ".SH OPTIONS\n";
    for (const OptionDoc& option : kOptionTable) {
        // Only the name is escaped: passing the font changes through Roff would turn their
        // backslashes into printed ones.
        page += ".TP\n\\fB" + Roff(option.name) + "\\fR";
        if (!option.argument.empty()) page += " \\fI" + Roff(option.argument) + "\\fR";
        page += "\n" + Roff(option.help) + ".\n";
    }
    page += ".SH EXIT STATUS\n";
    for (const ExitCodeDoc& exit : kExitCodeTable)
        page += ".TP\n" + std::to_string(exit.code) + "\n" + Roff(exit.meaning) + ".\n";
    // The exit status named below is typed by hand, not read from kExitCodeTable, so a change
    // there must be repeated here.
    page += ".SH ENVIRONMENT\n"
            ".TP\n\\fBLC_ALL\\fR, \\fBLC_MESSAGES\\fR, \\fBLANG\\fR\n"
            "The language the game starts in, until the player chooses one.\n"
            ".TP\n\\fBXDG_DATA_HOME\\fR\n"
            "The saved game is in its \\fIfourfold/\\fR directory (default \\fI~/.local/share\\fR).\n"
            ".TP\n\\fBDISPLAY\\fR, \\fBWAYLAND_DISPLAY\\fR\n"
            "Without either, the game does not open a window (exit status 4); use \\fB\\-\\-headless\\fR.\n";
    page += ".SH FILES\n"
            ".TP\n\\fI~/.local/share/fourfold/prefs.db\\fR\n"
            "The saved game: progress, coins and settings, in one SQLite database, with its backup "
            "\\fIprefs.db.backup\\fR beside it.\n"
            ".TP\n\\fI~/.local/share/fourfold/analytics.jsonl\\fR, \\fInotifications.json\\fR\n"
            "What the desktop's stand\\-ins for a phone's services write; nothing leaves the machine.\n"
            ".TP\n\\fI/usr/share/fourfold/assets/\\fR\n"
            "The game's content: levels, riddles, string tables, pictures, sounds, and the privacy statement "
            "in every language under \\fIPrivacy/\\fR.\n";
    page += ".SH SEE ALSO\n"
            "The pages under \\fIdocs/\\fR in the source tree: the command line, the automation commands, the "
            "saved data and moving progress.\n";
    return page;
}

} // namespace ff
