/*
 * Records content files by size and modification time, and later tells from those alone whether
 * they have changed. Write puts a header and one line per file into the manifest; Matches reads
 * the lines back and stops at the first difference. Both go through Look, so the recorded and the
 * current figures are taken the same way.
 */
#include "platform/content/ContentManifest.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

namespace ff {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "fourfold content manifest 1";
// What the start's content check reads; fonts are checked on their own, and
// sounds the game can do without.
constexpr const char* kCheckedFolders[] = {"Levels", "Localization", "Pictures", "Riddles"};

struct Seen {
    bool ok = false;
    int64_t size = 0, mtimeNs = 0;
};

// stat follows links, so a linked file counts with its target's size and time. Anything but a
// regular file is not ok.
Seen Look(const std::string& file) {
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {true, int64_t(st.st_size), int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

} // namespace

bool ContentManifest::Matches(const fs::path& root) {
    std::ifstream in(root / kFileName, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line != kHeader) return false;
    std::string file = root.string() + '/';
    const std::size_t base = file.size();
    std::size_t listed = 0;
    while (std::getline(in, line)) {
        // <size> <modification time in ns> <path under the root>
        long long size = 0, mtime = 0;
        int used = 0;
        // %n stores the characters consumed so far and does not count in the result, hence 2. The
        // rest of the line is the path, spaces included: for "12 34 Levels/a.json", used is 6.
        if (std::sscanf(line.c_str(), "%lld %lld %n", &size, &mtime, &used) != 2 || used <= 0 ||
            std::size_t(used) >= line.size())
            return false;
        file.resize(base);
        file.append(line, std::size_t(used));
        const Seen seen = Look(file);
        if (!seen.ok || seen.size != size || seen.mtimeNs != mtime) return false;
        ++listed;
    }
    // A header with no files under it does not match.
    return listed > 0;
}

ErrorOr<void> ContentManifest::Write(const fs::path& root) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const char* folder : kCheckedFolders) {
        for (fs::recursive_directory_iterator it(root / folder, fs::directory_options::follow_directory_symlink, ec),
             end;
             !ec && it != end; it.increment(ec))
            if (it->is_regular_file()) files.push_back(it->path().lexically_relative(root).generic_string());
        if (ec) return Error("cannot list " + (root / folder).string() + ": " + ec.message());
    }
    std::sort(files.begin(), files.end());
    const fs::path target = root / kFileName;
    // Written under another name and renamed once the stream is closed, so a failed write leaves
    // an earlier manifest as it was.
    fs::path partial = target;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << kHeader << '\n';
        for (const std::string& relative : files) {
            const Seen seen = Look((root / relative).string());
            if (!seen.ok) return Error("cannot read " + relative);
            out << seen.size << ' ' << seen.mtimeNs << ' ' << relative << '\n';
        }
        if (!out.flush()) return Error("cannot write " + partial.string());
    }
    fs::rename(partial, target, ec);
    if (ec) return Error("cannot write " + target.string() + ": " + ec.message());
    return {};
}

} // namespace ff
