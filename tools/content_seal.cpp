// Runs the game's own start-up content check over a built asset tree in full
// and, when it finds nothing wrong, writes the content manifest there, so
// that later starts recognise the checked content with one look at each
// file instead of reading it all again. Run by the build:
//   content_seal ASSET_DIR
// Exit 0 with the manifest written; 1 with the check's one line (and no
// manifest) when the content has a fault; 2 for a bad command line.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/content/ContentError.h"
#include "platform/content/ContentManifest.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "scene/GameScene.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: content_seal ASSET_DIR\n");
        return 2;
    }
    const fs::path assets = argv[1];
    std::error_code ec;
    // An old manifest would let the check pass without looking.
    fs::remove(assets / ff::ContentManifest::kFileName, ec);
    const fs::path data = fs::temp_directory_path() / ("fourfold-content-seal-" + std::to_string(getpid()));
    ff::ErrorOr<void> sealed;
    {
        ff::HostOptions options;
        options.dataDir = data;
        options.assetsDir = assets;
        options.languageName = "English";
        RegisterGameScene();
        ff::HeadlessBackend backend(options);
        sealed = backend.host().LoadScene("Game");
        if (auto error = ff::ContentError::First(); !sealed.IsError() && error) sealed = ff::Error(*error);
    }
    fs::remove_all(data, ec);
    if (sealed.IsError()) {
        std::fprintf(stderr, "%s\n", sealed.Error().Message().c_str());
        return 1;
    }
    if (auto written = ff::ContentManifest::Write(assets); written.IsError()) {
        std::fprintf(stderr, "content_seal: %s\n", written.Error().Message().c_str());
        return 1;
    }
    return 0;
}
