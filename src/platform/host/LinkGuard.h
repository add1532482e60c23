#pragma once

// Included first by every header of platform/host/: only a target that links
// ff_host may use them.
#ifndef FF_LINKS_HOST
#error "this target includes platform/host/ but does not link ff_host"
#endif
