// The game folders' includes of each other are the ones docs/code-layout.md
// lists: a new edge between two folders is a design change, and shows here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(FF_SOURCE_ASSETS).parent_path();
const std::set<std::string> kGameFolders = {"core", "audio", "flow", "localization", "puzzle", "rewards", "services"};

using Edges = std::map<std::string, std::set<std::string>>;

// The table of the page's "game folders" section: a folder, then the folders it includes.
Edges Documented() {
    std::ifstream page(kSource / "docs" / "code-layout.md");
    Edges edges;
    const std::regex row(R"(^(\w+)/\s+(.*)$)");
    bool inSection = false;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## The game folders";
        std::smatch m;
        if (!inSection || !std::regex_match(line, m, row) || !kGameFolders.contains(m[1])) continue;
        std::set<std::string>& to = edges[m[1]];
        std::istringstream words(m[2].str());
        for (std::string w; words >> w;)
            if (w != "(none)") to.insert(w);
    }
    return edges;
}

// What the sources include, each edge with one file that makes it.
std::map<std::pair<std::string, std::string>, std::string> Actual() {
    std::map<std::pair<std::string, std::string>, std::string> edges;
    const std::regex include(R"(^\s*#\s*include\s+"(\w+)/)");
    for (const std::string& folder : kGameFolders)
        for (const auto& entry : fs::directory_iterator(kSource / "src" / folder)) {
            std::ifstream file(entry.path());
            for (std::string line; std::getline(file, line);) {
                std::smatch m;
                if (std::regex_search(line, m, include) && m[1] != folder && kGameFolders.contains(m[1]))
                    edges.try_emplace({folder, m[1]}, entry.path().filename().string());
            }
        }
    return edges;
}

} // namespace

TEST(GameFolders, IncludeEachOtherOnlyAsTheLayoutPageSays) {
    const Edges documented = Documented();
    ASSERT_EQ(documented.size(), kGameFolders.size()) << "the page lists every game folder";
    const auto actual = Actual();
    for (const auto& [edge, file] : actual)
        EXPECT_TRUE(documented.at(edge.first).contains(edge.second))
            << edge.first << "/" << file << " includes " << edge.second
            << "/: a new edge between game folders (see docs/code-layout.md)";
    for (const auto& [from, tos] : documented)
        for (const std::string& to : tos)
            EXPECT_TRUE(actual.contains({from, to})) << from << "/ no longer includes " << to
                                                     << "/: take it out of docs/code-layout.md's table";
}
