// Failures as the user meets them: one raised in one of our handlers reaches
// the one error box once, with a full stop added, and the program goes on;
// nothing reaches Qt's own frames. A plain message, unlike an error, comes
// in a box without an icon.
#include "app/qt_platform.h"
#include "common/errors.h"
#include "common/reported.h"
#include "test_program.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestErrors : public QObject {
    Q_OBJECT
private slots:
    void errorInHandlerIsShownOnce();
    void plainMessageHasNoIcon();
    void connectedHandlerErrorIsReportedBeforeQt();
};

// A failure raised inside an event handler reaches the one error box, with
// a full stop added, and the program goes on.
class FailingButton : public QWidget {
public:
    using QWidget::QWidget;
    int after = 0;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        reported([this] {
            strToInt(QStringLiteral("12a"));
            ++after;
        });
    }
};

void TestErrors::errorInHandlerIsShownOnce()
{
    TestProgram t;
    FailingButton button;
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(t.platform.errors, QStringList { QStringLiteral("'12a' is not a valid integer value.") });
    QCOMPARE(button.after, 0);
    QCOMPARE(errorBoxText(QStringLiteral("Disk full.")), QStringLiteral("Disk full."));
}

// The program's plain messages ("Rendben" of the personal data) are simple
// boxes: no icon, the text, and OK.
void TestErrors::plainMessageHasNoIcon()
{
    QtPlatform platform;
    QMessageBox::Icon icon = QMessageBox::Critical;
    QString title, text;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(shown)) {
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
        }
        if (shown)
            shown->close();
    });
    platform.showMessage(nullptr, QStringLiteral("Tesmar Ormix"), QStringLiteral("Adja meg a nevet!"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(title, QStringLiteral("Tesmar Ormix"));
    QCOMPARE(text, QStringLiteral("Adja meg a nevet!"));
    QCOMPARE(buttons.size(), 1);
}

class ThrowingObject : public QObject {
public:
    int events = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++events;
        strToInt(QStringLiteral("?"));
        return true;
    }
};

// A connected handler runs inside the reporter too, also one that takes fewer
// arguments than its signal gives; nothing reaches Qt's own frames, and a
// failure that still does is not shown as if it were the user's error.
void TestErrors::connectedHandlerErrorIsReportedBeforeQt()
{
    TestProgram t;
    QPushButton button;
    int before = 0, after = 0;
    connectReported(&button, &QPushButton::clicked, &button, [&] {
        ++before;
        strToInt(QStringLiteral("x1"));
        ++after;
    });
    QString text;
    connectReported(&button, &QPushButton::clicked, &button, [&](bool checked) {
        text = checked ? QStringLiteral("be") : QStringLiteral("ki");
    });
    button.click();
    QCOMPARE(t.platform.errors, QStringList { QStringLiteral("'x1' is not a valid integer value.") });
    QCOMPARE(before, 1);
    QCOMPARE(after, 0);
    QCOMPARE(text, QStringLiteral("ki"));

    // A handler that forgot the wrapper: the application object catches it
    // as a last resort, says so on standard error, and shows no box.
    t.platform.errors.clear();
    ThrowingObject target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(target.events, 1);
    QVERIFY(t.platform.errors.isEmpty());
}

ORMIX_TEST_MAIN(TestErrors)
#include "test_errors.moc"
