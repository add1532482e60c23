/*
 * Checks how the game starts when one of its font files is damaged. For each table entry
 * AssetsWith builds a private asset tree out of symbolic links and replaces a single font in it,
 * then the test starts the real binary on that tree and examines its exit code and output. The
 * built assets are shared with other tests, so the damage must never reach through a link.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "TempDir.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

// The ways a font can go wrong; None leaves the tree whole.
enum class Damage { None, Missing, Empty, NotAFont, Unreadable, Huge, Directory };

struct FontCase {
    const char* name;
    const char* font; // the file under Fonts/ that is damaged
    Damage damage;
};
// GoogleTest finds this by name lookup and prints the case's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

// The built asset tree, linked entry by entry, with one font damaged.
fs::path AssetsWith(const TempDir& dir, const FontCase& c) {
    const fs::path root = dir.path() / "assets";
    fs::create_directories(root / "Fonts");
    // Fonts is left out because it has to be a real directory with one link per file. If it were a
    // link itself, replacing a font would change the built tree.
    for (const auto& entry : fs::directory_iterator(FF_TEST_ASSETS))
        if (entry.path().filename() != "Fonts")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(FF_TEST_ASSETS) / "Fonts"))
        fs::create_symlink(entry.path(), root / "Fonts" / entry.path().filename());
    const fs::path font = root / "Fonts" / c.font;
    // The target has to be read before the link is removed, as the unreadable case copies from it.
    const fs::path original = fs::read_symlink(font);
    if (c.damage != Damage::None) fs::remove(font); // the link, not the built font
    switch (c.damage) {
    case Damage::None:
    case Damage::Missing: break;
    // Write is given a path relative to the temporary directory, hence the conversion here and
    // below.
    case Damage::Empty: dir.Write(fs::relative(font, dir.path()), ""); break;
    case Damage::NotAFont: dir.Write(fs::relative(font, dir.path()), std::string(4096, 'x')); break;
    case Damage::Unreadable:
        // A real copy is needed because chmod follows links and would take the permissions off the
        // built font.
        fs::copy_file(original, font);
        chmod(font.c_str(), 0);
        break;
    case Damage::Huge: // 200 MB, sparse
        dir.Write(fs::relative(font, dir.path()), "");
        // 200 shifted left by 20 is 209,715,200 bytes; growing the file by resizing avoids writing
        // them.
        fs::resize_file(font, 200u << 20);
        break;
    case Damage::Directory: fs::create_directories(font / "inside"); break;
    }
    return root;
}

class FontCheck : public ::testing::TestWithParam<FontCase> {};

// The fonts are content: a damaged one stops the start with one line naming
// it, as every other content error does, instead of a game with no text.
TEST_P(FontCheck, DamagedFontStopsTheStartNamingIt) {
    const FontCase& c = GetParam();
    if (c.damage == Damage::Unreadable && geteuid() == 0) GTEST_SKIP() << "root reads any file";
    TempDir dir("fonts");
    const fs::path assets = AssetsWith(dir, c);
    ChildProcess game({FF_BINARY, "--headless", "--data-dir", (dir.path() / "data").string(), "--assets",
                       assets.string()});
    ASSERT_TRUE(game.started());
    std::string out, err;
    const int exitCode = game.Finish(&out, &err);
    // The control case: it shows that the linked tree starts normally, so the failures in the
    // other cases come from the damaged font.
    if (c.damage == Damage::None) {
        EXPECT_EQ(exitCode, 0) << err;
        return;
    }
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(out, "");
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with this text and have nothing before it.
    EXPECT_EQ(err.rfind("content error: Fonts/" + std::string(c.font) + ": ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FontCheck,
    ::testing::Values(FontCase{"AllThere", "DejaVuSans.ttf", Damage::None},
                      FontCase{"TextFontMissing", "DejaVuSans.ttf", Damage::Missing},
                      FontCase{"BoldFontEmpty", "DejaVuSans-Bold.ttf", Damage::Empty},
                      FontCase{"EmojiFontNotAFont", "NotoColorEmoji.ttf", Damage::NotAFont},
                      FontCase{"TextFontUnreadable", "DejaVuSans.ttf", Damage::Unreadable},
                      FontCase{"TextFontHuge", "DejaVuSans.ttf", Damage::Huge},
                      FontCase{"EmojiFontADirectory", "NotoColorEmoji.ttf", Damage::Directory}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ff
