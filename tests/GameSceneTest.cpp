/*
 * Checks that the scene, the localization tables and the names used to reach screens agree with
 * each other. Each test builds its own Game, so nothing carries over between them. The first walks
 * the scene's objects for text tags and looks them up in the parsed tables, the second looks
 * screens up by path, and the last drives the home buttons with taps and the back key.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "localization/LocalizedText.h"
#include "platform/animation/Animator.h"
#include "platform/base/XmlDocument.h"
#include "platform/base/XmlElement.h"
#include "platform/content/ResourceLoader.h"
#include "platform/runtime/Scene.h"

namespace {

using namespace GameTest;
// A table that cannot be loaded fails here and gives an empty set, so the caller then also reports
// each tag as lacking.
std::set<std::string> TagsOf(const std::string& code) {
    auto text = ff::ResourceLoader::Instance().LoadText("Localization/Xmls/strings-" + code);
    EXPECT_FALSE(text.IsError()) << code;
    std::set<std::string> tags;
    if (text.IsError()) return tags;
    auto doc = ff::XmlDocument::Parse(*text);
    doc.Root().ForEachDescendant("string", [&](const ff::XmlElement& e) {
        if (auto name = e.Attribute("name")) tags.insert(*name);
        return true;
    });
    return tags;
}

TEST(GameScene, EveryTagTheSceneShowsIsInEveryTable) {
    Game game;
    std::set<std::string> used = {"txtEpisode", "txtLevel"}; // asked for by code
    game.host().scene().Walk([&](ff::Object& o) {
        if (auto* localized = o.GetComponent<LocalizedText>())
            if (!localized->txtTag.empty()) used.insert(localized->txtTag);
        return true;
    });
    // Two tags are seeded above, so passing needs at least nine more from the scene; a walk that
    // found nothing would otherwise leave the loop below almost idle.
    EXPECT_GT(used.size(), 10u);
    for (const char* code : {"en", "fr", "de", "it", "es", "sv"}) {
        const auto tags = TagsOf(code);
        for (const auto& tag : used) EXPECT_TRUE(tags.count(tag)) << "strings-" << code << " lacks " << tag;
    }
}

TEST(GameScene, EveryScreenIsThereUnderItsNameAndStartsClosed) {
    Game game;
    game.driver().Frames(1);
    struct Screen {
        const char* name;
        bool closesWithAnimation;
    };
    const Screen screens[] = {
        {"HomeScreen", false},          {"EpisodeScreen", false},      {"LevelScreen", false},
        {"GameScreen", false},          {"Shop", true},                {"Settings", true},
        {"QuitGame", true},             {"SelectLanguage", true},      {"CommonPopup", true},
        {"RevealCharacterPopup", true}, {"RemoveLettersPopup", true},  {"GetMoreCoins", true},
        {"LevelComplete", true},        {"AdStartsShowingPanel", true},
    };
    for (const Screen& s : screens) {
        ff::Object* o = game.host().scene().Find(std::string("Canvas/") + s.name);
        ASSERT_NE(o, nullptr) << s.name;
        // The name is wrapped in std::string because comparing two const char* would compare
        // addresses.
        EXPECT_EQ(o->activeSelf(), std::string(s.name) == "HomeScreen") << s.name;
        EXPECT_EQ(o->GetComponent<ff::Animator>() != nullptr, s.closesWithAnimation) << s.name;
    }
}

TEST(GameScene, HomeButtonsOpenTheirScreensThroughTheGate) {
    Game game;
    game.driver().Wait(1);
    struct Case {
        const char* button;
        const char* opens;
    };
    // The cases share one Game, so each has to end on the home screen with the input gate open
    // before the next tap.
    for (const Case c : {Case{"btnSettings", "Settings"}, Case{"btnShop", "Shop"}, Case{"btnEpisodes", "EpisodeScreen"}}) {
        auto tap = game.driver().Tap(c.button);
        ASSERT_TRUE(tap.ok()) << tap.error;
        EXPECT_EQ(tap.output["hit"], tap.output["path"]) << c.button;
        ASSERT_TRUE(WaitForScreen(game, c.opens));
        EXPECT_EQ(game.state()["screenStack"].back(), c.opens);
        game.driver().KeyBack();
        WaitForScreen(game, "HomeScreen");
        EXPECT_EQ(game.state()["screenStack"].back(), "HomeScreen") << c.opens << " closes with the back key";
    }
}

} // namespace
