#pragma once
// The main window: background picture, the password lock, the menu bar and
// the tool bar from which every command is reached.
#include <QMainWindow>
#include <QString>

class ProgramState;
class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;

// Form name (objectName): "Form4".
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The locked window: the picture, the password panel and the menus.
    // `commandLineArchive` is opened at the unlock.
    explicit MainWindow(ProgramState& state, const QString& commandLineArchive = {});
    ~MainWindow() override;

    static QString initialCaption() { return QStringLiteral("Tesmar ORMIX"); }

    bool unlocked() const { return m_unlocked; }
    // The exit questions are open, or the program is ending: a command line
    // handed over now would be lost, and is not taken.
    bool closing() const { return m_closing || m_askingToExit; }
    // The password field (masked); changing its text runs the unlock check.
    QLineEdit* passwordField() const { return JelszoEdit; }
    // The tool bar, which only the unlocked window shows: made with the
    // windows the locked one cannot reach, after its first paint. Once only.
    void buildToolBar();

    // The save command of "Ment", "ment" and the exit question. True when it
    // saved or the user cancelled; false when a write failed in the proposal
    // dialogs and nothing was saved after it. A failed last write throws.
    bool saveCommand();
    // Opens an archive as the Own examination (after the file dialog of
    // "Megnyit", and for the command line after the unlock).
    void openOwnArchive(const QString& path);
    // What "Megnyit" does with the file chosen in its dialog: opens it and
    // shows its path in the caption.
    void openChosenArchive(const QString& path);

public slots:
    void JelszoEditChange();
    void UjVizsgalatClick();
    void MegnyitClick();
    void MentClick();
    void UresUrlapClick();
    void KilepClick();
    void SzemelyiAdatokClick();
    void FelvetelClick();
    void KeziAdatbevitelClick();
    void EredmenyekClick();
    void JelszoClick();
    void NevjegyClick();
    void PublikacioClick();
    void DocClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // True when the window may close (both exit questions answered).
    bool FormCloseQuery();
    void buildMenus();
    // The archive named on the command line, read at the unlock: throws
    // when it cannot be read, which keeps the program locked. It opens
    // once the examination left unfinished has been offered.
    void checkCommandLineArchive();
    void unlock();

    ProgramState& m_program;
    const QString m_commandLineArchive;
    bool m_unlocked = false;
    bool m_closing = false;
    bool m_askingToExit = false;

    QMenu* Fajl = nullptr; // menu "Fájl"
    QMenu* Vizsgalat = nullptr; // menu "Vizsgálat"
    QMenu* Beallitasok = nullptr; // menu "Beállítások"
    QMenu* Sugo = nullptr; // menu "Súgó"
    QAction* MegnyitItem = nullptr; // "Fájl" → "Megnyit"
    QAction* EredmenyekItem = nullptr; // "Vizsgálat" → "Eredmények"
    QToolBar* ToolBar1 = nullptr; // the tool bar, shown once unlocked
    QToolButton* MegnyitGomb = nullptr; // the tool bar's "megnyit" button
    QToolButton* UjGomb = nullptr; // the tool bar's "új vizsgálat" button, focused at the unlock
    QLineEdit* DocEdit = nullptr; // the tool bar's proposed document name
    QFrame* HatterPanel = nullptr; // the logo panel over the picture, shown once unlocked
    QFrame* JelszoPanel = nullptr; // the "jelszó:" panel of the locked window
    QLineEdit* JelszoEdit = nullptr; // the password field that unlocks the program
};
