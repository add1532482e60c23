#include "platform/base/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <atomic>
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

std::optional<std::string> TakePageLine() {
    // How many lines wait on the page's side: raised there as each comes.
    static std::atomic<int> waiting{0};
    static_assert(std::atomic<int>::is_always_lock_free);
    static const bool told = [] {
        MAIN_THREAD_EM_ASM({ if (Module.ffLinesAt) Module.ffLinesAt($0); }, &waiting);
        return true;
    }();
    (void)told;
    if (waiting.load() <= 0) return std::nullopt;
    const int length = MAIN_THREAD_EM_ASM_INT({ return Module.ffNextLineLength(); });
    if (length < 0) return std::nullopt;
    std::string line(std::size_t(length) + 1, '\0');
    MAIN_THREAD_EM_ASM({ Module.ffTakeLine($0, $1); }, line.data(), int(line.size()));
    line.resize(std::size_t(length));
    waiting.fetch_sub(1);
    return line;
}

void NoteFramePresented(double costMs) {
    MAIN_THREAD_ASYNC_EM_ASM({ if (Module.ffFramePresented) Module.ffFramePresented($0); }, costMs);
}

#else

void PersistData() {}
bool OpenAddress(const std::string&) { return false; }
std::optional<std::string> TakePageLine() { return std::nullopt; }
void NoteFramePresented(double) {}

#endif

} // namespace ff::browser
