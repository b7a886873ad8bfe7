// SPDX-License-Identifier: MIT
// One writer at a time: a write waits while another opening holds the save's lock, then
// checks what it writes over, and that the name still leads to the file it holds, under the
// lock; a writer that waits too long is refused. The lock is held here by the test itself.
#include "common/ByteDiff.h"
#include "common/HoldLock.h"
#include "common/SaveChecks.h"
#include "common/SaveFixture.h"
#include "savefile/Backups.h"
#include "savefile/OutcomeText.h"
#include "savefile/SaveFile.h"
#include "savefile/SaveRecords.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace savefile;
using namespace testfixture;
namespace fs = std::filesystem;

class WriteLockTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SetBackupFolder({}); }

    // What the holder does before it lets go: nothing, write into the bytes the writer read,
    // put another file under the save's name, or hold on until the writer gives up.
    void aWriterWaitsForTheLock_data() {
        QTest::addColumn<QString>("writer"); // "record": a hero's record span; "put back"
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("status");
        const int ok = int(Status::Ok), changed = int(Status::Changed),
                  replaced = int(Status::Replaced), busy = int(Status::Busy);
        QTest::newRow("record: let go, written on top") << "record"
                                                        << "nothing" << ok;
        QTest::newRow("record: its bytes changed meanwhile") << "record"
                                                             << "change" << changed;
        QTest::newRow("record: the save replaced meanwhile") << "record"
                                                             << "replace" << replaced;
        QTest::newRow("record: held too long") << "record"
                                               << "hold" << busy;
        QTest::newRow("put back: let go, put back") << "put back"
                                                    << "nothing" << ok;
        QTest::newRow("put back: the save replaced meanwhile") << "put back"
                                                               << "replace" << replaced;
        QTest::newRow("put back: held too long") << "put back"
                                                 << "hold" << busy;
    }

    void aWriterWaitsForTheLock() {
        QFETCH(QString, writer);
        QFETCH(QString, holder);
        QFETCH(int, status);
        QTemporaryDir start;
        const std::string backups = start.filePath(QStringLiteral("Backups")).toStdString();
        SetBackupFolder(backups);
        SaveFixture save(".GM1");
        save.setSkills(3, {7, 3, 2, 1});
        const std::string copy = (save.folder() / "COPY.GM1").string();
        Bytes copyBytes = save.bytes();
        copyBytes[std::size_t(save.field(3, SaveFixture::kSkills + 2))] = 9;
        WriteBytes(copy, copyBytes);

        // The writer reads before the holder writes: the record it will write over.
        std::optional<SaveRecords> content;
        QVERIFY(SaveRecords::Read(save.path(), content).ok());
        HeroRecord edited = content->hero(3);
        QVERIFY(edited.setPrimarySkill(0, 48).ok());

        const Bytes before = save.bytes();
        const int held = HoldLock(save.path());
        QVERIFY(held >= 0);
        Bytes holders = before; // what the save holds when the holder lets go
        Bytes replacement = before;
        replacement[std::size_t(save.field(3, SaveFixture::kSkills + 3))] = 77;
        std::atomic<bool> waited{false}, writerDone{false};
        std::thread other([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            // The writer has started and must not have written while the lock is held.
            waited = save.bytes() == before;
            if (holder == QLatin1String("change")) {
                holders[std::size_t(save.field(3, SaveFixture::kSkills + 1))] = 55;
                save.setByte(save.field(3, SaveFixture::kSkills + 1), 55);
            } else if (holder == QLatin1String("replace")) {
                const std::string fresh = (save.folder() / "fresh.tmp").string();
                WriteBytes(fresh, replacement);
                fs::rename(fresh, save.path());
            } else if (holder == QLatin1String("hold")) {
                while (!writerDone)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            ::close(held);
        });
        const Outcome outcome =
            writer == QLatin1String("record")
                ? WriteHeroRecord(save.path(), content->kind(), 3, content->hero(3), edited)
                : RestoreCopy(save.path(), copy);
        writerDone = true;
        other.join();

        COMPARE_STATUS(outcome, static_cast<Status>(status));
        QVERIFY(waited);
        const Bytes after = save.bytes();
        if (holder == QLatin1String("replace")) {
            // The write never landed in the file that took the name, nor was it said saved.
            COMPARE_BYTES(after, replacement);
            QVERIFY(DescribeOutcome(outcome, true).find("nothing was written") !=
                    std::string::npos);
        } else if (status != int(Status::Ok)) {
            COMPARE_BYTES(after, holders);
            QVERIFY(DescribeOutcome(outcome, true).find("nothing was written") !=
                    std::string::npos);
        } else if (writer == QLatin1String("record")) {
            Bytes expected = before;
            expected[std::size_t(save.field(3, SaveFixture::kSkills))] = 48;
            COMPARE_BYTES(after, expected);
        } else {
            COMPARE_BYTES(after, copyBytes);
        }
        // A refused write made no copy either: the copy is made under the lock.
        if (status != int(Status::Ok)) QVERIFY(!fs::exists(backups) || fs::is_empty(backups));
    }
};

QTEST_APPLESS_MAIN(WriteLockTest)
#include "tst_WriteLock.moc"
