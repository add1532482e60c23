#pragma once

// Included first by every header of platform/audio/: only a target that links
// ff_audio may use them.
#ifndef FF_LINKS_AUDIO
#error "this target includes platform/audio/ but does not link ff_audio"
#endif
