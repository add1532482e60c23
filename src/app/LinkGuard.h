#pragma once

// Included first by every header of app/: only a target that links ff_app
// may use them.
#ifndef FF_LINKS_APP
#error "this target includes app/ but does not link ff_app"
#endif
