// SPDX-License-Identifier: MIT
#include "CopyCommands.h"

#include "SaveCommand.h"
#include "SaveJson.h"
#include "savefile/Backups.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveDiff.h"

#include <ctime>

namespace cli {

namespace {

using namespace savefile;

constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

bool Say(std::ostream& out, std::ostream& err, const std::string& text) {
    out << text;
    out.flush();
    if (out) return true;
    err << "valmora: cannot write the output\n";
    return false;
}

std::string MadeAt(std::int64_t madeNs) {
    const std::time_t seconds = static_cast<std::time_t>(madeNs / 1000000000);
    std::tm when{};
    localtime_r(&seconds, &when);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &when);
    return text;
}

} // namespace

int RunDiff(const std::string& before, const std::string& after, bool json, std::ostream& out,
            std::ostream& err) {
    const DiffOutcome compared = DiffSaveFiles(before, after);
    if (!compared.outcome.ok()) {
        err << "valmora: " << compared.failedPath << ": "
            << DescribeOutcome(compared.outcome, false) << "\n";
        return kTrouble;
    }
    if (compared.mismatch) {
        err << "valmora: " << DescribeMismatch(compared, before, after) << "\n";
        return kTrouble;
    }
    std::string text;
    for (const Difference& difference : compared.diff.differences)
        text += (json ? DifferenceAsJson(difference)
                      : PrintableName(difference.subject) + ": " + difference.phrase()) +
                "\n";
    if (compared.diff.otherBytes > 0)
        text +=
            (json ? OtherBytesAsJson(compared.diff.otherBytes) : compared.diff.otherBytesLine()) +
            "\n";
    if (!Say(out, err, text)) return kTrouble;
    return compared.diff.empty() ? kSame : kDifferent;
}

int RunBackups(const std::string& save, std::ostream& out, std::ostream& err) {
    std::string text;
    for (const BackupCopy& copy : ListBackups(save))
        text += MadeAt(copy.madeNs) + "  " + copy.path + "\n";
    if (text.empty()) text = "No copies of " + save + " in " + BackupFolder() + "\n";
    return Say(out, err, text) ? kDone : kRefused;
}

int RunRestore(const std::string& save, const std::string& copy, std::ostream& out,
               std::ostream& err) {
    if (const Outcome restored = RestoreCopy(save, copy); !restored.ok()) {
        // The file at fault is named: the copy when it is the copy's.
        err << "valmora: " << (restored.ofCopy ? copy : save) << ": "
            << DescribeOutcome(restored, true) << "\n";
        return kRefused;
    }
    return Say(out, err, save + ": put back from " + copy + "\n") ? kDone : kRefused;
}

} // namespace cli
