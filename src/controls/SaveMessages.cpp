// SPDX-License-Identifier: MIT
#include "SaveMessages.h"

#include "savefile/OutcomeText.h"

QString DescribeFailure(const savefile::Outcome& outcome, SaveAction action) {
    return QString::fromLocal8Bit(
        savefile::DescribeOutcome(outcome, action == SaveAction::Writing).c_str());
}
