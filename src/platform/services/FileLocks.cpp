#include "platform/services/FileLocks.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/base/Browser.h"

namespace ff {

std::optional<FileLocks::Holder> FileLocks::HolderOf(const std::filesystem::path& file, int64_t first,
                                                     int64_t last) {
    // In a browser the data directory belongs to one page's file system:
    // no other process can hold a lock on it.
    if constexpr (browser::kBuild) return std::nullopt;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    std::ifstream table("/proc/locks");
    // "1: POSIX  ADVISORY  WRITE 1234 fe:01:131 120 120", with "->" after the
    // number for a process still waiting; the device is major:minor in hex.
    for (std::string line; std::getline(table, line);) {
        std::istringstream in(line);
        std::string number, kind, mode, access, device, start, end;
        long pid = 0;
        in >> number >> kind;
        if (kind == "->") continue; // waiting, not holding
        in >> mode >> access >> pid >> device >> start >> end;
        if (!in || kind != "POSIX" || pid <= 0 || pid == ::getpid()) continue;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(device.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
        if (major != major(info.st_dev) || minor != minor(info.st_dev) || inode != info.st_ino) continue;
        char* rest = nullptr;
        const int64_t from = std::strtoll(start.c_str(), &rest, 10);
        if (*rest) continue;
        const int64_t to = end == "EOF" ? INT64_MAX : std::strtoll(end.c_str(), &rest, 10);
        if (*rest || to < first || from > last) continue;
        Holder holder;
        holder.pid = int(pid);
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::getline(comm, holder.name);
        return holder;
    }
    return std::nullopt;
}

} // namespace ff
