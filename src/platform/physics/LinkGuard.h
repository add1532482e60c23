#pragma once

// Included first by every header of platform/physics/: only a target that links
// ff_physics may use them.
#ifndef FF_LINKS_PHYSICS
#error "this target includes platform/physics/ but does not link ff_physics"
#endif
