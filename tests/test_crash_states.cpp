// A power cut at every moment of an examination and its save, on a model of
// the disk. The writer tells every step it takes while a subject answers,
// steps back and changes an answer, the examination is saved, and a second
// one begins: files made, bytes written, data synced, names given, removed,
// folders synced. From them every disk a power cut can leave is rebuilt:
// data not synced lost or cut short (or its block zeroed), folder changes
// not followed by the folder's sync undone in any combination. On each, the
// next start's choice must offer a whole state that was written, of the
// examination being taken, no older than the last one on the disk for sure;
// a saved archive file is whole or absent.
#include "drive_widgets.h"
#include "test_program.h"

#include "common/file_writer.h"
#include "record/kept_examination.h"
#include "subject/personal_data_dialog.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QSet>
#include <QtTest>
#include <map>
#include <mutex>

namespace {

struct Op {
    WriteStep step;
    QByteArray path, target, data;
};
std::mutex opsMutex;
QList<Op> ops;

void recordOp(WriteStep step, const QByteArray& path, const QByteArray& target, QByteArrayView data)
{
    std::lock_guard lock(opsMutex);
    ops.append({ step, path, target, data.toByteArray() });
}

QByteArray folderOf(const QByteArray& path)
{
    return path.left(path.lastIndexOf('/'));
}

// A change of a folder's entries: `name` given `inode` (-1: removed).
struct Entry {
    qsizetype op;
    QByteArray folder, name;
    int inode;
};

// The disk as the program's steps leave it, and every disk a power cut
// after step k may leave instead.
class DiskModel {
public:
    explicit DiskModel(const QList<Op>& steps)
    {
        std::map<QByteArray, int> live;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const Op& op = steps.at(i);
            switch (op.step) {
            case WriteStep::Create:
                m_writes.append(QList<std::pair<qsizetype, QByteArray>>());
                live[op.path] = int(m_writes.size() - 1);
                m_entries.append({ i, folderOf(op.path), op.path, live[op.path] });
                break;
            case WriteStep::Write:
                m_writes[live.at(op.path)].append({ i, op.data });
                break;
            case WriteStep::SyncFile:
                m_syncs.append({ i, live.at(op.path) });
                break;
            case WriteStep::SyncFolder:
                m_folderSyncs.append({ i, op.path });
                break;
            case WriteStep::Rename:
            case WriteStep::Link:
                m_entries.append({ i, folderOf(op.target), op.target, live.at(op.path) });
                live[op.target] = live.at(op.path);
                if (op.step == WriteStep::Rename) {
                    m_entries.append({ i, folderOf(op.path), op.path, -1 });
                    live.erase(op.path);
                }
                break;
            case WriteStep::Unlink:
                m_entries.append({ i, folderOf(op.path), op.path, -1 });
                live.erase(op.path);
                break;
            }
        }
    }

    // Calls `check` with every disk (name to bytes) a power cut after the
    // first `k` steps may leave.
    void forEachDisk(qsizetype k, const std::function<void(const std::map<QByteArray, QByteArray>&)>& check) const
    {
        std::map<QByteArray, int> sure;
        QList<const Entry*> undecided;
        for (const Entry& entry : m_entries) {
            if (entry.op >= k)
                break;
            if (syncedFolder(entry.folder, entry.op, k))
                apply(sure, entry);
            else
                undecided.append(&entry);
        }
        // Any combination of the changes not yet synced, in their order.
        // Past 10 of them only those that kept a first part of them.
        const bool every = undecided.size() <= 10;
        const qsizetype combinations = every ? (qsizetype(1) << undecided.size()) : undecided.size() + 1;
        for (qsizetype c = 0; c < combinations; ++c) {
            std::map<QByteArray, int> names = sure;
            for (qsizetype u = 0; u < undecided.size(); ++u)
                if (every ? (c >> u) & 1 : u < c)
                    apply(names, *undecided.at(u));
            forEachContent(names, k, check);
        }
    }

private:
    bool syncedFolder(const QByteArray& folder, qsizetype op, qsizetype k) const
    {
        return std::any_of(m_folderSyncs.begin(), m_folderSyncs.end(),
                           [&](const auto& sync) { return sync.first > op && sync.first < k && sync.second == folder; });
    }

    static void apply(std::map<QByteArray, int>& names, const Entry& entry)
    {
        if (entry.inode < 0)
            names.erase(entry.name);
        else
            names[entry.name] = entry.inode;
    }

    // The bytes a file may hold: all written before step k when they were
    // synced; else any of a few cuts of them, or a first half with the
    // rest of its block zeroed.
    QList<QByteArray> contents(int inode, qsizetype k) const
    {
        QByteArray data;
        for (const auto& [op, bytes] : m_writes.at(inode))
            if (op < k)
                data += bytes;
        const bool synced = std::any_of(m_syncs.begin(), m_syncs.end(), [&](const auto& sync) {
            return sync.second == inode && sync.first < k
                && std::none_of(m_writes.at(inode).begin(), m_writes.at(inode).end(),
                                [&](const auto& write) { return write.first > sync.first && write.first < k; });
        });
        if (synced)
            return { data };
        QList<QByteArray> cuts;
        const qsizetype n = data.size();
        for (const qsizetype length : { qsizetype(0), qsizetype(1), n / 2, n - 3, n - 2, n - 1, n })
            if (length >= 0 && length <= n && !cuts.contains(data.left(length)))
                cuts.append(data.left(length));
        cuts.append(data.left(n / 2) + QByteArray(n - n / 2, '\0'));
        return cuts;
    }

    void forEachContent(const std::map<QByteArray, int>& names, qsizetype k,
                        const std::function<void(const std::map<QByteArray, QByteArray>&)>& check) const
    {
        // The files the start looks at: the two recovery files, and the
        // archive files (never a writer's half-made file beside them).
        QList<std::pair<QByteArray, QList<QByteArray>>> files;
        for (const auto& [name, inode] : names)
            if (!name.contains(".friss.") && !name.contains(".orx."))
                files.append({ name, contents(inode, k) });
        std::map<QByteArray, QByteArray> disk;
        const std::function<void(qsizetype)> choose = [&](qsizetype f) {
            if (f == files.size()) {
                check(disk);
                return;
            }
            for (const QByteArray& bytes : files.at(f).second) {
                disk[files.at(f).first] = bytes;
                choose(f + 1);
            }
            disk.erase(files.at(f).first);
        };
        choose(0);
    }

    QList<QList<std::pair<qsizetype, QByteArray>>> m_writes; // per file made
    QList<std::pair<qsizetype, int>> m_syncs;
    QList<std::pair<qsizetype, QByteArray>> m_folderSyncs;
    QList<Entry> m_entries;
};

PersonalData subject(const char* code, const char* name)
{
    PersonalData f;
    f.code = QString::fromLatin1(code);
    f.name = QString::fromUtf8(name);
    f.topic = QStringLiteral("munkahelyi kapcsolatok");
    f.sex = Sex::Female;
    return f;
}

void key(QWidget& window, Qt::Key k)
{
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::simulateEvent(target, true, k, Qt::NoModifier, QString(), false);
    QTest::simulateEvent(target, false, k, Qt::NoModifier, QString(), false);
    // A few milliseconds between keys, as a subject takes them: the
    // syncer's thread writes some states and skips others.
    QTest::qWait(2);
}

void click(QWidget& window, const char* name)
{
    QTest::mouseClick(control<QPushButton>(window, name), Qt::LeftButton);
    QTest::qWait(2);
}

} // namespace

class TestCrashStates : public QObject {
    Q_OBJECT
private slots:
    void everyPowerCut();
};

void TestCrashStates::everyPowerCut()
{
    TestProgram tp;
    tp.unlock();
    Program& program = *tp.program;
    const auto trigger = [&](const char* name) { program.mainWindow->findChild<QAction*>(QLatin1String(name))->trigger(); };
    const auto examination = [&](const PersonalData& who, const std::function<void(QDialog&)>& answering) {
        tp.platform.modalScripts.append([who](QDialog& dialog) { static_cast<PersonalDataDialog&>(dialog).setFields(who); });
        tp.platform.yesNoAnswers = { true }; // "Eldobja?" after a save asks nothing; harmless
        trigger("UjVizsgalat");
        tp.platform.modalScripts.append(answering);
        trigger("Felvetel");
    };

    {
        std::lock_guard lock(opsMutex);
        ops.clear();
    }
    setWriteStepRecorder(recordOp);
    examination(subject("KOVACS", "Kovács Éva"), [](QDialog& q) {
        for (int i = 0; i < 6; ++i)
            key(q, i % 3 == 0 ? Qt::Key_Left : Qt::Key_Right);
        // Back two items and one answer changed: the count stays.
        click(q, "ElozoGomb");
        click(q, "ElozoGomb");
        key(q, Qt::Key_Left);
        key(q, Qt::Key_Right);
    });
    tp.platform.modalScripts.append([](QDialog& dialog) {
        QTest::mouseClick(control<QPushButton>(dialog, "MehetGomb"), Qt::LeftButton);
    });
    trigger("Ment");
    examination(subject("MASIK", "Másik Mária"), [](QDialog& q) {
        for (int i = 0; i < 3; ++i)
            key(q, Qt::Key_Right);
    });
    program.recovery().state().waitUntilSynced();
    setWriteStepRecorder(nullptr);
    const QList<Op> steps = ops;
    QVERIFY(tp.platform.errors.isEmpty());

    const QByteArray root = QFile::encodeName(tp.root());
    const QByteArray synced = QFile::encodeName(tp.paths.recoveryFile());
    const QByteArray fresh = QFile::encodeName(program.recovery().state().freshPath());
    const QByteArray archive = QFile::encodeName(tp.paths.archiveFile(QStringLiteral("KOVACS.orx")));
    const QByteArray archiveBytes = readTestFile(tp.paths.archiveFile(QStringLiteral("KOVACS.orx")));
    QVERIFY(!archiveBytes.isEmpty());

    // Every state written, in its order, and the step after which each
    // one is surely on the disk (its name synced), if it ever is; the
    // removal of the first examination's files.
    QList<QByteArray> written;
    QList<qsizetype> writtenAt, onDiskAt;
    qsizetype removedAt = -1;
    {
        std::map<QByteArray, QByteArray> data;
        std::map<QByteArray, qsizetype> pendingName;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const Op& op = steps.at(i);
            if (op.step == WriteStep::Write && op.path.startsWith(root + "/folyamatban"))
                data[op.path] += op.data;
            if (op.step == WriteStep::Rename && data.count(op.path)) {
                if (!written.contains(data.at(op.path))) {
                    written.append(data.at(op.path));
                    writtenAt.append(i);
                    onDiskAt.append(-1);
                }
                if (op.target == synced)
                    pendingName[op.target] = written.indexOf(data.at(op.path));
            }
            if (op.step == WriteStep::SyncFolder && op.path == root && pendingName.count(synced)) {
                onDiskAt[pendingName.at(synced)] = i;
                pendingName.clear();
            }
            if (op.step == WriteStep::Unlink && op.path == synced && removedAt < 0)
                removedAt = i;
        }
    }
    QVERIFY2(written.size() >= 8, qPrintable(QString::number(written.size())));
    QList<QByteArray> writtenStates;
    for (const QByteArray& bytes : written) {
        const std::optional<RecoveryContent> c = parseRecovery(bytes);
        QVERIFY(c);
        writtenStates.append(formatRecovery(c->archive, c->currentItem, *c->archive.code));
    }
    QVERIFY(removedAt > 0);

    const DiskModel model(steps);
    QTemporaryDir next;
    const QString nextSynced = next.filePath(QStringLiteral("folyamatban.orx"));
    const QString nextFresh = next.filePath(QStringLiteral("folyamatban.friss"));
    qsizetype states = 0;
    std::optional<QByteArray> laidSynced, laidFresh;
    QStringList failures;
    for (qsizetype k = 0; k <= steps.size(); ++k) {
        // The examination being taken: the one whose state was written
        // last. At least the last state surely on the disk must come back,
        // unless the examination was saved and its files removed since.
        qsizetype current = -1, required = -1;
        for (qsizetype w = 0; w < written.size(); ++w) {
            if (writtenAt.at(w) < k)
                current = w;
            if (onDiskAt.at(w) >= 0 && onDiskAt.at(w) < k && !(removedAt >= 0 && removedAt < k && onDiskAt.at(w) < removedAt))
                required = w;
        }
        model.forEachDisk(k, [&](const std::map<QByteArray, QByteArray>& disk) {
            ++states;
            // Each file rewritten only when it differs from the last disk's.
            const auto lay = [](const QString& path, const std::optional<QByteArray>& bytes, std::optional<QByteArray>& laid) {
                if (bytes == laid)
                    return;
                QFile::remove(path);
                if (bytes)
                    writeTestFile(path, *bytes);
                laid = bytes;
            };
            const auto at = [&](const QByteArray& name) {
                return disk.count(name) ? std::optional<QByteArray>(disk.at(name)) : std::nullopt;
            };
            lay(nextSynced, at(synced), laidSynced);
            lay(nextFresh, at(fresh), laidFresh);
            const auto fail = [&](const QString& what) {
                if (failures.size() < 10)
                    failures.append(QStringLiteral("after step %1 of %2: %3").arg(k).arg(steps.size()).arg(what));
            };
            if (disk.count(archive) && disk.at(archive) != archiveBytes)
                fail(QStringLiteral("the archive file is not whole"));
            const KeptExamination kept = findKeptExamination(nextSynced, nextFresh);
            const KeptFile* offered = kept.offered();
            if (!offered) {
                if (required >= 0)
                    fail(QStringLiteral("nothing offered"));
                return;
            }
            // Its state: a file cut right before its number reads as an
            // earlier program's, unnumbered, and still holds the whole state.
            const RecoveryContent& c = *offered->content;
            const QByteArray state = formatRecovery(c.archive, c.currentItem, *c.archive.code);
            const qsizetype which = writtenStates.indexOf(state);
            if (which < 0 || which > current)
                fail(QStringLiteral("a state never written offered"));
            else if (!sameExamination(*parseRecovery(written.at(current)), c))
                fail(QStringLiteral("another examination offered"));
            else if (which < required)
                fail(QStringLiteral("state %1 offered, %2 was on the disk").arg(which).arg(required));
        });
    }
    qInfo("crash states checked: %lld (%lld steps, %lld states written)", qlonglong(states), qlonglong(steps.size()),
          qlonglong(written.size()));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QVERIFY(states > 1000);
}

ORMIX_TEST_MAIN(TestCrashStates)
#include "test_crash_states.moc"
