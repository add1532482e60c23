#pragma once

// Included first by every header of platform/base/: only a target that links
// ff_base may use them.
#ifndef FF_LINKS_BASE
#error "this target includes platform/base/ but does not link ff_base"
#endif
