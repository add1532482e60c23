#include "platform/base/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ff::browser {

// The page's script (tools/web/pre.js) defines the Module functions called
// here. The game runs on a worker; the calls go to the page's thread, which
// owns the file system, the storage and the window, without waiting.
#ifdef __EMSCRIPTEN__

void PersistData() {
    MAIN_THREAD_ASYNC_EM_ASM({ if (Module.ffPersist) Module.ffPersist(); });
}

bool OpenAddress(const std::string& url) {
    // Waits for the page's thread: the address lives in this frame.
    return MAIN_THREAD_EM_ASM_INT(
               {
                   if (typeof window === 'undefined') return 0;
                   window.open(UTF8ToString($0), '_blank', 'noopener');
                   return 1;
               },
               url.c_str()) != 0;
}

void NoteFramePresented() {
    MAIN_THREAD_ASYNC_EM_ASM({ if (Module.ffFramePresented) Module.ffFramePresented(); });
}

#else

void PersistData() {}
bool OpenAddress(const std::string&) { return false; }
void NoteFramePresented() {}

#endif

} // namespace ff::browser
