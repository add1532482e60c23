#pragma once

// Included first by every header of scene/: only a target that links ff_scene
// may use them.
#ifndef FF_LINKS_SCENE
#error "this target includes scene/ but does not link ff_scene"
#endif
