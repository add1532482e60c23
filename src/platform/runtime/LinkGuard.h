#pragma once

// Included first by every header of platform/runtime/: only a target that links
// ff_runtime may use them.
#ifndef FF_LINKS_RUNTIME
#error "this target includes platform/runtime/ but does not link ff_runtime"
#endif
