#pragma once

// Included first by every header of platform/animation/: only a target that links
// ff_animation may use them.
#ifndef FF_LINKS_ANIMATION
#error "this target includes platform/animation/ but does not link ff_animation"
#endif
