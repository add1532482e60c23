#pragma once

#include "platform/services/LinkGuard.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace ff {

// Replaces one file atomically (see AtomicFile) on a worker thread, so the
// frame that changed it does not wait for the disk. Only the newest contents
// matter: a write asked for while an older one is still waiting replaces it.
// Whatever is pending is written before the writer is destroyed.
class BackgroundFileWriter {
public:
    // `what` names the file's contents in the one line a failed write prints.
    BackgroundFileWriter(std::filesystem::path file, std::string what);
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    void Write(std::string contents);
    // Returns once everything asked for so far is on the disk (or failed).
    void Flush();

private:
    void Run();

    const std::filesystem::path _file;
    const std::string _what;
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    std::optional<std::string> _pending;
    bool _writing = false;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace ff
