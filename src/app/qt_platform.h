#pragma once
#include "common/platform.h"

#include <memory>

class QColor;
class QComboBox;
class QFontDialog;

// The colour list the font dialog gains in its effects group ("Szí&n:"),
// preset with `preset`. Qt's dialog has no colour and no place for one, so
// the list joins the group that holds the effects' check boxes; null when
// Qt no longer builds such a group (a test watches for that).
QComboBox* addColourChoice(QFontDialog& dialog, const QColor& preset);

class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    bool askYesNo(QWidget* parent, const QString& title, const QString& text, Preset preset = Preset::Yes) override;
    void showMessage(QWidget* parent, const QString& title, const QString& text) override;
    void showError(const QString& title, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& preset, const QString& filter, bool& replaceAgreed) override;
    bool printDialog(QWidget* parent, QPrinter& printer) override;
    bool fontDialog(QWidget* parent, QFont& font, QColor& colour) override;
    int execModal(QDialog& dialog) override;
    void shellOpen(const QString& path) override;
    void setClipboardText(const QString& text) override;
    void beep() override;
    QPrinter& printer() override;

private:
    std::unique_ptr<QPrinter> m_printer;
};
