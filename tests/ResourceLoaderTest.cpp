/*
 * Runs a ResourceLoader against real files in a temporary directory and checks which file a name
 * without extension leads to, what a failed load reports and how long a loaded sprite lives. The
 * fixture roots the loader one level below the temporary directory, so a test can also place files
 * just outside the root and ask for them. Tests write their files first and then load by name. The
 * default-root cases need no loader object: they give a static look-up different directory trees
 * and compare the path it returns.
 */
#include "platform/content/ResourceLoader.h"

#include "CaseName.h"
#include "TempDir.h"
#include "TestPictures.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace ff {
namespace {

namespace fs = std::filesystem;

class ResourceLoaderTest : public testing::Test {
protected:
    fs::path Put(const std::string& relative, std::string_view bytes) {
        return _dir.Write(fs::path("assets") / relative, bytes);
    }

    // Declared before the loader because members are built in this order and the loader's root is
    // read from this path; swapped, the path would be read from an object not yet built.
    TempDir _dir{"assets"};
    ResourceLoader _loader{_dir.path() / "assets"};
};

struct TextLookupCase {
    const char* name;
    // A map hands out its files sorted by name, so a.json is written first and a.xml last; the
    // expected order of preference does not follow the order of writing.
    std::map<std::string, std::string> files;
    const char* request;
    std::optional<std::string> expected;

    friend void PrintTo(const TextLookupCase& c, std::ostream* os) { *os << c.name; }
};

class ResourceLoaderText : public ResourceLoaderTest, public testing::WithParamInterface<TextLookupCase> {};

TEST_P(ResourceLoaderText, FindsTheFileByName) {
    const auto& c = GetParam();
    for (const auto& [file, bytes] : c.files)
        Put(file, bytes);
    const ErrorOr<std::string> text = _loader.LoadText(c.request);
    // An error is turned into an empty optional, so one comparison covers found and not found.
    EXPECT_EQ(text.IsError() ? std::nullopt : std::optional(*text), c.expected);
    if (text.IsError()) {
        EXPECT_NE(text.Error().Message(), "") << "a failed load says why";
    }
}

// The three files named a settle the order xml, then txt, then json. In the byte order mark row
// five bytes go in and two come out; the last escape ends by itself because h is not a hexadecimal
// digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceLoaderText,
    testing::Values(
        TextLookupCase{"XmlWithoutExtension",
                       {{"Localization/Xmls/strings-en.xml", "<strings/>"}},
                       "Localization/Xmls/strings-en",
                       "<strings/>"},
        TextLookupCase{"XmlBeforeText", {{"a.xml", "xml"}, {"a.txt", "txt"}, {"a.json", "json"}}, "a", "xml"},
        TextLookupCase{"TextBeforeJson", {{"a.txt", "txt"}, {"a.json", "json"}}, "a", "txt"},
        TextLookupCase{"Json", {{"Levels/Episode-1.json", "{}"}}, "Levels/Episode-1", "{}"},
        TextLookupCase{"NoExtensionOnDisk", {{"README", "plain"}}, "README", "plain"},
        TextLookupCase{"ExtensionGiven", {{"level.txt", "x"}}, "level.txt", "x"},
        TextLookupCase{"ByteOrderMarkDropped", {{"bom.txt", "\xEF\xBB\xBFhi"}}, "bom", "hi"},
        TextLookupCase{"PictureIsNotText", {{"Pictures/cat.png", "png"}}, "Pictures/cat", std::nullopt},
        TextLookupCase{"DirectoryIsNotAFile", {{"dir/inner.txt", "x"}}, "dir", std::nullopt},
        TextLookupCase{"Missing", {}, "missing", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceLoaderTest, JsonParsesOrSaysWhereItBroke) {
    Put("Levels/good.json", R"({"level": 3, "words": ["cat"]})");
    const fs::path bad = Put("Levels/bad.json", "{\n  \"level\": 3,\n  oops\n}");

    const auto broken = _loader.LoadJson("Levels/bad");
    ASSERT_TRUE(broken.IsError());
    const std::string error = broken.Error().Message();
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;

    const auto good = _loader.LoadJson("Levels/good");
    ASSERT_FALSE(good.IsError()) << good.Error().Message();
    EXPECT_EQ((*good)["level"], 3);
    EXPECT_EQ((*good)["words"][0], "cat");
}

TEST_F(ResourceLoaderTest, SpriteIsFoundByExtensionOrderAndDecodedLater) {
    const fs::path png = Put("Pictures/cat.png", TinyPng);
    // Same name, other extension and other pixels: had the bitmap been chosen, both the path and
    // the pixels below would differ.
    Put("Pictures/cat.bmp", OneRowBmp({0x123456}));
    const fs::path bmp = Put("Pictures/dog.bmp", OneRowBmp({0x123456}));

    const auto cat = _loader.LoadSprite("Pictures/cat").ValueOr(nullptr);
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->path(), png);
    EXPECT_FALSE(cat->IsDecoded());
    EXPECT_EQ(cat->Pixels(), TinyPngPixels);

    const auto dog = _loader.LoadSprite("Pictures/dog").ValueOr(nullptr);
    ASSERT_TRUE(dog);
    EXPECT_EQ(dog->path(), bmp);
    // 0x123456 comes back as 0x123456FF: the colour moves up one byte and the lowest byte is set
    // to 0xFF.
    EXPECT_EQ(dog->Pixels(), (std::vector<uint32_t>{0x123456FF}));

    const auto cow = _loader.LoadSprite("Pictures/cow");
    ASSERT_TRUE(cow.IsError());
    EXPECT_NE(cow.Error().Message().find("Pictures/cow"), std::string::npos) << cow.Error().Message();
}

TEST_F(ResourceLoaderTest, CacheHoldsSpritesUntilReleasedUnused) {
    Put("Pictures/cat.png", TinyPng);
    Put("Pictures/dog.png", TinyPng);
    auto cat = _loader.LoadSprite("Pictures/cat").ValueOr(nullptr);
    EXPECT_EQ(_loader.LoadSprite("Pictures/cat").ValueOr(nullptr), cat);
    // Only a weak pointer is kept: the shared one returned here dies at the end of the statement,
    // leaving the cache as the owner.
    std::weak_ptr<Sprite> dog = _loader.LoadSprite("Pictures/dog").ValueOr(nullptr);

    EXPECT_FALSE(dog.expired()) << "the cache keeps a sprite nobody holds";
    _loader.ReleaseUnused();
    EXPECT_TRUE(dog.expired());
    EXPECT_EQ(_loader.LoadSprite("Pictures/cat").ValueOr(nullptr), cat) << "a sprite still in use stays cached";

    std::weak_ptr<Sprite> weakCat = cat;
    cat.reset();
    _loader.ReclaimMemory();
    EXPECT_TRUE(weakCat.expired());
}

TEST_F(ResourceLoaderTest, NewRootForgetsCachedSprites) {
    Put("Pictures/cat.png", TinyPng);
    const auto cat = _loader.LoadSprite("Pictures/cat").ValueOr(nullptr);
    ASSERT_TRUE(cat);
    // The new root is empty, so a sprite found there could come only from the cache.
    TempDir other("assets");
    _loader.SetRoot(other.path());
    EXPECT_EQ(_loader.Root(), other.path());
    EXPECT_TRUE(_loader.LoadSprite("Pictures/cat").IsError());
    // The caller's own pointer keeps the old sprite usable after the cache has let go of it.
    EXPECT_EQ(cat->width(), 2);
}

TEST_F(ResourceLoaderTest, ExistsKnowsEveryKind) {
    Put("Pictures/cat.jpg", "not decoded here");
    Put("Levels/one.json", "{}");
    Put("plain", "x");
    EXPECT_TRUE(_loader.Exists("Pictures/cat"));
    EXPECT_TRUE(_loader.Exists("Levels/one"));
    EXPECT_TRUE(_loader.Exists("plain"));
    EXPECT_FALSE(_loader.Exists("Levels"));
    EXPECT_FALSE(_loader.Exists("Levels/two"));
}

TEST_F(ResourceLoaderTest, NamesCannotLeaveTheRoot) {
    // Each of these would reach a real file if the name were followed.
    _dir.Write("secret.txt", "secret");
    // One file of each kind lies outside the root, giving the text, JSON and sprite loads each a
    // target of their own.
    _dir.Write("secret.json", "{}");
    _dir.Write("secret.png", TinyPng);
    Put("Pictures/cat.png", TinyPng);
    // The fourth name leaves the root and comes back to a file inside it, and is still refused:
    // the way a name takes counts, not just where it ends. The fifth is absolute and the last is
    // empty.
    const std::string names[] = {"../secret",
                                 "Pictures/../../secret",
                                 "./../secret",
                                 "Pictures/../../assets/Pictures/cat",
                                 (_dir.path() / "secret").string(),
                                 ""};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto text = _loader.LoadText(name);
        ASSERT_TRUE(text.IsError());
        EXPECT_NE(text.Error().Message().find("not a relative path inside the assets"), std::string::npos)
            << text.Error().Message();
        EXPECT_TRUE(_loader.LoadJson(name).IsError());
        EXPECT_TRUE(_loader.LoadSprite(name).IsError());
        EXPECT_FALSE(_loader.Exists(name));
    }
}

// Where the game looks for its content when no --assets is given: the tree a
// build puts beside the binary, else the one an install puts under the
// prefix. Paths are relative to a prefix-like directory with the binary in bin/.
struct DefaultRootCase {
    const char* description;
    std::vector<std::string> directories; // made before the look-up
    // Written as plain files where a directory could be expected, since a file of the right name
    // must not count as a content tree.
    std::vector<std::string> files;
    const char* expected;

    friend void PrintTo(const DefaultRootCase& c, std::ostream* os) { *os << c.description; }
};

class ResourceLoaderDefaultRoot : public testing::TestWithParam<DefaultRootCase> {};

TEST_P(ResourceLoaderDefaultRoot, PrefersTheBuildTreeThenTheInstalledTree) {
    const auto& c = GetParam();
    TempDir prefix("prefix");
    fs::create_directories(prefix.path() / "bin");
    for (const auto& d : c.directories) fs::create_directories(prefix.path() / d);
    for (const auto& f : c.files) prefix.Write(f, "not a directory");
    EXPECT_EQ(ResourceLoader::DefaultRootFor(prefix.path() / "bin"), prefix.path() / c.expected);
}

// When neither place holds a directory the answer is bin/assets all the same, though no such
// directory exists; the caller gets a path, not an error.
INSTANTIATE_TEST_SUITE_P(
    Table, ResourceLoaderDefaultRoot,
    testing::Values(
        DefaultRootCase{"a build tree", {"bin/assets"}, {}, "bin/assets"},
        DefaultRootCase{"an installed game", {"share/fourfold/assets"}, {}, "share/fourfold/assets"},
        DefaultRootCase{"both: the build tree wins", {"bin/assets", "share/fourfold/assets"}, {}, "bin/assets"},
        DefaultRootCase{"neither: beside the binary", {}, {}, "bin/assets"},
        DefaultRootCase{"a file named assets beside the binary", {"share/fourfold/assets"}, {"bin/assets"},
                        "share/fourfold/assets"},
        DefaultRootCase{"an installed tree that is a file", {}, {"share/fourfold/assets"}, "bin/assets"},
        DefaultRootCase{"another game's data only", {"share/other/assets"}, {}, "bin/assets"}),
    [](const auto& info) { return CaseName(info.param.description); });

} // namespace
} // namespace ff
