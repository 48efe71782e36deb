// Start-up: the install folder it completes, what it makes before the main
// window's first paint and what after, and what keeps that paint quick and
// complete: the main picture in that first paint, pictures decoded aside and
// handed to their widgets, lazily drawn icons, the program's style. Then the
// examination record as start-up leaves it: no scores, the item bank in both
// slots.
#include "app/password_change_dialog.h"
#include "common/lazy_icon.h"
#include "common/picture_widget.h"
#include "common/text_file.h"
#include "questionnaire/background_screen.h"
#include "questionnaire/password_prompt.h"
#include "test_program.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QStyleOption>
#include <QToolBar>
#include <QtTest>

namespace {

// Records whether each paint of a picture widget could show the picture.
struct PicturePaints : QObject {
    explicit PicturePaints(PictureWidget* widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            withPicture << m_widget->hasPicture();
        return false;
    }
    PictureWidget* m_widget;
    QList<bool> withPicture;
};

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT
private slots:
    void firstStartInstallsSkeleton();
    void secondStartChangesNoFile();
    void picturesAsPainted();
    void decodedAsidePictureFollowsTheFirstPaint_data();
    void decodedAsidePictureFollowsTheFirstPaint();
    void decodedAsidePictureReachesItsWidgetWhateverTheOrder();
    void mainWindowsFirstPaintShowsItsPicture();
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
    QCOMPARE(t.program->programPassword, QStringLiteral("123456"));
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
    // Decoded when first painted, the pictures look as if decoded at once.
    const auto painted = [](const char* name, QWidget* window, bool keepAspect) {
        auto* shown = window->findChild<PictureWidget*>(QLatin1String(name));
        QVERIFY(shown);
        // The reference decodes its picture in the paint that asks for it.
        PictureWidget reference(QLatin1String(name == QByteArray("HatterKep") ? "fokep.png" : "hatter.png"), nullptr);
        reference.setKeepAspect(keepAspect);
        reference.resize(shown->size());
        // The widget alone, without the panels lying on it.
        const auto image = [](QWidget& widget) {
            QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
            widget.render(&image, {}, {}, QWidget::DrawWindowBackground);
            return image;
        };
        // A picture decoded aside is painted once it is there.
        QTRY_COMPARE(image(*shown), image(reference));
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

void TestStartUp::decodedAsidePictureFollowsTheFirstPaint_data()
{
    QTest::addColumn<bool>("afterFirstPaint");
    QTest::newRow("decoding started at once") << false;
    QTest::newRow("decoding started after the first paint") << true;
}

void TestStartUp::decodedAsidePictureFollowsTheFirstPaint()
{
    QFETCH(bool, afterFirstPaint);
    // On a window already on the screen, so that nothing but the picture
    // itself asks for another paint.
    QWidget window;
    window.resize(320, 240);
    auto* widget = new PictureWidget(QStringLiteral("fokep.png"), &window);
    widget->resize(window.size());
    widget->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PicturePaints paints(widget);
    if (afterFirstPaint)
        widget->decodeAsideAfterFirstPaint();
    else
        widget->decodeAside();
    widget->show();
    // Painted at once, most likely before the picture is decoded: the window
    // shows without waiting for it.
    widget->repaint();
    QVERIFY(!paints.withPicture.isEmpty());
    if (afterFirstPaint) {
        // Not decoded by that paint, nor begun before the event loop turns.
        QVERIFY(!paints.withPicture.first());
        QVERIFY(!widget->hasPicture());
    }
    // Then painted again by itself once the picture is there.
    QTRY_VERIFY(paints.withPicture.last());
    QVERIFY(!widget->picture().isNull());
}

void TestStartUp::decodedAsidePictureReachesItsWidgetWhateverTheOrder()
{
    // The thread that starts the decoding is held after the start until the
    // decoding has surely ended: the picture still reaches the widget.
    qputenv("ORMIX_HOLD_AFTER_DECODING_STARTS_MS", "500");
    const auto released = qScopeGuard([] { qunsetenv("ORMIX_HOLD_AFTER_DECODING_STARTS_MS"); });
    QWidget window;
    window.resize(320, 240);
    auto* widget = new PictureWidget(QStringLiteral("fokep.png"), &window);
    widget->resize(window.size());
    PicturePaints paints(widget);
    widget->decodeAsideAfterFirstPaint();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Painted first without it, then with it, and no paint asked for here.
    QTRY_VERIFY_WITH_TIMEOUT(!paints.withPicture.isEmpty() && paints.withPicture.last(), 3000);
    QVERIFY(!paints.withPicture.first());
}

void TestStartUp::mainWindowsFirstPaintShowsItsPicture()
{
    auto t = TestProgram::unstarted();
    Program& p = *t->program;
    p.startWithMainWindow();
    auto* picture = p.mainWindow->findChild<PictureWidget*>(QStringLiteral("HatterKep"));
    QVERIFY(picture);
    PicturePaints paints(picture);
    p.mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.mainWindow.get()));
    QTRY_VERIFY(!paints.withPicture.isEmpty());
    // The window is complete in its first paint, not painted again later.
    QVERIFY(paints.withPicture.first());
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

void TestStartUp::recordZeroedAtStartUp()
{
    TestProgram test;
    const ExamRecord& record = test.program->record;
    QCOMPARE(record.scoreSource, QString());
    for (ExamSlot slot : { ExamSlot::Own, ExamSlot::Guest }) {
        const SlotScores& scores = record.scoresOf(slot);
        for (std::uint8_t count : scores.segmentCounts)
            QCOMPARE(int(count), 0);
        for (std::int32_t score : scores.octantScores)
            QCOMPARE(score, 0);
        QCOMPARE(scores.dominance, 0);
        QCOMPARE(scores.love, 0);
    }
}

void TestStartUp::startUpFillsTheBank()
{
    TestProgram test;
    const ExamRecord& record = test.program->record;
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
