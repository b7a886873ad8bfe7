// SPDX-License-Identifier: MIT
// Every call a write makes, failed in turn: the save is left either as it was or fully
// written, the failure is never reported as success, and the message names what failed.
#include "common/FailingFiles.h"
#include "common/SaveChecks.h"
#include "common/SaveFixture.h"
#include "savefile/Backups.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

using namespace savefile;
using namespace testfixture;
namespace fs = std::filesystem;

namespace {

// Writes values that depend on `salt`, so two writes in a row change the save twice.
using Writer = std::function<Outcome(const std::string& path, int salt)>;

Writer ByName(const QString& name) {
    if (name.startsWith(QLatin1String("restore")))
        return [name](const std::string& path, int salt) {
            // A save with a second name is put back in place.
            const fs::path second = fs::path(path).parent_path() / "OTHER.GX2";
            if (name == QLatin1String("restore in place") && !fs::exists(second))
                fs::create_hard_link(path, second);
            // A copy beside the save: the save as it is with one hero renamed.
            Bytes bytes = SaveFixture::readFile(path);
            bytes[static_cast<std::size_t>(1963 + 20 * 250)] =
                static_cast<std::uint8_t>('A' + salt);
            const std::string copy = path.substr(0, path.find_last_of('/')) + "/COPY.GX2";
            std::ofstream(copy, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            return RestoreCopy(path, copy);
        };
    if (name == QLatin1String("spells"))
        return [](const std::string& path, int salt) {
            std::array<std::uint8_t, kSpellCount> spells{};
            for (std::size_t i = 0; i < spells.size(); ++i)
                spells[i] = (i + static_cast<std::size_t>(salt)) % 2;
            return WriteSpellArea(path, 20, spells);
        };
    return [](const std::string& path, int salt) {
        const HeroFields values{
            {7, 8, 9, 10, 11}, {1, 2, 3, 4, 5}, {salt, salt + 1, salt + 2, salt + 3}};
        return WriteHeroFields(path, 20, values);
    };
}

// The words the message must hold for a failed call of `op` (any one of them).
QStringList Naming(FileOp op) {
    switch (op) {
    case FileOp::Stat:
    case FileOp::Open:
    case FileOp::FStat:
        return {QStringLiteral("open"), QStringLiteral("read")};
    case FileOp::Read:
        return {QStringLiteral("read")};
    case FileOp::Write:
        return {QStringLiteral("writing it")};
    case FileOp::Reserve:
        return {QStringLiteral("reserving the space")};
    case FileOp::Sync:
        return {QStringLiteral("flushing it to disk")};
    case FileOp::Close:
        return {QStringLiteral("closing")};
    case FileOp::MakeDir:
        return {QStringLiteral("making the folder")};
    case FileOp::Remove:
        return {QStringLiteral("removing")};
    case FileOp::Rename:
        return {QStringLiteral("naming it")};
    case FileOp::Chmod:
        return {QStringLiteral("permissions")};
    case FileOp::List:
        return {QStringLiteral("listing the folder")};
    case FileOp::Lock:
        return {QStringLiteral("locking it")};
    case FileOp::Chown:
        return {QStringLiteral("owner")};
    }
    return {};
}

// A copy made by the write before gets another name, so the write under test never meets
// its name (two copies within one second): every run then makes the same calls.
void SetAsideCopies(const std::string& backups) {
    std::error_code error;
    int n = 0;
    std::vector<fs::path> copies;
    for (const auto& entry : fs::recursive_directory_iterator(backups, error))
        if (entry.is_regular_file() && entry.path().filename() != kSavePathNote)
            copies.push_back(entry.path());
    for (const fs::path& copy : copies)
        fs::rename(copy, copy.parent_path() / ("set aside " + std::to_string(++n)));
}

// Copies an earlier version left in the top folder: two of this save's, one of another's.
const char* const kFlatCopies[] = {"SAVE 2026-01-01 00-00-00.GX2", "SAVE 2026-01-02 00-00-00.GX2",
                                   "OTHER 2026-01-01 00-00-00.GX2"};

void PutFlatCopies(const std::string& backups) {
    fs::create_directories(backups);
    for (const char* name : kFlatCopies)
        std::ofstream(fs::path(backups) / name) << "old copy";
}

// The files in the backup folder and its folders, by their paths inside it: the copies,
// whole or half made (a folder's note of its save's path is no copy).
std::set<std::string> CopiesIn(const std::string& backups) {
    std::set<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(backups, error))
        if (entry.is_regular_file() && entry.path().filename() != kSavePathNote)
            files.insert(fs::relative(entry.path(), backups).string());
    return files;
}

const char* OpName(FileOp op) {
    static const char* const names[] = {"stat",    "open",  "fstat", "read",  "write",
                                        "reserve", "sync",  "close", "mkdir", "unlink",
                                        "rename",  "chmod", "list",  "lock",  "chown"};
    return names[static_cast<int>(op)];
}

} // namespace

class WriteFailuresTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetBackupFolder({}); }

    void everyCallFails_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("firstOfRun"); // the copy is made first
        QTest::addColumn<bool>("flat");       // copies an earlier version left lie in Backups
        QTest::newRow("skills and army, first write of the run") << "fields" << true << false;
        QTest::newRow("skills and army, a later write") << "fields" << false << false;
        QTest::newRow("skills and army, earlier copies beside") << "fields" << true << true;
        QTest::newRow("spell book, first write of the run") << "spells" << true << false;
        QTest::newRow("spell book, a later write") << "spells" << false << false;
        QTest::newRow("a copy put back, first write of the run") << "restore" << true << false;
        QTest::newRow("a copy put back, a later write") << "restore" << false << false;
        QTest::newRow("a copy put back, earlier copies beside") << "restore" << true << true;
        QTest::newRow("a copy put back in place, first write of the run")
            << "restore in place" << true << false;
        QTest::newRow("a copy put back in place, a later write")
            << "restore in place" << false << false;
    }

    void everyCallFails() {
        QFETCH(QString, writer);
        QFETCH(bool, firstOfRun);
        QFETCH(bool, flat);
        const Writer write = ByName(writer);

        // One run with nothing failing: the calls a write makes, and the save after it.
        std::vector<FileOp> calls;
        Bytes written;
        {
            QTemporaryDir start;
            SaveFixture save(".GX2");
            const std::string backups = start.filePath(QStringLiteral("Backups")).toStdString();
            SetBackupFolder(backups);
            FailingFiles files;
            UsingFiles use(files);
            if (!firstOfRun) QVERIFY(write(save.path(), 1).ok());
            SetAsideCopies(backups);
            if (flat) PutFlatCopies(backups);
            files.log.clear();
            COMPARE_STATUS(write(save.path(), 2), Status::Ok);
            calls = files.log;
            written = save.bytes();
        }
        // Putting a copy back always copies the save first, so it can be undone.
        const bool restore = writer == QLatin1String("restore");
        const bool copies = firstOfRun || writer.startsWith(QLatin1String("restore"));
        QVERIFY(calls.size() > 8);
        // The backup folder and the save's own folder in it.
        QCOMPARE(std::count(calls.begin(), calls.end(), FileOp::MakeDir), copies ? 2 : 0);
        // Only the save's folder is listed, for every copy.
        QCOMPARE(std::count(calls.begin(), calls.end(), FileOp::List), copies ? 1 : 0);
        // The order that makes the failures below mean anything: a call left out would not
        // fail, it would just be missing. The save's block goes in one write, is synced after
        // it and before the close; the copy is synced before it gets its name.
        const auto lastOf = [&](FileOp op) {
            return std::find(calls.rbegin(), calls.rend(), op).base() - calls.begin() - 1;
        };
        QCOMPARE(calls.back(), FileOp::Close);
        QVERIFY(lastOf(FileOp::Write) >= 0);
        QVERIFY(lastOf(FileOp::Write) < lastOf(FileOp::Sync));
        QVERIFY(lastOf(FileOp::Sync) < lastOf(FileOp::Close));
        // A new folder of the save's gets its note, synced before it is named, before the
        // copy is written.
        auto copyWrite = std::find(calls.begin(), calls.end(), FileOp::Write);
        if (firstOfRun) {
            const auto noteNamed = std::find(copyWrite, calls.end(), FileOp::Rename);
            QVERIFY(std::find(copyWrite, noteNamed, FileOp::Sync) < noteNamed);
            copyWrite = std::find(noteNamed, calls.end(), FileOp::Write);
        }
        QCOMPARE(std::count(calls.begin(), copyWrite, FileOp::Rename), firstOfRun ? 1 : 0);
        const auto rename = std::find(copyWrite, calls.end(), FileOp::Rename);
        if (copies) {
            QVERIFY(rename != calls.end());
            QVERIFY(std::find(copyWrite, rename, FileOp::Sync) != rename);
            QCOMPARE(std::count(rename, calls.end(), FileOp::Write), 1);
            // The new save is synced before it takes the save's name.
            if (restore) {
                const auto written = calls.begin() + lastOf(FileOp::Write);
                const auto named = calls.begin() + lastOf(FileOp::Rename);
                QVERIFY(std::find(written, named, FileOp::Sync) < named);
                QVERIFY(lastOf(FileOp::Sync) > lastOf(FileOp::Rename)); // and its folder
            }
        } else {
            QVERIFY(rename == calls.end());
            QCOMPARE(std::count(calls.begin(), calls.end(), FileOp::Write), 1);
        }

        for (std::size_t n = 1; n <= calls.size(); ++n) {
            const FileOp op = calls[n - 1];
            const QByteArray where =
                QByteArray("call ") + QByteArray::number(qulonglong(n)) + " (" + OpName(op) + ")";
            QTemporaryDir start;
            const std::string backups = start.filePath(QStringLiteral("Backups")).toStdString();
            SetBackupFolder(backups);
            SaveFixture save(".GX2");
            FailingFiles files;
            UsingFiles use(files);
            if (!firstOfRun) QVERIFY(write(save.path(), 1).ok());
            SetAsideCopies(backups);
            if (flat) PutFlatCopies(backups);
            const Bytes before = save.bytes();
            const std::set<std::string> copiesBefore = CopiesIn(backups);
            QVERIFY(before != written);
            files.log.clear();
            files.failAt = static_cast<int>(n);

            const Outcome outcome = write(save.path(), 2);

            QVERIFY2(!outcome.ok(), where.constData());
            QVERIFY2(outcome.status != Status::Damaged, where.constData());
            if (outcome.status == Status::CloseFailed) {
                // Only a step after the whole new bytes are in: a save's close, or the sync of
                // the folder a put-back copy was renamed in.
                QVERIFY2(op == FileOp::Close ||
                             (restore && (op == FileOp::Open || op == FileOp::Sync)),
                         where.constData());
                COMPARE_BYTES(save.bytes(), written);
            } else {
                COMPARE_BYTES(save.bytes(), before);
                QVERIFY2(outcome.failedOp == op, where.constData());
            }
            const QString message = QString::fromLocal8Bit(DescribeOutcome(outcome, true).c_str());
            QVERIFY2(message.contains(QString::fromLocal8Bit(std::strerror(EIO))),
                     (where + ": " + message.toUtf8()).constData());
            bool named = false;
            for (const QString& word : Naming(op))
                named = named || message.contains(word);
            QVERIFY2(named, (where + ": " + message.toUtf8()).constData());
            if (outcome.status == Status::BackupFailed) {
                QVERIFY2(message.contains(QStringLiteral("copy")), where.constData());
                QVERIFY2(message.startsWith(QStringLiteral("Nothing was written")),
                         where.constData());
                // A half-made copy is taken away again; an earlier version's copies stay
                // where they were.
                QVERIFY2(CopiesIn(backups) == copiesBefore, where.constData());
            }
            // Nothing half-made stays beside the save either.
            for (const auto& entry : fs::directory_iterator(save.folder())) {
                const std::string name = entry.path().filename().string();
                QVERIFY2(name == "SAVE.GX2" || name == "COPY.GX2" || name == "OTHER.GX2",
                         (where + ": " + name.c_str()).constData());
            }
        }
    }
};

QTEST_APPLESS_MAIN(WriteFailuresTest)
#include "tst_WriteFailures.moc"
