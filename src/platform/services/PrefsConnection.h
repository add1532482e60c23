#pragma once

#include "platform/services/LinkGuard.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <cstdio>
#include <string_view>
#include <thread>

#include "platform/services/PrefsStore.h"

// The store's SQLite connection, shared by the store (PrefsStore.cpp) and
// the code that opens and mends its file (PrefsStoreOpen.cpp). Included only
// by those two.

namespace ff {

struct PrefsConnection {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* all = nullptr;

    PrefsConnection() = default;
    PrefsConnection(const PrefsConnection&) = delete;
    PrefsConnection& operator=(const PrefsConnection&) = delete;
    ~PrefsConnection() {
        for (sqlite3_stmt* s : {get, set, has, remove, removeAll, all})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }

    void ReportWriteFailure(std::string_view what) const {
        fmt::print(stderr, "fourfold: could not save preference \"{}\" ({})\n", what, sqlite3_errmsg(db));
    }
};

struct PrefsStore::Impl : PrefsConnection {
    std::thread backup;
    std::thread logStart; // starts the run's log beside the start
    // Every write waits for the log to be started: two writers would only
    // make the game's wait for the other's lock.
    void AwaitLog() {
        if (logStart.joinable()) logStart.join();
    }
    ~Impl() {
        AwaitLog();
        if (backup.joinable()) backup.join();
    }
};

} // namespace ff
