// SPDX-License-Identifier: MIT
#include "CopyCommands.h"

#include "SaveCommand.h"
#include "SaveJson.h"
#include "savefile/Backups.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveDiff.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <sys/stat.h>

namespace cli {

namespace {

using namespace savefile;

// Carries out the three commands about copies of a save: comparing two files, listing a save's
// copies and putting one back. The file work is done by savefile functions; the code here turns
// their outcomes into text and an exit code, with complaints going to `err` after "valmora: ".
// Paths pass through Shown before they are printed. These codes are RunDiff's answers, and
// RunBackups shares kTrouble for a save or a listing that fails.
constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

// Whole seconds only: 1999999999 ns counts as second 1. The result is in local time, and its 19
// characters and closing null fit the 32 bytes.
std::string MadeAt(std::int64_t madeNs) {
    const std::time_t seconds = static_cast<std::time_t>(madeNs / 1000000000);
    std::tm when{};
    localtime_r(&seconds, &when);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &when);
    return text;
}

// A path as the terminal may show it: a name's newline or escape sequence never forges a
// line nor reaches the terminal as a command.
std::string Shown(const std::string& path) {
    return PrintableName(path);
}

} // namespace

int RunDiff(const std::string& before, const std::string& after, bool json, std::ostream& out,
            std::ostream& err) {
    const DiffOutcome compared = DiffSaveFiles(before, after);
    if (!compared.outcome.ok()) {
        err << "valmora: " << Shown(compared.failedPath) << ": "
            << PrintableOutcome(compared.outcome, false) << "\n";
        return kTrouble;
    }
    // The files were read but cannot be set against each other. That is trouble, not a difference,
    // so exit code 1 keeps meaning "compared and not alike".
    if (compared.mismatch) {
        err << "valmora: " << DescribeMismatch(compared, Shown(before), Shown(after)) << "\n";
        return kTrouble;
    }
    std::string text;
    for (const Difference& difference : compared.diff.differences)
        text += (json ? DifferenceAsJson(difference)
                      : PrintableName(difference.subject.english()) + ": " + difference.phrase()) +
                "\n";
    if (compared.diff.otherBytes > 0)
        text +=
            (json ? OtherBytesAsJson(compared.diff.otherBytes) : compared.diff.otherBytesLine()) +
            "\n";
    // A result that could not be written out gives 2, so a script does not take lost output for an
    // answer.
    if (!Say(out, err, text)) return kTrouble;
    return compared.diff.empty() ? kSame : kDifferent;
}

int RunBackups(const std::string& save, std::ostream& out, std::ostream& err) {
    // Copies are listed for a save that is there: a name mistyped or a folder is said so.
    struct stat info;
    // errno is kept at once, before other calls can change it. `info` is filled only when stat
    // succeeds, so S_ISREG is tested only when `looked` is 0.
    const int looked = ::stat(save.c_str(), &info) == 0 ? 0 : errno;
    if (looked != 0 || !S_ISREG(info.st_mode)) {
        err << "valmora: " << Shown(save) << ": ";
        if (looked == ENOENT || looked == ENOTDIR)
            err << "There is no file of this name.\n";
        else if (looked != 0)
            err << "The save could not be looked at: " << std::strerror(looked) << ".\n";
        else if (S_ISDIR(info.st_mode))
            err << "This is a folder, not a save file.\n";
        else
            err << "This is not a save file.\n";
        return kTrouble;
    }
    std::vector<BackupCopy> copies;
    if (const Outcome listed = ListBackups(save, copies); !listed.ok()) {
        err << "valmora: " << Shown(save) << ": " << PrintableOutcome(listed, false) << "\n";
        return kTrouble;
    }
    std::string text;
    for (const BackupCopy& copy : copies)
        text += MadeAt(copy.madeNs) + "  " + Shown(copy.path) + "\n";
    // Having no copies is an answer, not an error: it goes to `out` with kDone.
    if (text.empty()) text = "No copies of " + Shown(save) + " in " + Shown(BackupFolder()) + "\n";
    return Say(out, err, text) ? kDone : kRefused;
}

int RunRestore(const std::string& save, const std::string& copy, std::ostream& out,
               std::ostream& err) {
    if (const Outcome restored = RestoreCopy(save, copy); !restored.ok()) {
        // The file at fault is named: the copy when it is the copy's.
        err << "valmora: " << Shown(restored.ofCopy ? copy : save) << ": "
            << PrintableOutcome(restored, true) << "\n";
        return kRefused;
    }
    return Say(out, err, Shown(save) + ": put back from " + Shown(copy) + "\n") ? kDone : kRefused;
}

} // namespace cli
