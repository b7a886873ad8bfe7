// SPDX-License-Identifier: MIT
#include "SaveMessages.h"

#include "savefile/OutcomeText.h"

QString DescribeFailure(const savefile::Outcome& outcome, SaveAction action) {
    return QString::fromLocal8Bit(
        savefile::DescribeOutcome(outcome, action == SaveAction::Writing).c_str());
}

std::optional<savefile::SaveContent> ReadSaveContent(const std::string& path, QString& why) {
    std::optional<savefile::SaveContent> content;
    if (const savefile::Outcome read = savefile::SaveContent::Read(path, content); !read.ok()) {
        why = DescribeFailure(read, SaveAction::Reading);
        return std::nullopt;
    }
    return content;
}
