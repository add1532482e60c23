/*
 * Runs every shipped example script through the real game binary in a child process, as a reader
 * of the README would. The scripts are collected from the examples directory when the tests are
 * registered, so a new .txt file there becomes a test without any change here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"

namespace ff {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ExampleScripts() {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(FF_EXAMPLES_DIR))
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
    // Directory iteration has no set order; sorting keeps the order of the tests stable.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// The screenshots a script asks for, as it names them.
std::vector<std::string> Screenshots(const fs::path& script) {
    std::vector<std::string> files;
    std::ifstream in(script);
    // A command counts only at the very start of a line; 11 is the length of the word and its
    // space, which leaves the file name.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("screenshot ", 0) == 0) files.push_back(line.substr(11));
    return files;
}

class Example : public ::testing::TestWithParam<fs::path> {};

// The README points newcomers at these scripts: each must run to its end,
// answering every line and writing its screenshots where it was started.
TEST_P(Example, RunsHeadlessToTheEnd) {
    TempDir run("example");
    // The seed and clock are fixed to make runs repeatable. The child starts in the temporary
    // directory, so relative screenshot names end up there.
    ChildProcess game({FF_BINARY, "--headless", "--seed", "1", "--clock", "2024-05-01T09:00:00", "--data-dir",
                       (run.path() / "data").string(), "--assets", FF_TEST_ASSETS, "--script", GetParam().string()},
                      run.path().string());
    ASSERT_TRUE(game.started());
    std::string out, err;
    EXPECT_EQ(game.Finish(&out, &err), 0) << err;
    EXPECT_EQ(err, "");
    std::istringstream lines(out);
    int answers = 0;
    for (std::string line; std::getline(lines, line); ++answers)
        EXPECT_TRUE(nlohmann::json::parse(line).contains("cmd")) << line;
    // Without this, a script that printed nothing would pass the loop above.
    EXPECT_GT(answers, 0);
    for (const auto& shot : Screenshots(GetParam()))
        EXPECT_TRUE(fs::is_regular_file(run.path() / shot)) << shot;
}

INSTANTIATE_TEST_SUITE_P(Shipped, Example, ::testing::ValuesIn(ExampleScripts()), [](const auto& info) {
    std::string name = info.param.stem().string();
    // GoogleTest accepts only letters, digits and underscores here, so a-b becomes a_b. The cast
    // matters because isalnum is undefined for negative char values.
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

} // namespace
} // namespace ff
