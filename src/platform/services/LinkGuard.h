#pragma once

// Included first by every header of platform/services/: only a target that links
// ff_services may use them.
#ifndef FF_LINKS_SERVICES
#error "this target includes platform/services/ but does not link ff_services"
#endif
