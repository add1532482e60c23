#pragma once

// Included first by every header of platform/ui/: only a target that links
// ff_ui may use them.
#ifndef FF_LINKS_UI
#error "this target includes platform/ui/ but does not link ff_ui"
#endif
