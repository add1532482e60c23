#pragma once

// Included first by every header of platform/content/: only a target that links
// ff_content may use them.
#ifndef FF_LINKS_CONTENT
#error "this target includes platform/content/ but does not link ff_content"
#endif
