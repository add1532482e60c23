/*
 * Runs the game with each colour theme and compares the colours it reports with the palette's. The
 * theme tests cover the tap that switches, the stored choice, the launch option that overrides it
 * and the names the command line refuses. The palette tests work in two halves: one walks the
 * scene, finds what each palette-coloured text is drawn on and requires that combination to be
 * listed in Style::kTextPairs, while a parameterized suite measures the contrast of each listed
 * pair in each theme. A text is therefore covered only while both halves hold. The last test, on
 * the crosses under a wrong row, stands apart from the themes.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "app/CommandLine.h"
#include "app/ExitCode.h"
#include "flow/ThemeSetting.h"
#include "platform/render/RichText.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/GamePlay.h"
#include "scene/PaletteRole.h"
#include "scene/Style.h"

namespace {

using LevelPlayer::Tap;
using Style::Theme;
using namespace GameTest;

// The roles' names, in the palette's order, for the cases' names.
constexpr const char* kPaintNames[] = {
    "Sky",      "SkyDeep",    "Bubble",        "Card",          "CardSoft",   "Shadow",    "Ink",
    "InkSoft",  "InkAccent",  "InkAlert",      "OnColor",       "OnAccent",      "Primary",    "PrimaryEdge", "Secondary",
    "SecondaryEdge", "Danger", "DangerEdge",   "Coin",          "Correct",    "OptionFace", "Claimed",
    "Locked",   "Header",     "Dim",           "CoinPill",      "Glow",       "Fader",     "VideoBackdrop",
    "VideoTrack", "Slot",     "Line",          "FocusRing",          "LogoTile0",     "LogoTile1",  "LogoTile2", "LogoTile3",
    "Picture",  "Clear"};
// Only the count is checked here, not the order. The names are looked up with int(Paint), so a
// paint added in the middle of the enum needs its name at the same place, or failure messages and
// case names will show the wrong role.
static_assert(std::size(kPaintNames) == Style::kPaintCount);

constexpr const char* kThemeButton = "Settings/card/themeRow/btnTheme";
constexpr const char* kSettingsCard = "Settings/card/cardFace";

// The lambda holds its own copy of the name, so the returned Launch may outlive the argument. An
// empty name leaves the option as it is without --theme, which lets the launch table use one path
// for both kinds of row.
Launch WithTheme(std::string theme) {
    return Launch{[theme](ff::HostOptions& o) { o.theme = theme; }};
}

// The colour a dump reports ("#RRGGBBAA"), and a palette colour in that form.
std::string DumpedColour(Game& game, const std::string& path) {
    // A failed dump is recorded but does not stop the test. A colour that is not a string comes
    // back as "", which can never equal the result of Hex, so the comparison that follows fails
    // too.
    const auto dump = game.driver().Dump(path);
    EXPECT_TRUE(dump.ok()) << dump.error;
    return dump.output["color"].is_string() ? dump.output["color"].get<std::string>() : "";
}

// Channels are clamped before scaling, so a value outside 0 to 1 cannot spill into a third hex
// digit. Rounding is to the nearest step: 0.5 becomes 127.5, then 128, printed as 80. The buffer
// holds exactly the hash, eight digits and the closing null.
std::string Hex(ff::Color c) {
    const auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

::testing::AssertionResult SameColour(const std::string& shown, ff::Color expected) {
    // Comparing the text forms means equality to one step in 255 per channel, alpha included, and
    // not equality of the floats.
    if (shown == Hex(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << shown << " is not " << Hex(expected);
}

// Returns void because the ASSERT macros need it. A failed one leaves only this helper; the
// calling test carries on from its next line.
void OpenSettings(Game& game) {
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnSettings"));
    ASSERT_TRUE(WaitForScreen(game, "Settings"));
    ASSERT_EQ(game.state()["screenStack"].back(), "Settings");
}

// Each pass of the loop makes one tap and then checks all the places the theme must have reached,
// so the passes depend on one another and on starting from light.
TEST(Theme, ATapMovesToTheNextThemeRepaintingWhatIsOpenAndWhatIsNotYetShown) {
    Game game;
    OpenSettings(game);
    EXPECT_EQ(game.state()["theme"], "light");
    EXPECT_EQ(game.text(kThemeButton + std::string("/face/label")), "Light");
    EXPECT_TRUE(SameColour(DumpedColour(game, kSettingsCard), Style::ColourIn(Theme::Light, Style::kCard)));
    // Taken with the settings already open, so the screen stack compared later includes them.
    const auto before = game.state();

    // The order is the order of the taps. The third row returns to light and so proves that the
    // cycle closes.
    const struct {
        const char* name;
        const char* label;
        Theme theme;
    } steps[] = {{"dark", "Dark", Theme::Dark},
                 {"high-contrast", "High contrast", Theme::HighContrast},
                 {"light", "Light", Theme::Light}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(Tap(game, kThemeButton));
        ASSERT_TRUE(WaitForInput(game));
        const auto now = game.state();
        EXPECT_EQ(now["theme"], step.name);
        // Read while the game is still running: the choice is stored at the tap, without waiting
        // for a quit.
        EXPECT_EQ(game.prefs().GetString(ThemeSetting::kThemeKey), step.name);
        EXPECT_EQ(game.text(kThemeButton + std::string("/face/label")), step.label);
        // The open popup, the screen under it, and a popup never opened yet.
        EXPECT_TRUE(SameColour(DumpedColour(game, kSettingsCard), Style::ColourIn(step.theme, Style::kCard)));
        EXPECT_TRUE(SameColour(DumpedColour(game, "/Canvas/Background"), Style::ColourIn(step.theme, Style::kSky)));
        EXPECT_TRUE(SameColour(DumpedColour(game, "Shop/card/cardFace"), Style::ColourIn(step.theme, Style::kCard)));
        EXPECT_TRUE(SameColour(DumpedColour(game, "Settings/card/txtTitle"), Style::ColourIn(step.theme, Style::kInk)));
        // Nothing else changed: the settings stay open over the same game.
        EXPECT_EQ(now["screenStack"], before["screenStack"]);
        EXPECT_EQ(now["coins"], before["coins"]);
        EXPECT_EQ(now["progress"], before["progress"]);
    }
}

TEST(Theme, TheChosenThemeIsKeptForTheNextLaunch) {
    // Both games are given this same directory, which is how the second finds what the first
    // stored. The inner scope ends the first game before the second starts.
    auto dir = std::make_shared<ff::TempDir>("theme");
    {
        Game game({.dataDir = dir});
        OpenSettings(game);
        ASSERT_TRUE(Tap(game, kThemeButton));
        ASSERT_TRUE(WaitForInput(game));
        ASSERT_EQ(game.state()["theme"], "dark");
    }
    Game again({.dataDir = dir});
    again.driver().Wait(0.5);
    EXPECT_EQ(again.state()["theme"], "dark");
    EXPECT_TRUE(SameColour(DumpedColour(again, "/Canvas/Background"), Style::ColourIn(Theme::Dark, Style::kSky)));
    // The settings are not opened in this run, so their card must have taken the dark colour from
    // the stored choice alone.
    EXPECT_TRUE(SameColour(DumpedColour(again, "Settings/card/cardFace"), Style::ColourIn(Theme::Dark, Style::kCard)));
}

// One row of the launch table. The shown name is also parsed back into a Theme, so it has to be
// one that ParseTheme knows.
struct LaunchCase {
    std::string name;
    std::string stored; // empty: nothing stored
    std::string launch; // empty: no --theme
    std::string shown;
};
// gtest picks this up to print the parameter; without it a failing case would be described by the
// raw bytes of the struct.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class ThemeAtLaunch : public ::testing::TestWithParam<LaunchCase> {};

// Checks three things for each row: the theme the state reports, the colour really painted on the
// background, and that the preferences are as they were before the launch. The last holds for
// unusable values too: a stored "sepia" shows light but remains "sepia".
TEST_P(ThemeAtLaunch, ShowsTheLaunchsThemeElseAStoredThemeElseLight) {
    const LaunchCase& c = GetParam();
    Game game({.earlierRun =
                   [&](ff::PrefsStore& prefs) {
                       // An empty string means the key is left out altogether, which the HasKey
                       // check below relies on.
                       if (!c.stored.empty()) prefs.SetString(ThemeSetting::kThemeKey, c.stored);
                   },
               .launch = WithTheme(c.launch)});
    game.driver().Wait(0.5);
    EXPECT_EQ(game.state()["theme"], c.shown);
    // Dereferenced without a test, which is why the table may hold only valid names in its last
    // column.
    const Theme theme = *Style::ParseTheme(c.shown);
    EXPECT_TRUE(SameColour(DumpedColour(game, "/Canvas/Background"), Style::ColourIn(theme, Style::kSky)));
    // A launch's theme is for that launch only: what was stored stays.
    if (c.stored.empty())
        EXPECT_FALSE(game.prefs().HasKey(ThemeSetting::kThemeKey));
    else
        EXPECT_EQ(game.prefs().GetString(ThemeSetting::kThemeKey), c.stored);
}

// LaunchLightOverStoredDark shows that asking for light is a choice of its own and not the same as
// asking for nothing. The last four rows show that stored names are matched exactly: another case,
// an unknown name, a space for the hyphen and a lone blank all give light.
INSTANTIATE_TEST_SUITE_P(
    Table, ThemeAtLaunch,
    ::testing::Values(LaunchCase{"NothingStored", "", "", "light"}, LaunchCase{"StoredDark", "dark", "", "dark"},
                      LaunchCase{"StoredHighContrast", "high-contrast", "", "high-contrast"},
                      LaunchCase{"LaunchDarkOverStoredHighContrast", "high-contrast", "dark", "dark"},
                      LaunchCase{"LaunchHighContrastNothingStored", "", "high-contrast", "high-contrast"},
                      LaunchCase{"LaunchLightOverStoredDark", "dark", "light", "light"},
                      LaunchCase{"StoredWrongCase", "Dark", "", "light"},
                      LaunchCase{"StoredUnknownName", "sepia", "", "light"},
                      LaunchCase{"StoredWithSpace", "high contrast", "", "light"},
                      LaunchCase{"StoredBlank", " ", "", "light"}),
    [](const auto& info) { return ff::CaseName(info.param.name); });

// Episode 2 is locked in a new game and episode 1 is open, so the first must show the theme's
// locked opacity while the second stays fully opaque. The small tolerance absorbs the conversion
// between float and double.
TEST(Theme, LockedEpisodesStaySeeThroughEnoughToReadInEachTheme) {
    for (const char* name : {"light", "dark", "high-contrast"}) {
        SCOPED_TRACE(name);
        Game game({.launch = WithTheme(name)});
        game.driver().Wait(1);
        ASSERT_TRUE(Tap(game, "HomeScreen/btnEpisodes"));
        game.driver().Wait(1.5);
        const auto dump = game.driver().Dump("episodeScroll/episode-2").output;
        // Fatal, because the next check reads the value as a number.
        ASSERT_TRUE(dump["alpha"].is_number());
        EXPECT_NEAR(dump["alpha"].get<double>(), Style::LockedOpacity(*Style::ParseTheme(name)), 1e-3);
        EXPECT_NEAR(game.driver().Dump("episodeScroll/episode-1").output["alpha"].get<double>(), 1.0, 1e-3);
    }
}

// The key holds a name. An integer under it counts as no choice and must not be taken for an index
// into the themes.
TEST(Theme, AStoredNumberReadsAsLight) {
    Game game({.earlierRun = [](ff::PrefsStore& prefs) { prefs.SetInt(ThemeSetting::kThemeKey, 2); }});
    game.driver().Wait(0.5);
    EXPECT_EQ(game.state()["theme"], "light");
}

// The parser is called directly, with no game started. Names are matched exactly, as for stored
// ones, but here a bad name ends in the misuse exit code and the usage text instead of falling
// back to light.
TEST(Theme, TheCommandLineTakesTheThreeThemesAndRefusesAnyOther) {
    for (const char* name : {"light", "dark", "high-contrast"}) {
        const auto parsed = ff::CommandLine::Parse({"--headless", "--theme", name});
        ASSERT_TRUE(parsed.options) << name << ": " << parsed.message;
        EXPECT_EQ(parsed.options->host.theme, name);
    }
    // Leaving --theme out gives an empty theme, whereas an explicit empty argument is among the
    // refused values below. An empty option therefore means that no theme was asked for.
    EXPECT_EQ(ff::CommandLine::Parse({"--headless"}).options->host.theme, "");
    for (const char* bad : {"Dark", "sepia", "", "high contrast"}) {
        const auto parsed = ff::CommandLine::Parse({"--headless", "--theme", bad});
        EXPECT_FALSE(parsed.options) << bad;
        EXPECT_EQ(parsed.exitCode, ff::ExitCode::kMisuse) << bad;
        EXPECT_NE(parsed.message.find("usage: fourfold"), std::string::npos) << parsed.message;
    }
}

// What a text of the scene is drawn on: the nearest flat image behind it
// that covers it (its ancestors', and their earlier siblings stretched over
// the same parent, shown ones only), and under that, when it is
// see-through, the next opaque one. Pictures (sprites) are looked through.
// Nothing when the game itself colours what is behind the text as it plays.
enum class Behind { Palette, GameColoured, Nothing };
// Climbs from the text to the root and collects the palette roles of the flat images behind it.
// The out parameter is written only when the result is Palette; for the other two results it keeps
// what the caller put there.
Behind PairOf(const ff::Text& text, int textRole, Style::TextPair& out) {
    std::vector<int> layers; // nearest first
    bool gameColoured = false;
    const auto look = [&](const ff::Object& o) {
        const auto* image = o.GetComponent<ff::Image>();
        if (!image || image->sprite) return;
        const auto* role = o.GetComponent<PaletteRole>();
        // An image whose role leaves its colour to the game matters only when it is the nearest
        // layer. Once a palette image has been found in front of it, it is passed over.
        if (role && role->imageRole < 0 && layers.empty()) gameColoured = true;
        // Clear paints nothing and Picture is looked through, so neither can serve as a
        // background.
        if (role && role->imageRole >= 0 && role->imageRole != int(Style::Paint::Clear) &&
            role->imageRole != int(Style::Paint::Picture))
            layers.push_back(role->imageRole);
    };
    // Full coverage is judged by the anchors alone: from corner 0,0 to corner 1,1 of the parent.
    // The card's shadow is left out by name so that it is never taken for the surface a text sits
    // on.
    const auto covers = [](const ff::Object& o) {
        return o.activeSelf() && o.rect.anchorMin == ff::Vec2{0, 0} && o.rect.anchorMax == ff::Vec2{1, 1} &&
               o.name != "cardShadow";
    };
    // The order of the visits makes the list nearest first: at each level the earlier siblings
    // come first, then, on the next round, the parent itself. The text's own object is not looked
    // at, since an image there is not behind it.
    for (const ff::Object* o = &text.object(); o && !gameColoured; o = o->parent()) {
        if (o != &text.object()) look(*o);
        if (const ff::Object* parent = o->parent()) {
            const auto& siblings = parent->children();
            // Later children are drawn over earlier ones, so only those before this object can lie
            // behind it. Walking backwards from it meets the closest first.
            auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == o; });
            while (at != siblings.begin()) {
                --at;
                if (covers(**at)) look(**at);
            }
        }
    }
    // Tested before the list, because the sibling loop may still have added layers after the flag
    // was set.
    if (gameColoured) return Behind::GameColoured;
    if (layers.empty()) return Behind::Nothing;
    const auto background = Style::Paint(layers.front());
    // An opaque background is recorded as its own underlay, and the declared pairs have to follow
    // the same form. The light theme's alpha decides this for all themes, so that a text gives one
    // pair and not one for each theme.
    Style::Paint underlay = background;
    if (Style::ColourIn(Theme::Light, background).a < 1)
        for (std::size_t i = 1; i < layers.size(); ++i)
            if (Style::ColourIn(Theme::Light, Style::Paint(layers[i])).a >= 1) {
                // See-through layers in between are skipped: with A and B see-through and C opaque
                // behind them, the pair is A over C. If no opaque layer exists, the background
                // stays its own underlay.
                underlay = Style::Paint(layers[i]);
                break;
            }
    out = Style::TextPair{Style::Paint(textRole), background, underlay};
    return Behind::Palette;
}

// All three roles must match. The same text and background over a different underlay is a
// different pair, since a see-through background lets the underlay change the contrast.
bool Declared(const Style::TextPair& pair) {
    return std::any_of(std::begin(Style::kTextPairs), std::end(Style::kTextPairs), [&](const Style::TextPair& p) {
        return p.text == pair.text && p.background == pair.background && p.underlay == pair.underlay;
    });
}

// Starts with the root's name and has no leading slash; the wheel check below searches in this
// form.
std::string PathOf(const ff::Object& o) {
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name : o.name;
}

// The screen or popup a text belongs to: the child of the root canvas.
std::string ScreenOf(const ff::Object& o) {
    // Stops at the object whose parent has no parent. For Canvas/Settings/card/txtTitle that is
    // Settings; for the root it is the root itself.
    const ff::Object* at = &o;
    while (at->parent() && at->parent()->parent()) at = at->parent();
    return at->name;
}

// What the colours set inside a text (its rich-text tags) fail to read on
// in some theme: a colour written as a value is measured against the text's
// background in each theme, an accent stretch must be a declared pair.
std::vector<std::string> InlineColoursThatDoNotRead(const ff::Text& text, const Style::TextPair& pair) {
    // Returns one message for each failing stretch, or for each failing theme of a stretch with a
    // written colour. An empty list means that all of them read.
    std::vector<std::string> faults;
    const auto* role = text.object().GetComponent<PaletteRole>();
    for (const ff::TextSpan& span : ff::ParseRichText(text.text, text.richText, text.accentColor)) {
        if (span.accent) {
            // An accent stretch keeps the text's background and underlay and changes only the text
            // role, so it needs its own entry among the declared pairs. The contrast suite then
            // measures it like the others.
            const Style::TextPair accent{role && role->accentRole >= 0 ? Style::Paint(role->accentRole) : pair.text,
                                         pair.background, pair.underlay};
            if (!role || role->accentRole < 0)
                faults.push_back("\"" + span.text + "\" is marked as accent, but the text has no accent role");
            else if (!Declared(accent))
                faults.push_back("\"" + span.text + "\" in " + kPaintNames[int(accent.text)] + " is not a declared pair");
            continue;
        }
        // A stretch without a colour of its own is drawn in the text's role, which the caller has
        // already looked up.
        if (!span.hasColor) continue;
        for (std::size_t t = 0; t < Style::kThemeCount; ++t) {
            // Contrast is defined for opaque colours, so the layers are flattened from back to
            // front: the underlay over black, the background over that, then the written colour
            // over the result. Black shows only if the underlay is itself see-through.
            const ff::Color under = Style::ColourIn(Theme(t), pair.underlay);
            const ff::Color background =
                Style::Over(Style::ColourIn(Theme(t), pair.background), Style::Over(under, ff::Color{0, 0, 0, 1}));
            const float ratio = Style::ContrastRatio(Style::Over(span.color, background), background);
            if (ratio < Style::MinimumContrast(Theme(t)))
                faults.push_back("\"" + span.text + "\" in " + Hex(span.color) + " reads " + std::to_string(ratio) +
                                 ":1 in " + std::string(Style::kThemeNames[t]));
        }
    }
    return faults;
}

TEST(Palette, EveryTextOfTheSceneIsDrawnOnADeclaredPair) {
    Game game({.earlierRun = [](ff::PrefsStore& p) { p.SetInt(GamePlay::kHelpShownKey, 1); }});
    game.driver().Wait(0.5);
    // The hints' questions are filled in when they open: a price in them is
    // a colour inside a text.
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    game.driver().Wait(1.2);
    // Each popup is closed and the stack is back to the game screen before the next hint is
    // tapped. The braces around "GameScreen" build a JSON array of one element, the form the
    // screen stack has.
    for (const char* hint : {"btnRevealLetter", "btnRemoveLetters"}) {
        ASSERT_TRUE(Tap(game, hint));
        WaitForInput(game);
        game.driver().KeyBack();
        WaitForStack(game, nlohmann::json{"GameScreen"});
    }
    // An unfilled message would have no coloured price in it, and the check of inline colours
    // would pass without having tested one.
    ASSERT_NE(game.text("RevealCharacterPopup/card/txtMessage"), "");
    std::map<std::string, std::array<float, Style::kThemeCount>> leastPerScreen;
    int checked = 0, gameColoured = 0;
    for (PaletteRole* role : ff::Scene::Current()->FindObjectsOfType<PaletteRole>(true)) {
        const auto* text = role->GetComponent<ff::Text>();
        // Texts without a palette role, and those with the Picture role, have no palette colour to
        // pair.
        if (!text || role->textRole < 0 || role->textRole == int(Style::Paint::Picture)) continue;
        Style::TextPair pair{};
        const Behind behind = PairOf(*text, role->textRole, pair);
        // The prize amounts sit on the wheel's own picture: checked on its segments below.
        if (PathOf(role->object()).find("WheelPopup/card/wheel/") != std::string::npos) continue;
        if (behind == Behind::GameColoured) {
            ++gameColoured; // the tiles of the daily table: their pairs are declared with their colours
            continue;
        }
        // Fatal because the pair was not filled in, so neither the lookup nor the names below
        // would mean anything.
        ASSERT_EQ(behind, Behind::Palette) << PathOf(role->object()) << " is drawn on nothing of the palette";
        EXPECT_TRUE(Declared(pair)) << PathOf(role->object()) << ": " << kPaintNames[int(pair.text)] << " on "
                                    << kPaintNames[int(pair.background)] << " over "
                                    << kPaintNames[int(pair.underlay)] << " is not a declared pair";
        for (const std::string& fault : InlineColoursThatDoNotRead(*text, pair))
            ADD_FAILURE() << PathOf(role->object()) << ": " << fault;
        // The starting 99 lies above the highest possible contrast of 21, so the first text always
        // replaces it. try_emplace inserts it only on a screen's first text and afterwards returns
        // the minimum kept so far.
        auto& least = leastPerScreen.try_emplace(ScreenOf(role->object()), std::array<float, 3>{99, 99, 99})
                          .first->second;
        for (std::size_t t = 0; t < Style::kThemeCount; ++t)
            least[t] = std::min(least[t], Style::PairContrast(Theme(t), pair));
        ++checked;
    }
    std::printf("texts on palette pairs: %d; on game-coloured tiles: %d\n", checked, gameColoured);
    // Keeps the test from passing because the walk found few texts or none.
    EXPECT_GT(checked, 100);
    // The least contrast of each screen's texts, per theme, for the record.
    for (const auto& [screen, least] : leastPerScreen)
        std::printf("contrast %-28s light %5.2f  dark %5.2f  high-contrast %5.2f\n", screen.c_str(), least[0],
                    least[1], least[2]);
}

// A colour written into a string table is the same in every theme: the
// texts of the tables take theirs from the palette (<color=accent>).
TEST(Palette, NoStringTableWritesAColourOfItsOwn) {
    for (const char* code : {"en", "fr", "de", "it", "es", "sv"}) {
        const auto path = std::filesystem::path(FF_TEST_ASSETS) / "Localization/Xmls" / ("strings-" + std::string(code) + ".xml");
        std::ifstream in(path);
        // An unopened file would read as an empty table and pass, so a missing language stops the
        // test.
        ASSERT_TRUE(in) << path;
        const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::size_t at = table.find("color=#"); at != std::string::npos; at = table.find("color=#", at + 1)) {
            const std::size_t line = std::size_t(std::count(table.begin(), table.begin() + std::ptrdiff_t(at), '\n')) + 1;
            ADD_FAILURE() << path.filename().string() << ":" << line << " writes a colour of its own";
        }
    }
}

struct PairCase {
    std::string name;
    Theme theme;
    Style::TextPair pair;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

// Builds every theme with every declared pair. The names follow the form "light Ink on Card over
// Card". gtest refuses two cases of one name in a suite, so a pair must not be listed twice.
std::vector<PairCase> PairCases() {
    std::vector<PairCase> cases;
    for (std::size_t t = 0; t < Style::kThemeCount; ++t)
        for (const Style::TextPair& pair : Style::kTextPairs)
            cases.push_back({std::string(Style::kThemeNames[t]) + " " + kPaintNames[int(pair.text)] + " on " +
                                 kPaintNames[int(pair.background)] + " over " + kPaintNames[int(pair.underlay)],
                             Theme(t), pair});
    return cases;
}

class PaletteContrast : public ::testing::TestWithParam<PairCase> {};

// The scene walk only asks whether a pair is declared; the contrast of a declared pair is decided
// here, against the minimum of its own theme.
TEST_P(PaletteContrast, EveryDeclaredTextPairReadsInEveryTheme) {
    const PairCase& c = GetParam();
    const float ratio = Style::PairContrast(c.theme, c.pair);
    EXPECT_GE(ratio, Style::MinimumContrast(c.theme))
        << "text " << int(c.pair.text) << " on " << int(c.pair.background) << " over " << int(c.pair.underlay);
}

INSTANTIATE_TEST_SUITE_P(Table, PaletteContrast, ::testing::ValuesIn(PairCases()),
                         [](const auto& info) { return ff::CaseName(info.param.name); });

// Fills the gap left by the scene walk, which skips the wheel. The segment colours are the same in
// all themes and only the text colour and the required minimum change.
TEST(Palette, TheWheelsAmountsReadOnEverySegmentInEveryTheme) {
    for (std::size_t t = 0; t < Style::kThemeCount; ++t)
        for (const ff::Color segment : Style::Marks::kWheelSegments)
            EXPECT_GE(Style::ContrastRatio(Style::ColourIn(Theme(t), Style::kOnAccent), segment),
                      Style::MinimumContrast(Theme(t)))
                << Style::kThemeNames[t] << " on " << Hex(segment);
}

TEST(Palette, TheContrastMeasureAgreesWithKnownFigures) {
    // Black on white is the top of the scale: (1 + 0.05) / (0 + 0.05) = 21. The two grey checks
    // swap their arguments, since the ratio must not depend on which colour is the text.
    EXPECT_NEAR(Style::ContrastRatio(ff::Color::Rgb(0x000000), ff::Color::Rgb(0xFFFFFF)), 21.0f, 0.01f);
    EXPECT_NEAR(Style::ContrastRatio(ff::Color::Rgb(0x777777), ff::Color::Rgb(0xFFFFFF)), 4.48f, 0.01f);
    EXPECT_NEAR(Style::ContrastRatio(ff::Color::Rgb(0xFFFFFF), ff::Color::Rgb(0x777777)), 4.48f, 0.01f);
    // Half-transparent black over white is mid grey.
    EXPECT_NEAR(Style::Over(ff::Color::Rgb(0x000000, 0.5f), ff::Color::Rgb(0xFFFFFF)).r, 0.5f, 1e-6f);
}

TEST(WrongRow, EachSlotShowsACrossUntilALetterIsTakenBack) {
    Game game({.earlierRun = [](ff::PrefsStore& prefs) { prefs.SetInt(GamePlay::kHelpShownKey, 1); }});
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    game.driver().Wait(1);
    const auto state = game.state();
    const std::string answer = state["answer"];
    // Fill the row with the tiles in order, skipping the answer's own spelling.
    const auto tiles = state["tiles"];
    // Takes as many tiles from the front as the answer is long. They may happen to spell the
    // answer, in which case the assertion below stops the test, because a right row would show no
    // crosses.
    std::vector<int> picks;
    for (int k = 0; k < int(tiles.size()) && picks.size() < answer.size(); ++k) picks.push_back(k);
    std::string spelled;
    for (int k : picks) spelled += tiles[std::size_t(k)].get<std::string>();
    ASSERT_NE(spelled, answer) << "the first tiles spell the answer; pick others";
    for (int k : picks) ASSERT_TRUE(Tap(game, LevelPlayer::TilePath(k)));
    game.driver().Wait(0.3); // the crosses show at once; a settling moment
    for (std::size_t i = 0; i < answer.size(); ++i)
        EXPECT_FALSE(game.driver().Matches(LevelPlayer::SlotPath(int(i)) + "/wrongMark", true).empty()) << i;
    // Taking back one letter leaves the row incomplete, so the crosses must go from all the slots
    // and not just from the one tapped.
    ASSERT_TRUE(Tap(game, LevelPlayer::SlotPath(0)));
    game.driver().Wait(0.3); // the crosses go at once; a settling moment
    for (std::size_t i = 0; i < answer.size(); ++i)
        EXPECT_TRUE(game.driver().Matches(LevelPlayer::SlotPath(int(i)) + "/wrongMark", true).empty()) << i;
}

} // namespace
