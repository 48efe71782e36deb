/*
 * Carries out the platform's user-facing calls with Qt: message boxes, file, print and font
 * dialogs, modal showing of the program's dialogs, shell opening, the clipboard, the beep and one
 * shared printer. Each dialog call first creates a FocusReturn on the parent for the call's
 * duration. The font dialog is extended by addColourChoice, which adds a colour list to its
 * effects group, and fontDialog reads the chosen colour from that list after acceptance.
 */
#include "app/qt_platform.h"

#include "common/focus_return.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>
#include <algorithm>

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

bool QtPlatform::askYesNo(QWidget* parent, const QString& title, const QString& text, Preset preset)
{
    const FocusReturn back(parent);
    // Preset::No makes "No" the default button; any other preset makes "Yes" the default. The
    // result is true only when the answer is Yes.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 preset == Preset::No ? QMessageBox::No : QMessageBox::Yes)
        == QMessageBox::Yes;
}

void QtPlatform::showMessage(QWidget* parent, const QString& title, const QString& text)
{
    const FocusReturn back(parent);
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void QtPlatform::showError(const QString& title, const QString& text)
{
    // No parent is passed in, so the box sits over whatever window is active at that moment.
    const FocusReturn back(QApplication::activeWindow());
    QMessageBox::critical(QApplication::activeWindow(), title, text);
}

QString QtPlatform::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter)
{
    // The dialog accepts names of files that do not exist; reading them reports the error.
    const FocusReturn back(parent);
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // In open mode this keeps the dialog from asking about a name that already exists.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A cancel, or acceptance with nothing selected, gives the empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPlatform::saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& preset, const QString& filter, bool& replaceAgreed)
{
    const FocusReturn back(parent);
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Its own question before a taken name is the user's agreement to
    // replace that file.
    dialog.setDefaultSuffix(QString());
    if (!preset.isEmpty())
        dialog.selectFile(preset);
    // Reset before the dialog runs, so a cancelled save never reports agreement.
    replaceAgreed = false;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    // Whether the dialog's own question counts as agreement is left to replaceAgreedBySaveDialog
    // for the chosen path.
    replaceAgreed = replaceAgreedBySaveDialog(path);
    return path;
}

bool QtPlatform::printDialog(QWidget* parent, QPrinter& printer)
{
    const FocusReturn back(parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

namespace {

// The colours the font dialog offers, as the classic desktop's dialog does.
struct NamedColour {
    const char* name;
    QColor colour;
};
// The order here is the order of the list. The accented names are read with fromUtf8 when the
// items are added.
const NamedColour FontColours[] = {
    { "Fekete", QColor(0, 0, 0) },         { "Gesztenyebarna", QColor(128, 0, 0) },
    { "Zöld", QColor(0, 128, 0) },         { "Olajzöld", QColor(128, 128, 0) },
    { "Tengerészkék", QColor(0, 0, 128) }, { "Lila", QColor(128, 0, 128) },
    { "Pávakék", QColor(0, 128, 128) },    { "Szürke", QColor(128, 128, 128) },
    { "Ezüst", QColor(192, 192, 192) },    { "Piros", QColor(255, 0, 0) },
    { "Citromzöld", QColor(0, 255, 0) },   { "Sárga", QColor(255, 255, 0) },
    { "Kék", QColor(0, 0, 255) },          { "Fukszia", QColor(255, 0, 255) },
    { "Vízkék", QColor(0, 255, 255) },     { "Fehér", QColor(255, 255, 255) },
};

} // namespace

QComboBox* addColourChoice(QFontDialog& dialog, const QColor& preset)
{
    QGroupBox* effects = nullptr;
    // The effects group is the one that holds the check boxes.
    const auto holdsCheckBox = [](const QGroupBox* group) {
        const QObjectList& children = group->children();
        return std::any_of(children.begin(), children.end(),
                           [](const QObject* child) { return qobject_cast<const QCheckBox*>(child); });
    };
    // Only direct children are examined, and the first group that holds a check box is taken.
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (holdsCheckBox(group)) {
            effects = group;
            break;
        }
    }
    // A dialog without such a group, or a group without a layout, gets no list. fontDialog then
    // leaves the caller's colour unchanged.
    if (!effects || !effects->layout())
        return nullptr;
    auto* colours = new QComboBox(effects);
    colours->setObjectName(QStringLiteral("FontColour"));
    for (const NamedColour& entry : FontColours) {
        QPixmap swatch(16, 12);
        swatch.fill(entry.colour);
        colours->addItem(QIcon(swatch), QString::fromUtf8(entry.name), entry.colour);
    }
    int index = colours->findData(preset);
    // A preset colour that is not in the table, such as QColor(10, 20, 30), is added as a final
    // "Egyéni" item so the list can still show it.
    if (index < 0) {
        QPixmap swatch(16, 12);
        swatch.fill(preset);
        colours->addItem(QIcon(swatch), QStringLiteral("Egyéni"), preset);
        index = colours->count() - 1;
    }
    colours->setCurrentIndex(index);
    // The ampersand makes N the mnemonic, and the buddy passes Alt+N to the colour list.
    auto* label = new QLabel(QStringLiteral("Szí&n:"), effects);
    label->setBuddy(colours);
    effects->layout()->addWidget(label);
    effects->layout()->addWidget(colours);
    return colours;
}

bool QtPlatform::fontDialog(QWidget* parent, QFont& font, QColor& colour)
{
    const FocusReturn back(parent);
    QFontDialog dialog(parent);
    // Our own dialog, so that the colour list can join it.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // The dialog presets only a face and a style it lists: the ones the
    // font resolves to (else it falls back to the first style listed).
    const QFontInfo resolved(font);
    QFont preset = font;
    // For example, a requested family the system lacks is replaced by the family actually used for
    // drawing.
    preset.setFamily(resolved.family());
    preset.setStyleName(resolved.styleName());
    dialog.setCurrentFont(preset);
    const QComboBox* colours = addColourChoice(dialog, colour);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    // The colour is written only when the dialog was accepted and the list exists.
    if (colours)
        colour = colours->currentData().value<QColor>();
    return true;
}

int QtPlatform::execModal(QDialog& dialog)
{
    // Focus returns to the dialog's parent widget once exec has finished.
    const FocusReturn back(dialog.parentWidget());
    return dialog.exec();
}

void QtPlatform::shellOpen(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtPlatform::setClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

void QtPlatform::beep()
{
    QApplication::beep();
}

QPrinter& QtPlatform::printer()
{
    // The printer is made on first use and then kept, so settings chosen in printDialog carry over
    // to later calls.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}
