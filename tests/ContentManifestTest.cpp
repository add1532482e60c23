#include "platform/content/ContentManifest.h"

#include "CaseName.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

namespace ff {
namespace {

namespace fs = std::filesystem;

// A small checked tree: what the manifest records, and what a start then
// finds on the disk.
class ContentManifestTest : public testing::Test {
protected:
    ContentManifestTest() {
        _dir.Write("Levels/Episode-1.json", "{\"episodeNumber\": 1}");
        _dir.Write("Pictures/cat.png", std::string(300, 'p'));
        _dir.Write("Localization/Xmls/strings-en.xml", "<Strings/>");
        _dir.Write("Riddles/riddles-en.json", "[]");
        _dir.Write("Sounds/tick.wav", "RIFF");
    }
    const fs::path& root() const { return _dir.path(); }
    TempDir _dir{"manifest"};
};

TEST_F(ContentManifestTest, TheTreeItWasWrittenForMatches) {
    EXPECT_FALSE(ContentManifest::Matches(root())) << "no manifest yet";
    ASSERT_FALSE(ContentManifest::Write(root()).IsError());
    EXPECT_TRUE(ContentManifest::Matches(root()));
    // Sounds are not part of the check: a new one says nothing about it.
    _dir.Write("Sounds/tick.wav", "RIFF and more");
    EXPECT_TRUE(ContentManifest::Matches(root()));
}

// Every way a checked file can differ from the one the build checked sends
// the start to the full check.
struct ChangeCase {
    const char* name;
    std::function<void(TempDir&)> change;
};

class ContentManifestChange : public ContentManifestTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ContentManifestChange, MakesItNoLongerMatch) {
    ASSERT_FALSE(ContentManifest::Write(root()).IsError());
    GetParam().change(_dir);
    EXPECT_FALSE(ContentManifest::Matches(root()));
}

// The old modification time put back on new bytes of another length.
void KeepTime(TempDir& dir, const std::string& relative, const std::string& bytes) {
    const fs::path file = dir.path() / relative;
    struct stat before{};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    dir.Write(relative, bytes);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

const ChangeCase kChanges[] = {
    {"a level removed", [](TempDir& d) { fs::remove(d.path() / "Levels/Episode-1.json"); }},
    {"a picture rewritten with the same length",
     [](TempDir& d) {
         const fs::path file = d.path() / "Pictures/cat.png";
         const auto old = fs::last_write_time(file);
         d.Write("Pictures/cat.png", std::string(300, 'q'));
         fs::last_write_time(file, old + std::chrono::seconds(1));
     }},
    {"a picture cut short at its old time", [](TempDir& d) { KeepTime(d, "Pictures/cat.png", "p"); }},
    {"a table grown at its old time",
     [](TempDir& d) { KeepTime(d, "Localization/Xmls/strings-en.xml", "<Strings>and more</Strings>"); }},
    {"a directory in a riddle file's place",
     [](TempDir& d) {
         fs::remove(d.path() / "Riddles/riddles-en.json");
         fs::create_directories(d.path() / "Riddles/riddles-en.json");
     }},
    {"the manifest damaged", [](TempDir& d) { d.Write(ContentManifest::kFileName, "fourfold content manifest 1\n12 x\n"); }},
    {"the manifest of another kind", [](TempDir& d) { d.Write(ContentManifest::kFileName, "[]\n"); }},
    {"the manifest empty", [](TempDir& d) { d.Write(ContentManifest::kFileName, ""); }},
};

INSTANTIATE_TEST_SUITE_P(Table, ContentManifestChange, testing::ValuesIn(kChanges),
                         [](const auto& info) { return CaseName(info.param.name); });

} // namespace
} // namespace ff
