// The forms keep their light background and their given colours under any
// desktop theme: a dark palette on the application, as a dark theme gives
// it, changes nothing of what the forms show, and every text stays readable.
#include "test_program.h"

#include "drive_widgets.h"
#include "results/results_window.h"

#include <QApplication>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <cmath>

namespace {

double luminance(const QColor& colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark desktop theme's palette: light text on dark grey, as Adwaita-dark.
QPalette darkPalette()
{
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 236));
    dark.setColor(QPalette::Base, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, QColor(238, 238, 236));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    dark.setColor(QPalette::ButtonText, QColor(238, 238, 236));
    dark.setColor(QPalette::Highlight, QColor(21, 83, 158));
    return dark;
}

// The colour drawn at a point of a widget of the results window's client
// area, as the area shows it with all its controls.
QColor pixelAt(ResultsWindow& results, QWidget* widget, QPoint at)
{
    QWidget* client = results.clientArea();
    return client->grab().toImage().pixelColor(widget == client ? at : widget->mapTo(client, at));
}

} // namespace

class TestFormColours : public QObject {
    Q_OBJECT

private slots:
    void formsStayLight_data();
    void formsStayLight();
};

void TestFormColours::formsStayLight_data()
{
    QTest::addColumn<bool>("darkTheme");
    QTest::newRow("light theme") << false;
    QTest::newRow("dark theme") << true;
}

void TestFormColours::formsStayLight()
{
    QFETCH(bool, darkTheme);
    const QPalette desktop = QApplication::palette();
    if (darkTheme)
        QApplication::setPalette(darkPalette());
    const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    TestProgram t;
    t.unlock();

    // Every form: a light face, dark text on it and in its fields.
    int forms = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(window) || window->objectName().isEmpty()
            || window->objectName().startsWith(QLatin1String("qt_")) || window->objectName() == QLatin1String("FocusRing"))
            continue;
        ++forms;
        const QPalette& colours = window->palette();
        const QString where = window->objectName();
        QVERIFY2(luminance(colours.color(QPalette::Window)) > 0.7, qPrintable(where));
        QVERIFY2(contrast(colours.color(QPalette::WindowText), colours.color(QPalette::Window)) >= 7, qPrintable(where));
        QVERIFY2(contrast(colours.color(QPalette::Text), colours.color(QPalette::Base)) >= 7, qPrintable(where));
        QVERIFY2(contrast(colours.color(QPalette::ButtonText), colours.color(QPalette::Button)) >= 7, qPrintable(where));
        // The focus ring is drawn in the highlight: seen on the face.
        QVERIFY2(contrast(colours.color(QPalette::Active, QPalette::Highlight), colours.color(QPalette::Window)) >= 3,
                 qPrintable(where));
        // Its controls too, those under a style sheet of their own included.
        for (QWidget* part : window->findChildren<QWidget*>()) {
            if (!part->isVisibleTo(window))
                continue;
            const QString which = where + QLatin1Char('/') + part->metaObject()->className() + QLatin1Char('.')
                + part->objectName();
            QVERIFY2(luminance(part->palette().color(QPalette::Window)) > 0.7, qPrintable(which));
            QVERIFY2(contrast(part->palette().color(QPalette::ButtonText), part->palette().color(QPalette::Button)) >= 7,
                     qPrintable(which));
        }
    }
    QVERIFY(forms >= 15);

    // The results window as drawn: the score labels in their red and blue
    // on the light face, readable; the file fields black on white; the
    // subject's file list in its own colour.
    ResultsWindow& results = *t.program->results;
    results.show();
    QVERIFY(QTest::qWaitForWindowExposed(&results));
    const QColor face = pixelAt(results, results.clientArea(), QPoint(5, 515));
    QVERIFY(luminance(face) > 0.7);
    // Red on the face is the given colour's own 3.5:1 (bold text); blue
    // and black read at 4.5:1 and more.
    struct Shown {
        const char* label;
        QColor colour;
        double least;
    };
    for (const Shown& shown : { Shown { "Label_subj_a", QColor(255, 0, 0), 3 },
                                Shown { "Label_id_a", QColor(0, 0, 255), 4.5 },
                                Shown { "Label4", QColor(0, 0, 0), 7 } }) {
        auto* label = control<QLabel>(results, shown.label);
        QCOMPARE(label->palette().color(QPalette::WindowText), shown.colour);
        QCOMPARE(pixelAt(results, label, QPoint(0, 0)), face);
        QVERIFY2(contrast(shown.colour, face) >= shown.least, shown.label);
    }
    auto* file = control<QLineEdit>(results, "Edit4");
    QCOMPARE(file->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(pixelAt(results, file, QPoint(file->width() / 2, file->height() / 2)), QColor(Qt::white));
    QTest::keyClick(control<QPushButton>(results, "BitBtn1"), Qt::Key_Space);
    auto* list = control<QListWidget>(results, "ListBox1");
    QCOMPARE(pixelAt(results, list->viewport(), QPoint(20, 150)), QColor(249, 230, 189));
    QVERIFY(contrast(list->palette().color(QPalette::Text), QColor(249, 230, 189)) >= 7);

    // The ring around a focused octant button stands out from the face.
    auto* octant = control<QPushButton>(results, "Button1");
    results.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&results));
    octant->setFocus();
    auto* ring = results.findChild<QFocusFrame*>();
    QVERIFY(ring);
    QTRY_COMPARE(ring->widget(), octant);
    const QColor ringColour = pixelAt(results, ring, QPoint(ring->width() / 2, 0));
    QVERIFY(contrast(ringColour, face) >= 3);
}

ORMIX_TEST_MAIN(TestFormColours)
#include "test_form_colours.moc"
