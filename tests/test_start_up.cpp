// Start-up: the install folder it completes, what it makes before the main
// window's first paint and what after, and what keeps that paint quick and
// complete: the main picture carried decoded, lazily drawn icons, the
// program's style; the program itself started and painting. Then the
// examination record as start-up leaves it: no scores, the item bank in both
// slots.
#include "app/password_change_dialog.h"
#include "common/lazy_icon.h"
#include "common/picture_file.h"
#include "common/picture_widget.h"
#include "common/windows1250.h"
#include "questionnaire/background_screen.h"
#include "questionnaire/password_prompt.h"
#include "test_program.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QProxyStyle>
#include <QResource>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

class TestStartUp : public QObject {
    Q_OBJECT
private slots:
    void firstStartInstallsSkeleton();
    void secondStartChangesNoFile();
    void picturesAsPainted();
    void mainPictureCarriedDecoded();
    void programStartsPaintsAndEnds();
    void answerNotWrittenFails();
    void lazyIconDrawsAsItsPictures();
    void programStyleAnswers();
    void startUpMakesOnlyTheMainWindow_data();
    void startUpMakesOnlyTheMainWindow();
    void recordZeroedAtStartUp();
    void startUpFillsTheBank();
};

void TestStartUp::firstStartInstallsSkeleton()
{
    TestProgram t;
    for (const QString& name : { QStringLiteral("standard.dat"), QStringLiteral("vv.txt"), QStringLiteral("isk.txt"),
                                 QStringLiteral("targy.txt") })
        QVERIFY2(QFileInfo::exists(t.paths.file(name)), qPrintable(name));
    QVERIFY(QFileInfo(t.paths.archiveDir()).isDir());
    QVERIFY(QFileInfo(t.paths.docDir()).isDir());
    QVERIFY(QDir(t.paths.archiveDir()).isEmpty());
    // The skeleton's store: at least 20 lines, CR LF, the default password.
    const QByteArray store = readTestFile(t.paths.standardDat());
    QVERIFY(splitLines(decode1250(store)).size() >= 20);
    QCOMPARE(store.count("\r\n"), store.count('\n'));
    QCOMPARE(t.program->state().programPassword(), QStringLiteral("123456"));
    QCOMPARE(t.platform.errors, QStringList());
    // Every skeleton file arrives whole, and nothing else is left behind.
    QMap<QString, QByteArray> expected;
    QDirIterator skeleton(QStringLiteral(":/skeleton"), QDir::Files, QDirIterator::Subdirectories);
    while (skeleton.hasNext()) {
        const QString source = skeleton.next();
        QFile in(source);
        QVERIFY(in.open(QIODevice::ReadOnly));
        expected.insert(t.paths.file(source.mid(QStringLiteral(":/skeleton/").size())), in.readAll());
    }
    QDirIterator hidden(t.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int installed = 0;
    for (; hidden.hasNext(); hidden.next())
        ++installed;
    QCOMPARE(installed, expected.size());
    QCOMPARE(fileSnapshot(t.root()), expected);
}

void TestStartUp::secondStartChangesNoFile()
{
    TestProgram t;
    writeTestFile(t.paths.file(QStringLiteral("vv.txt")), "saját lista\r\n");
    QFile::remove(t.paths.file(QStringLiteral("isk.txt")));
    const auto before = fileSnapshot(t.root());
    t.paths.installSkeleton();
    auto after = fileSnapshot(t.root());
    // Only the missing file comes back; nothing present is overwritten.
    QVERIFY(after.contains(t.paths.file(QStringLiteral("isk.txt"))));
    after.remove(t.paths.file(QStringLiteral("isk.txt")));
    QCOMPARE(after, before);
    // With everything in place, another start changes no file at all.
    const auto complete = fileSnapshot(t.root());
    t.paths.installSkeleton();
    QCOMPARE(fileSnapshot(t.root()), complete);
}

void TestStartUp::picturesAsPainted()
{
    TestProgram t;
    // In their windows, the pictures look as a widget of their own paints them.
    const auto painted = [](const char* name, QWidget* window, bool keepAspect) {
        auto* shown = window->findChild<PictureWidget*>(QLatin1String(name));
        QVERIFY(shown);
        PictureWidget reference(QLatin1String(name == QByteArray("HatterKep") ? "fokep.png" : "hatter.png"), nullptr);
        reference.setKeepAspect(keepAspect);
        reference.resize(shown->size());
        // The widget alone, without the panels lying on it.
        const auto image = [](QWidget& widget) {
            QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
            widget.render(&image, {}, {}, QWidget::DrawWindowBackground);
            return image;
        };
        QCOMPARE(image(*shown), image(reference));
    };
    t.program->mainWindow->show();
    QCoreApplication::processEvents();
    painted("HatterKep", t.program->mainWindow.get(), true);
    BackgroundScreen& screen = *t.program->backgroundScreen;
    for (int shown = 0; shown < 2; ++shown) {
        // Dropped while hidden, the picture comes back with the screen.
        screen.showCovering();
        QCoreApplication::processEvents();
        painted("Image1", &screen, false);
        screen.close();
    }
}

void TestStartUp::mainPictureCarriedDecoded()
{
    QDirIterator decoded(QStringLiteral(":/decoded"), QDir::Files);
    QStringList names;
    while (decoded.hasNext()) {
        const QString path = decoded.next();
        const QString name = decoded.fileName();
        names << name;
        // The same pixels as the picture decoded now.
        const QImage fromPicture = readPicture(skeletonPicturePath(name)).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!fromPicture.isNull());
        const QImage image = skeletonPicture(name).toImage();
        QCOMPARE(image, fromPicture);
        // Painted from the program's own bytes: neither decoded nor copied.
        const QResource resource(path);
        QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        QCOMPARE(static_cast<const void*>(image.constBits()), static_cast<const void*>(resource.data() + DecodedPictureHeaderSize));
    }
    QCOMPARE(names, QStringList { QStringLiteral("fokep.png") });
}

void TestStartUp::programStartsPaintsAndEnds()
{
    // The program itself on a first start, in the users' language: it reads
    // the font configuration on a thread of its own while it starts, paints
    // its main window and leaves right after that paint.
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("ormix"));
    QProcess ormix;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORMIX_HOME"), root);
    environment.insert(QStringLiteral("ORMIX_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("hu_HU.UTF-8"));
    ormix.setProcessEnvironment(environment);
    ormix.start(QStringLiteral(ORMIX_BIN), {});
    QVERIFY(ormix.waitForFinished(30000));
    QCOMPARE(ormix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ormix.exitCode(), 0);
    QVERIFY(QFileInfo(root + QStringLiteral("/standard.dat")).isFile());
}

void TestStartUp::answerNotWrittenFails()
{
    // An answer on a full disk is a failure, said on standard error; the
    // same answer written is a success.
    for (const bool full : { true, false }) {
        QProcess ormix;
        if (full)
            ormix.setStandardOutputFile(QStringLiteral("/dev/full"));
        ormix.start(QStringLiteral(ORMIX_BIN), { QStringLiteral("--version") });
        QVERIFY(ormix.waitForFinished(30000));
        QCOMPARE(ormix.exitCode(), full ? 2 : 0);
        if (full)
            QVERIFY(ormix.readAllStandardError().startsWith("ormix: standard output: "));
        else
            QVERIFY(ormix.readAllStandardOutput().startsWith("ormix "));
    }
}

void TestStartUp::lazyIconDrawsAsItsPictures()
{
    const QStringList files { QStringLiteral(":/skeleton/pictures/gomb_uj.png"),
                              QStringLiteral(":/skeleton/pictures/logo.png") };
    const QIcon lazy = lazyIcon(files);
    QIcon eager;
    for (const QString& file : files)
        eager.addFile(file);
    QVERIFY(!lazy.isNull());
    QCOMPARE(lazy.availableSizes(), eager.availableSizes());
    for (const QSize size : { QSize(16, 16), QSize(80, 22), QSize(360, 120) }) {
        QCOMPARE(lazy.actualSize(size), eager.actualSize(size));
        QCOMPARE(lazy.pixmap(size).toImage(), eager.pixmap(size).toImage());
        QCOMPARE(lazy.pixmap(size, QIcon::Disabled).toImage(), eager.pixmap(size, QIcon::Disabled).toImage());
    }
    QVERIFY(lazyIcon(QStringList()).isNull());
}

void TestStartUp::programStyleAnswers()
{
    TestProgram t;
    // Every password field shows '*' for each character.
    const QList<QLineEdit*> fields = t.program->mainWindow->findChildren<QLineEdit*>()
        + t.program->passwordChange->findChildren<QLineEdit*>() + t.program->passwordPrompt->findChildren<QLineEdit*>();
    int passwordFields = 0;
    for (QLineEdit* field : fields) {
        if (field->echoMode() != QLineEdit::Password)
            continue;
        ++passwordFields;
        const QSignalBlocker quiet(field); // typing into the main window's field would unlock it
        field->setText(QStringLiteral("ab1"));
        QCOMPARE(field->displayText(), QStringLiteral("***"));
    }
    QCOMPARE(passwordFields, 5);

    // The overflow buttons' icons, made when first drawn, are the style's own.
    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(style && style->baseStyle());
    for (const QStyle::StandardPixmap icon : { QStyle::SP_ToolBarHorizontalExtensionButton,
                                               QStyle::SP_ToolBarVerticalExtensionButton }) {
        for (const Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
            QStyleOption option;
            option.direction = direction;
            const QIcon lazy = style->standardIcon(icon, &option);
            const QIcon own = style->baseStyle()->standardIcon(icon, &option);
            QVERIFY(!lazy.isNull());
            QCOMPARE(lazy.availableSizes(), own.availableSizes());
            for (const QSize size : own.availableSizes())
                QCOMPARE(lazy.pixmap(size).toImage(), own.pixmap(size).toImage());
        }
    }
}

void TestStartUp::startUpMakesOnlyTheMainWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("otherWindows");

    QTest::newRow("after the first paint") << QStringList() << "show" << true;
    QTest::newRow("at the unlock before it") << QStringList() << "unlock" << true;
    QTest::newRow("password on the command line") << QStringList { "_ass=123456;", "nincs.orx" } << "" << true;
    QTest::newRow("closed while locked") << QStringList() << "close" << false;
}

void TestStartUp::startUpMakesOnlyTheMainWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, then);
    QFETCH(bool, otherWindows);
    auto t = TestProgram::unstarted(arguments);
    Program& p = *t->program;
    p.startWithMainWindow();
    QVERIFY(p.mainWindow);
    const auto others = [&p] {
        // Compared as addresses: the window classes need not be known here.
        // The main window's tool bar comes with them.
        const QList<const void*> windows { p.results.get(), p.questionnaire.get(), p.interpretation.get(),
                                        p.missingDataWarning.get(), p.personalData.get(), p.pickListEditor.get(),
                                        p.passwordPrompt.get(), p.manualEntry.get(), p.backgroundScreen.get(),
                                        p.saveNameDialog.get(), p.overwriteDialog.get(), p.aboutWindow.get(),
                                        p.datePicker.get(), p.passwordChange.get() };
        const int made = int(windows.size() - windows.count(nullptr)) + (p.mainWindow->findChild<QToolBar*>() ? 1 : 0);
        return made == windows.size() + 1 ? 1 : made == 0 ? 0 : -1;
    };
    if (arguments.isEmpty())
        QCOMPARE(others(), 0);
    if (then == QLatin1String("show")) {
        p.mainWindow->show();
        QTRY_COMPARE(others(), 1);
    } else if (then == QLatin1String("unlock")) {
        t->unlock();
        QCOMPARE(others(), 1);
        QVERIFY(p.mainWindow->unlocked());
    } else if (then == QLatin1String("close")) {
        t->platform.yesNoAnswers = { true };
        p.mainWindow->show();
        QVERIFY(p.mainWindow->close());
        QCOMPARE(t->platform.questions, QStringList { QStringLiteral("ORMIX: Ki akar lépni a programból?") });
        // The program ends here; the exit needed none of the other windows.
        QCOMPARE(others(), 0);
    }
    if (otherWindows) {
        QTest::qWait(50);
        QCOMPARE(others(), 1);
        // Made once: a later paint makes none of them again.
        const void* results = p.results.get();
        p.mainWindow->show();
        p.mainWindow->repaint();
        QTest::qWait(50);
        QCOMPARE(static_cast<const void*>(p.results.get()), results);
    }
}

// Nothing of one program outlives it: a program started after another that
// was answered and scored (in the same process, as the tests do) starts from
// an empty record, with no answer, score or score source left over.
void TestStartUp::recordZeroedAtStartUp()
{
    {
        TestProgram earlier;
        ExamRecord& record = recordOf(*earlier.program);
        record.scoreSource = ScoreSourceAuto;
        for (int n = 1; n <= ItemCount; ++n) {
            record.item(ExamSlot::Own, n).answer = AnswerTrue;
            record.item(ExamSlot::Guest, n).answer = AnswerTrue;
        }
        earlier.program->rescore();
        QCOMPARE(earlier.program->state().record().scoresOf(ExamSlot::Own).octantScores[0], 16);
    }
    TestProgram test;
    const ExamRecord& record = test.program->state().record();
    QCOMPARE(record.scoreSource, QString());
    for (ExamSlot slot : { ExamSlot::Own, ExamSlot::Guest }) {
        const SlotScores& scores = record.scoresOf(slot);
        for (std::uint8_t count : scores.segmentCounts)
            QCOMPARE(int(count), 0);
        for (std::int32_t score : scores.octantScores)
            QCOMPARE(score, 0);
        QCOMPARE(scores.dominance, 0);
        QCOMPARE(scores.love, 0);
        for (int n = 1; n <= ItemCount; ++n)
            QCOMPARE(int(record.item(slot, n).answer), int(AnswerNone));
    }
}

void TestStartUp::startUpFillsTheBank()
{
    TestProgram test;
    const ExamRecord& record = test.program->state().record();
    QCOMPARE(record.item(ExamSlot::Own, 1).text, QStringLiteral("Szókimondó"));
    QCOMPARE(record.item(ExamSlot::Own, 128).text, QStringLiteral("Magabiztos"));
    QCOMPARE(record.item(ExamSlot::Guest, 2).text, QStringLiteral("Közvetlen, udvarias"));
    QCOMPARE(int(record.currentItem), 1);
    for (ExamSlot slot : { ExamSlot::Own, ExamSlot::Guest })
        for (int n = 1; n <= ItemCount; ++n)
            QCOMPARE(int(record.item(slot, n).answer), int(AnswerNone));
}

ORMIX_TEST_MAIN(TestStartUp)
#include "test_start_up.moc"
