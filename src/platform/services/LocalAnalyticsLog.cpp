#include "platform/services/LocalAnalyticsLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/services/DataDirectory.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/PrivateFiles.h"
#include "platform/services/WallClock.h"

namespace ff {

namespace {

// The whole line in one write to a file opened for appending: the kernel
// puts it at the end in one piece, and nothing waits in a buffer of ours.
bool Append(const std::filesystem::path& file, const std::string& line) {
    const int fd = PrivateFiles::Open(file, O_WRONLY | O_APPEND);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    ::close(fd);
    return done == line.size();
}

} // namespace

LocalAnalyticsLog::~LocalAnalyticsLog() {
    std::lock_guard lock(_checkMutex);
    if (_check.joinable()) _check.join();
}

std::filesystem::path LocalAnalyticsLog::FilePath() {
    const std::filesystem::path dir = DataDirectory::Path();
    return dir.empty() ? dir : dir / kFileName;
}

std::string LocalAnalyticsLog::Line(std::string_view time, std::string_view name) {
    nlohmann::ordered_json line;
    line["time"] = time;
    line["event"] = name;
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void LocalAnalyticsLog::LogEvent(std::string_view name) {
    try {
        const std::filesystem::path file = FilePath();
        if (file.empty()) return;
        Append(file, Line(DateTimeCode::Format(WallClock::Now()), name));
    } catch (...) {
    }
}

void LocalAnalyticsLog::CheckAndFixDependenciesAsync(CheckDone done) {
    // Read here, not on the worker: the check is of the directory the game
    // runs with now.
    const std::filesystem::path dir = DataDirectory::Path();
    const auto check = [dir, done = std::move(done)] {
        AnalyticsCheckStatus status = AnalyticsCheckStatus::Unavailable;
        try {
            if (!dir.empty()) {
                PrivateFiles::MakeDirectory(dir);
                if (::access(dir.c_str(), W_OK) == 0) status = AnalyticsCheckStatus::Available;
            }
            if (done) done(status);
        } catch (...) {
        }
    };
    std::lock_guard lock(_checkMutex);
    if (_check.joinable()) _check.join();
    try {
        _check = std::thread(check);
    } catch (...) {
        // No thread to be had: the check still completes, here.
        check();
    }
}

} // namespace ff
