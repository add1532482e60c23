#include "platform/services/LocalAnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/CaughtError.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/PrivateFiles.h"
#include "platform/services/WallClock.h"

namespace ff {

namespace {

// The whole line in one write to a file opened for appending: the kernel
// puts it at the end in one piece, and nothing waits in a buffer of ours.
// A log whose last line was cut off (a full disk, a copy cut short) gets the
// new line after a line break, so only that one line is lost. Returns 0 or
// the errno of the failure.
[[nodiscard]] int Append(const std::filesystem::path& file, std::string line) {
    const int fd = PrivateFiles::Open(file, O_RDWR | O_APPEND);
    if (fd < 0) return errno;
    struct stat info {};
    char last = '\n';
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n')
        line.insert(line.begin(), '\n');
    std::size_t done = 0;
    int error = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        done += std::size_t(n);
    }
    ::close(fd);
    return error;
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
        const int error = Append(file, Line(DateTimeCode::Format(WallClock::Now()), name));
        // Said once a run: the game goes on, only its events are not kept.
        if (error != 0 && !_failureReported.exchange(true))
            std::fprintf(stderr, "fourfold: %s cannot be written (%s); events are not kept\n",
                         file.c_str(), std::strerror(error));
    } catch (...) {
        LogCaught("keeping an analytics event", "the event is not kept");
    }
}

void LocalAnalyticsLog::CheckAndFixDependenciesAsync(CheckDone done) {
    // Read here, not on the worker: the check is of the directory the game
    // runs with now.
    const std::filesystem::path dir = DataDirectory::Path();
    const auto check = [dir, done = std::move(done)] {
        AnalyticsCheckStatus status = AnalyticsCheckStatus::Unavailable;
        try {
            // Events are kept in the data directory: one that cannot be
            // made, or written, leaves the service unavailable. Why is not
            // said again here: the preferences store says it once at start
            // ("preferences will not be kept: …"), and the game goes on
            // without this service.
            const bool usable =
                !dir.empty() && !PrivateFiles::MakeDirectory(dir).IsError() && ::access(dir.c_str(), W_OK) == 0;
            if (usable) status = AnalyticsCheckStatus::Available;
            if (done) done(status);
        } catch (...) {
            LogCaught("the analytics check", "the service stays unavailable");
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
