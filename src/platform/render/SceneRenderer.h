#pragma once

#include "platform/render/LinkGuard.h"

#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/ErrorOr.h"

struct SDL_Renderer;

namespace ff {

class Scene;
class UiLayout;
struct DrawList;

// Draws the scene's canvases with an SDL renderer into its current target,
// at the target's pixel size: canvases by sorting order, then tree order,
// clipped by scroll viewports and masks, with cached textures for texts and
// sprites. Fonts come from <asset root>/Fonts (the resource loader's root
// unless one is given).
class SceneRenderer {
public:
    // The fonts are content the game cannot show text without: a content
    // error line naming the first font under <asset root>/Fonts that is
    // missing or unreadable, when one is.
    static ErrorOr<void> CheckFonts(const std::filesystem::path& assetRoot);

    explicit SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetRoot = {});
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the scene. The target is taken to hold what the last Draw left
    // in it (when it is the same target at the same size), so only the part
    // of the picture that changed is drawn again. `laidOut`, when given, is
    // the scene's layout of this frame at the target's size, one that laying
    // out again would not change (UiSystem::SettledLayout): it is drawn from
    // instead of laying the scene out once more.
    void Draw(Scene& scene, const UiLayout* laidOut = nullptr);
    // The target no longer holds the last Draw (it was made anew or lost its
    // pixels): the next Draw draws all of it.
    void ForgetTarget();
    // Whether the current scene would draw differently from the last Draw
    // (something changed or animates); Draw right after reuses the work.
    bool NeedsRedraw();
    bool NeedsRedraw(Scene& scene, const UiLayout* laidOut = nullptr);
    // Writes what the renderer's target holds (call after Draw, before the
    // frame is presented); false with `error` saying why.
    ErrorOr<void> SavePng(const std::string& file) const;

    std::size_t cachedTextCount() const;
    // What the last Draw drew, as plain data (for the frame benchmark's bare
    // replay through SDL alone).
    const DrawList& drawList() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Renders the scene headless into an off-screen surface of the given size
// with a software renderer and writes it as PNG.
ErrorOr<void> RenderSceneToPng(Scene& scene, int widthPx, int heightPx, const std::string& file);

} // namespace ff
