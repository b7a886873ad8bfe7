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
#include <functional>

using namespace savefile;
using namespace testfixture;

namespace {

// Writes values that depend on `salt`, so two writes in a row change the save twice.
using Writer = std::function<Outcome(const std::string& path, int salt)>;

Writer ByName(const QString& name) {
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
    }
    return {};
}

const char* OpName(FileOp op) {
    static const char* const names[] = {"stat",    "open", "fstat", "read",  "write",
                                        "reserve", "sync", "close", "mkdir", "unlink",
                                        "rename"};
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
        QTest::newRow("skills and army, first write of the run") << "fields" << true;
        QTest::newRow("skills and army, a later write") << "fields" << false;
        QTest::newRow("spell book, first write of the run") << "spells" << true;
        QTest::newRow("spell book, a later write") << "spells" << false;
    }

    void everyCallFails() {
        QFETCH(QString, writer);
        QFETCH(bool, firstOfRun);
        const Writer write = ByName(writer);

        // One run with nothing failing: the calls a write makes, and the save after it.
        std::vector<FileOp> calls;
        Bytes written;
        {
            QTemporaryDir start;
            SaveFixture save(".GX2");
            SetBackupFolder(start.filePath(QStringLiteral("Backups")).toStdString());
            FailingFiles files;
            UsingFiles use(files);
            if (!firstOfRun) QVERIFY(write(save.path(), 1).ok());
            files.log.clear();
            COMPARE_STATUS(write(save.path(), 2), Status::Ok);
            calls = files.log;
            written = save.bytes();
        }
        QVERIFY(calls.size() > 8);
        QCOMPARE(std::count(calls.begin(), calls.end(), FileOp::MakeDir), firstOfRun ? 1 : 0);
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
        const auto rename = std::find(calls.begin(), calls.end(), FileOp::Rename);
        if (firstOfRun) {
            QVERIFY(rename != calls.end());
            const auto copyWrite = std::find(calls.begin(), rename, FileOp::Write);
            QVERIFY(copyWrite != rename);
            QVERIFY(std::find(copyWrite, rename, FileOp::Sync) != rename);
            QCOMPARE(std::count(rename, calls.end(), FileOp::Write), 1);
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
            const Bytes before = save.bytes();
            QVERIFY(before != written);
            files.log.clear();
            files.failAt = static_cast<int>(n);

            const Outcome outcome = write(save.path(), 2);

            QVERIFY2(!outcome.ok(), where.constData());
            QVERIFY2(outcome.status != Status::Damaged, where.constData());
            if (outcome.status == Status::CloseFailed) {
                QVERIFY2(op == FileOp::Close, where.constData());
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
                // A half-made copy is taken away again.
                std::error_code error;
                QVERIFY2(std::filesystem::is_empty(backups, error) || error, where.constData());
            }
        }
    }
};

QTEST_APPLESS_MAIN(WriteFailuresTest)
#include "tst_WriteFailures.moc"
