/*
 * Carries out an export or import of saved progress without starting the game. Run settles the
 * data directory and hands over to one of two paths, which both take the directory's lock before
 * opening the store and report a failure as a line on err and an exit code. An export goes on
 * while another process holds the directory, reading only, but an import stops. The import
 * compares before it applies, so a refusal to lower progress comes before any of the file's values
 * are written.
 */
#include "app/ProgressCommand.h"

#include <filesystem>
#include <memory>
#include <string>

#include "app/ExitCode.h"
#include "flow/ProgressFile.h"
#include "app/GameLauncher.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/DataDirectoryLock.h"
#include "platform/services/PrefsStore.h"

namespace ff {

namespace {

std::string Describe(const std::vector<ProgressFile::Loss>& losses) {
    std::string text;
    for (std::size_t i = 0; i < losses.size(); ++i) {
        const auto& loss = losses[i];
        // Three losses read "A, B and C": the last one is joined by "and", those between by a
        // comma.
        if (i > 0) text += i + 1 == losses.size() ? " and " : ", ";
        // An empty language marks the loss of coins; otherwise the numbers are levels in that
        // language.
        if (loss.language.empty())
            text += "the coins from " + std::to_string(loss.from) + " to " + std::to_string(loss.to);
        else
            text += loss.language + " from level " + std::to_string(loss.from) + " to " + std::to_string(loss.to);
    }
    return text;
}

int Export(const std::filesystem::path& dataDir, const std::string& file, std::ostream& out, std::ostream& err) {
    const std::filesystem::path db = dataDir / "prefs.db";
    std::error_code ec;
    // Opening would make a fresh store: a new player's progress is not worth a file.
    if (!std::filesystem::exists(db, ec)) {
        err << "fourfold: nothing to export to " << file << ": " << dataDir.string() << " holds no saved game\n";
        return ExitCode::kProgressFileError;
    }
    // A running game's directory is only read: nothing in it changes.
    DataDirectoryLock hold = DataDirectoryLock::Take(dataDir);
    // ExitCodeFor is not used here because it would also refuse Taken, which an export can live
    // with.
    if (hold.outcome() == DataDirectoryLock::Outcome::NotPrivate) {
        err << "fourfold: " << hold.why() << '\n';
        return ExitCode::kDataDirectoryNotPrivate;
    }
    // Taken means that another process has the directory, hence the read-only store. Since hold is
    // declared before prefs, it is destroyed after it, and the lock object outlives the open
    // store.
    auto prefs = hold.outcome() == DataDirectoryLock::Outcome::Taken ? PrefsStore::OpenReadOnly(db)
                                                                    : PrefsStore::Open(db);
    if (prefs.IsError()) {
        err << "fourfold: cannot export to " << file << ": " << prefs.Error().Message() << '\n';
        return ExitCode::kProgressFileError;
    }
    if (auto written = ProgressFile::Write(**prefs, file); written.IsError()) {
        err << "fourfold: cannot export to " << file << ": " << written.Error().Message() << '\n';
        return ExitCode::kProgressFileError;
    }
    out << "fourfold: exported the progress in " << dataDir.string() << " to " << file << '\n';
    return ExitCode::kSuccess;
}

int Import(const std::filesystem::path& dataDir, const std::string& file, bool allowLower, std::ostream& out,
           std::ostream& err) {
    // Checked whole before the store is even opened: a bad file touches nothing.
    ProgressFile::ReadResult read = ProgressFile::Read(file);
    if (!read.contents) {
        err << "fourfold: cannot import " << file << ": " << read.why << "; nothing was changed\n";
        return ExitCode::kProgressFileError;
    }
    const DataDirectoryLock hold = DataDirectoryLock::Take(dataDir);
    // Taken and NotPrivate give a code other than 0 and stop the import; Held and Unavailable give
    // 0 and let it go on, as at a normal launch.
    if (const int refused = GameLauncher::ExitCodeFor(hold)) {
        err << "fourfold: " << hold.why() << "; nothing was changed\n";
        return refused;
    }
    auto opened = PrefsStore::Open(dataDir / "prefs.db");
    if (opened.IsError()) {
        err << "fourfold: cannot import " << file << ": " << opened.Error().Message() << "; nothing was changed\n";
        return ExitCode::kProgressFileError;
    }
    // The reference points into what opened owns, so opened must stay alive until the import is
    // done.
    PrefsStore& prefs = **opened;
    const auto losses = ProgressFile::Losses(prefs, *read.contents);
    // With --allow-lower the losses are still worked out but no longer stop the import. Without
    // it, one loss is enough to refuse the whole file, under an exit code of its own.
    if (!losses.empty() && !allowLower) {
        err << "fourfold: " << file << " was not imported: it would lower " << Describe(losses)
            << "; give --allow-lower to import it all the same\n";
        return ExitCode::kWouldLowerProgress;
    }
    if (auto applied = ProgressFile::Apply(prefs, *read.contents); applied.IsError()) {
        // The message promises an unchanged store, so it relies on Apply being all or nothing.
        err << "fourfold: cannot import " << file << ": " << applied.Error().Message() << "; nothing was changed\n";
        return ExitCode::kProgressFileError;
    }
    out << "fourfold: imported " << file << " into " << dataDir.string() << '\n';
    return ExitCode::kSuccess;
}

} // namespace

// At least one of exportFile and importFile must be set, since importFile is dereferenced
// unchecked when there is no export; with both set, the export wins. GameLauncher::Run comes here
// before filling in its own default directory, so the default is looked up here too.
int ProgressCommand::Run(const LaunchOptions& launch, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dataDir =
        launch.host.dataDir.empty() ? DataDirectory::Default() : launch.host.dataDir;
    // A normal launch can go on without a data directory, but here there would be nothing to read
    // or change.
    if (dataDir.empty()) {
        err << "fourfold: no data directory could be found; give one with --data-dir\n";
        return ExitCode::kProgressFileError;
    }
    if (launch.exportFile) return Export(dataDir, *launch.exportFile, out, err);
    return Import(dataDir, *launch.importFile, launch.allowLower, out, err);
}

} // namespace ff
