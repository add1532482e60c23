#pragma once

// Included first by every header of platform/render/: only a target that links
// ff_render may use them.
#ifndef FF_LINKS_RENDER
#error "this target includes platform/render/ but does not link ff_render"
#endif
