#include "puzzle/LevelContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/base/Utf8.h"
#include "platform/content/ResourceLoader.h"
#include "puzzle/LevelInfo.h"

namespace {

// What the check reads from disk for one episode: the episode, or why it
// could not be loaded, and the header verdict of each level's first four
// pictures, in the order of allLevels.
struct EpisodeRead {
    ff::ErrorOr<std::shared_ptr<LevelInfo>> info = ff::Error("not read");
    std::vector<std::vector<ff::ErrorOr<void>>> headers;
};

EpisodeRead ReadEpisode(int episode, ff::ResourceLoader& loader) {
    EpisodeRead read;
    read.info = LevelInfo::Load(episode, &loader);
    if (read.info.IsError()) return read;
    read.headers.reserve((*read.info)->allLevels.size());
    for (const Level& level : (*read.info)->allLevels) {
        auto& verdicts = read.headers.emplace_back();
        for (std::size_t i = 0; i < level.allPictures.size() && i < 4; ++i)
            verdicts.push_back(level.allPictures[i]->CheckHeader());
    }
    return read;
}

// One early read at a time; it is handed over once, so a later check (a
// scene built again, content changed on disk) reads the files afresh.
class EarlyRead {
public:
    static EarlyRead& Instance() {
        static EarlyRead instance;
        return instance;
    }

    void Start(std::filesystem::path root, int episodes) {
        std::lock_guard lock(_mutex);
        JoinLocked();
        _root = std::move(root);
        _episodes.assign(std::size_t(std::max(episodes, 0)), {});
        // A loader of its own: the process-wide one may be pointed elsewhere
        // while the worker reads, and its last error is shared.
        _loader = std::make_unique<ff::ResourceLoader>(_root);
        _worker = std::thread([this] {
            for (std::size_t i = 0; i < _episodes.size(); ++i) _episodes[i] = ReadEpisode(int(i) + 1, *_loader);
        });
    }

    // Empty when nothing was read early under `root`.
    std::vector<EpisodeRead> Take(const std::filesystem::path& root) {
        std::lock_guard lock(_mutex);
        JoinLocked();
        std::vector<EpisodeRead> taken;
        if (_root == root) taken = std::move(_episodes);
        _episodes.clear();
        _root.clear();
        _loader.reset();
        return taken;
    }

    // A start that ends before its check must not leave the worker running
    // while the process tears down.
    ~EarlyRead() {
        std::lock_guard lock(_mutex);
        JoinLocked();
    }

private:
    void JoinLocked() {
        if (_worker.joinable()) _worker.join();
    }

    std::mutex _mutex;
    std::thread _worker;
    std::filesystem::path _root;
    std::unique_ptr<ff::ResourceLoader> _loader;
    std::vector<EpisodeRead> _episodes;
};

std::string AssetName(const ff::Sprite& sprite) {
    const auto relative = sprite.path().lexically_relative(ff::ResourceLoader::Instance().Root());
    return (relative.empty() ? sprite.path() : relative).generic_string();
}

// `headers`, when given, are the verdicts read early for this level's pictures.
ff::ErrorOr<void> CheckLevel(const Level& level, const std::vector<ff::ErrorOr<void>>* headers, const std::string& file,
                             int number, const LevelContentCheck::Rules& rules) {
    const std::string where = fmt::format("content error: {}: level {}", file, number);
    if (level.allPictures.size() < 4)
        return ff::Error(fmt::format("{} has {} pictures; four are shown", where, level.allPictures.size()));
    for (std::size_t i = 0; i < 4; ++i)
        if (const ff::ErrorOr<void> header = headers ? (*headers)[i] : level.allPictures[i]->CheckHeader();
            header.IsError())
            return ff::Error(fmt::format("content error: {}: {}; it is picture {} of level {} in {}",
                               AssetName(*level.allPictures[i]), header.Error().Message(), i + 1, number, file));
    for (const std::string& code : rules.languageCodes) {
        const LocalizedAnswer* localized = level.AnswerFor(code);
        if (!localized) return ff::Error(fmt::format("{} has no answer for \"{}\"", where, code));
        const std::size_t letters = ff::Utf8::Length(localized->answer);
        if (letters == 0 || letters > std::size_t(rules.tileCount))
            return ff::Error(fmt::format("{}: the \"{}\" answer \"{}\" has {} letters; the tiles hold 1 to {}", where, code,
                               localized->answer, letters, rules.tileCount));
    }
    return {};
}

} // namespace

ff::ErrorOr<void> LevelContentCheck::FirstFault(const Rules& rules) {
    const auto root = ff::ResourceLoader::Instance().Root();
    std::vector<EpisodeRead> early = EarlyRead::Instance().Take(root);
    for (int episode = 1; episode <= rules.totalEpisodes; ++episode) {
        const bool readEarly = std::size_t(episode) <= early.size();
        EpisodeRead read;
        if (readEarly)
            read = std::move(early[std::size_t(episode) - 1]);
        else
            read.info = LevelInfo::Load(episode);
        if (read.info.IsError()) return std::move(read.info).Error();
        const LevelInfo& info = **read.info;
        const std::string file = LevelInfo::PathOf(episode) + ".json";
        if (info.episodeNumber != episode)
            return ff::Error(fmt::format("content error: {}: says it is episode {}", file, info.episodeNumber));
        for (int number = 1; number <= rules.levelsPerEpisode; ++number) {
            const Level* level = info.FindLevel(number);
            if (!level) return ff::Error(fmt::format("content error: {}: level {} is missing", file, number));
            const std::size_t index = std::size_t(level - info.allLevels.data());
            const auto* headers = readEarly ? &read.headers[index] : nullptr;
            FF_TRY(CheckLevel(*level, headers, file, number, rules));
        }
    }
    return {};
}

void LevelContentCheck::StartReading(int episodes) {
    EarlyRead::Instance().Start(ff::ResourceLoader::Instance().Root(), episodes);
}
