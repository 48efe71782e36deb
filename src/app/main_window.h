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
    QLineEdit* passwordField() const { return m_passwordField; }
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
    void onPasswordEdited();
    void onNewExamination();
    void onOpen();
    void onSave();
    void onBlankSheet();
    void onExit();
    void onPersonalData();
    void onQuestionnaire();
    void onManualEntry();
    void onResults();
    void onPasswordChange();
    void onAbout();
    void onPublication();
    void onDocument();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // True when the window may close (both exit questions answered).
    bool canClose();
    void buildMenus();
    // The archive named on the command line, read at the unlock: throws
    // when it cannot be read, which keeps the program locked. It opens
    // once the examination left unfinished has been offered.
    void checkCommandLineArchive();
    void unlock();

    ProgramState& m_state;
    const QString m_commandLineArchive;
    bool m_unlocked = false;
    bool m_closing = false;
    bool m_askingToExit = false;

    QMenu* m_fileMenu = nullptr; // Fajl: menu "Fájl"
    QMenu* m_examinationMenu = nullptr; // Vizsgalat: menu "Vizsgálat"
    QMenu* m_settingsMenu = nullptr; // Beallitasok: menu "Beállítások"
    QMenu* m_helpMenu = nullptr; // Sugo: menu "Súgó"
    QAction* m_openAction = nullptr; // MegnyitItem: "Fájl" → "Megnyit"
    QAction* m_resultsAction = nullptr; // EredmenyekItem: "Vizsgálat" → "Eredmények"
    QToolBar* m_toolBar = nullptr; // ToolBar1: the tool bar, shown once unlocked
    QToolButton* m_openButton = nullptr; // MegnyitGomb: the tool bar's "megnyit" button
    QToolButton* UjGomb = nullptr; // the tool bar's "új vizsgálat" button, focused at the unlock
    QLineEdit* m_documentName = nullptr; // DocEdit: the tool bar's proposed document name
    QFrame* m_logoPanel = nullptr; // HatterPanel: the logo panel over the picture, shown once unlocked
    QFrame* m_passwordPanel = nullptr; // JelszoPanel: the "jelszó:" panel of the locked window
    QLineEdit* m_passwordField = nullptr; // JelszoEdit: the password field that unlocks the program
};
