// SPDX-License-Identifier: MIT
// Checks shared by the tests of the save-file layer: byte images and outcomes compared by name.
#pragma once

#include "ByteDiff.h"
#include "savefile/SaveFile.h"

#include <QtTest>

#include <algorithm>
#include <vector>

// Lets a test state the bytes and the status it expects, and turns a mismatch into readable text.
// ToBytes and Patch prepare expected images in memory, without touching a file. COMPARE_STATUS
// keeps the outcome in a local, compares its status, and takes its failure message from
// StatusText, which names both statuses through StatusName. The metatype declaration lets a Status
// travel in a QVariant or a test data column, and has to stay outside the namespace because it
// specialises a Qt template.
Q_DECLARE_METATYPE(savefile::Status)

namespace testfixture {

inline Bytes ToBytes(const QByteArray& bytes) {
    // The iterator range keeps embedded zero bytes, and a char of -1 arrives as 255.
    return Bytes(bytes.begin(), bytes.end());
}

// Overwrites in place and never grows the image, so offset plus the patch length must lie within
// it: three bytes at offset 10 replace 10, 11 and 12.
inline void Patch(Bytes& image, std::int64_t offset, const Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
}

// With no default case, a compiler that checks switches can point out an enumerator left out here.
inline const char* StatusName(savefile::Status status) {
    switch (status) {
    case savefile::Status::Ok:
        return "Ok";
    case savefile::Status::UnknownKind:
        return "UnknownKind";
    case savefile::Status::CannotOpen:
        return "CannotOpen";
    case savefile::Status::NotHeroes2:
        return "NotHeroes2";
    case savefile::Status::NotAFile:
        return "NotAFile";
    case savefile::Status::OtherKind:
        return "OtherKind";
    case savefile::Status::WrongSlot:
        return "WrongSlot";
    case savefile::Status::BackupFailed:
        return "BackupFailed";
    case savefile::Status::CloseFailed:
        return "CloseFailed";
    case savefile::Status::Damaged:
        return "Damaged";
    case savefile::Status::TooShort:
        return "TooShort";
    case savefile::Status::ReadFailed:
        return "ReadFailed";
    case savefile::Status::WriteFailed:
        return "WriteFailed";
    case savefile::Status::TooLarge:
        return "TooLarge";
    case savefile::Status::Changed:
        return "Changed";
    case savefile::Status::NotItsCopy:
        return "NotItsCopy";
    case savefile::Status::Busy:
        return "Busy";
    case savefile::Status::MapUnreadable:
        return "MapUnreadable";
    case savefile::Status::Replaced:
        return "Replaced";
    case savefile::Status::SameFile:
        return "SameFile";
    case savefile::Status::LinkedFolder:
        return "LinkedFolder";
    case savefile::Status::ForeignCopy:
        return "ForeignCopy";
    case savefile::Status::Refused:
        return "Refused";
    case savefile::Status::Invalid:
        return "Invalid";
    }
    // Reached only by a value that matches no case above.
    return "?";
}

inline QByteArray StatusText(const savefile::Outcome& outcome, savefile::Status expected) {
    // Starting from a QByteArray makes each + append text; a Busy outcome with reason "locked"
    // gives "Busy (locked), expected Ok".
    return QByteArray(StatusName(outcome.status)) + " (" + outcome.reason.c_str() + "), expected " +
           StatusName(expected);
}

// The outcome is evaluated once: it is often the write itself.
#define COMPARE_STATUS(outcome, expected)                                                          \
    do {                                                                                           \
        const savefile::Outcome compared_ = (outcome);                                             \
        QVERIFY2(compared_.status == (expected),                                                   \
                 testfixture::StatusText(compared_, (expected)).constData());                      \
    } while (false)

} // namespace testfixture
