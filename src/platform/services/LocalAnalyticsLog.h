#pragma once

#include "platform/services/LinkGuard.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/services/AnalyticsService.h"

namespace ff {

// The analytics service of a desktop build: every event becomes one line of
// `analytics.jsonl` in the data directory, {"time":"YYYY-MM-DDTHH:MM:SS",
// "event":NAME} with the local wall-clock time. Each line goes to the file in
// one append as the event is logged, so a game that is killed has lost none
// of the events it sent. Without a data directory, or when the file cannot
// be written, events are dropped (the latter said once on stderr).
class LocalAnalyticsLog : public AnalyticsService {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    LocalAnalyticsLog() = default;
    // Waits for a start-up check still running.
    ~LocalAnalyticsLog() override;
    LocalAnalyticsLog(const LocalAnalyticsLog&) = delete;
    LocalAnalyticsLog& operator=(const LocalAnalyticsLog&) = delete;

    // The file in the current data directory (empty when there is none).
    static std::filesystem::path FilePath();
    // The line written for an event at a local time.
    static std::string Line(std::string_view time, std::string_view name);

    void LogEvent(std::string_view name) override;
    // On a worker: makes the data directory when it is missing and sees that
    // the log can be written there.
    void CheckAndFixDependenciesAsync(CheckDone done) override;
    void ObtainDefaultApp() override { _started = true; }
    bool started() const override { return _started; }

private:
    std::mutex _checkMutex;
    std::thread _check;
    std::atomic<bool> _started = false;
    std::atomic<bool> _failureReported = false;
};

} // namespace ff
