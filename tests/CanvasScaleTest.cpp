/*
 * Loads the game's scene on a headless screen of each listed size and checks the weight its root
 * canvas scaler ends up with: 0.5 at heights of up to 1.86 times the width, 0 from 1.87 on. The
 * weight is read after two frames, because it is settled as the scene starts and not by loading
 * alone.
 */
#include <memory>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "TempDir.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiLayout.h"
#include "scene/GameScene.h"

namespace {

struct ScreenCase {
    const char* what;
    int width, height;
    float match; // the root canvas scaler's weight once the scene has started
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.what;
}

class CanvasScale : public testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScale, TallScreensScaleByWidthAlone) {
    // Declared before the backend, so the directory outlasts the host that uses it.
    ff::TempDir dir("scale");
    ff::HostOptions options;
    options.dataDir = dir.path();
    options.assetsDir = FF_TEST_ASSETS;
    options.languageName = "English";
    options.headlessWidth = GetParam().width;
    options.headlessHeight = GetParam().height;
    // Must come before LoadScene, which reports an error for a scene it does not know.
    RegisterGameScene();
    ff::HeadlessBackend backend(options);
    ASSERT_FALSE(backend.host().LoadScene("Game").IsError());
    backend.RunFrames(2);
    ff::Object* canvas = backend.host().scene().Find("Canvas");
    EXPECT_FLOAT_EQ(canvas->GetComponent<ff::CanvasScaler>()->matchWidthOrHeight, GetParam().match);
    // At weight 0 the width alone sets the scale, so screens 500 and 1080 pixels wide both get a
    // layout 1080 units wide.
    if (GetParam().match == 0) {
        EXPECT_FLOAT_EQ(ff::RectSizeOf(*canvas).x, 1080) << "the layout keeps its full width";
    }
    backend.host().Quit();
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasScale,
                         testing::Values(ScreenCase{"the reference 9 by 16", 1080, 1920, 0.5f},
                                         ScreenCase{"exactly 1.86 keeps the scene's weight", 500, 930, 0.5f},
                                         ScreenCase{"1.87 scales by width", 500, 935, 0.0f},
                                         ScreenCase{"a tall 9 by 20 phone", 1080, 2400, 0.0f}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

} // namespace
