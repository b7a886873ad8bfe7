#include "SaveMessages.h"

using savefile::Status;

QString DescribeFailure(const savefile::Outcome& outcome, SaveAction action) {
    const QString reason = QString::fromLocal8Bit(outcome.reason.c_str());
    switch (outcome.status) {
    case Status::CannotOpen:
        return action == SaveAction::Reading
                   ? QStringLiteral("The save could not be opened for reading: %1.").arg(reason)
                   : QStringLiteral("The save could not be opened for writing: %1.").arg(reason);
    case Status::NotHeroes2:
    case Status::UnknownKind:
        return QStringLiteral("This file is not a Heroes of Might and Magic II save.");
    case Status::TooShort:
        return QStringLiteral("The save file is too short for this hero; nothing was written.");
    case Status::ReadFailed:
        return QStringLiteral("The save could not be read: %1.").arg(reason);
    case Status::WriteFailed:
        return QStringLiteral("Writing the save failed: %1.").arg(reason);
    case Status::Ok:
        break;
    }
    return {};
}
