#include "app/main_window.h"

#include "common/form_colours.h"
#include "app/application.h"
#include "app/archive_commands.h"
#include "app/glyph_button.h"
#include "common/accessible_names.h"
#include "common/lazy_icon.h"
#include "common/password_field.h"
#include "common/picture_widget.h"
#include "common/platform.h"
#include "common/program_style.h"
#include "common/reported.h"
#include "common/file_reader.h"
#include "common/file_writer.h"
#include "state/program_state.h"
#include "state/archive_opening.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>

MainWindow::MainWindow(ProgramState& state, const QString& commandLineArchive)
    : m_state(state)
    , m_commandLineArchive(commandLineArchive)
{
    setObjectName(QStringLiteral("Form4"));
    keepFormColours(this);
    setWindowTitle(initialCaption());
    // No context menu anywhere in the window: the standard one would offer
    // the tool bar's toggle, and with it every command, before the unlock.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Carried decoded by the program: the first paint shows it at once.
    auto* picture = new PictureWidget(QStringLiteral("fokep.png"), this);
    picture->setObjectName(QStringLiteral("HatterKep"));
    picture->setKeepAspect(true);
    setCentralWidget(picture);

    m_passwordPanel = new QFrame(picture);
    m_passwordPanel->setObjectName(QStringLiteral("JelszoPanel"));
    m_passwordPanel->setFrameShape(QFrame::Panel);
    m_passwordPanel->setFrameShadow(QFrame::Raised);
    m_passwordPanel->setAutoFillBackground(true);
    m_passwordPanel->setGeometry(8, 8, 201, 41);
    auto* label = new QLabel(QStringLiteral("&jelszó:"), m_passwordPanel);
    label->setObjectName(QStringLiteral("JelszoLabel"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setGeometry(10, 12, 52, 17);
    buildMenus();
    connectReported(&m_state, &ProgramState::captionChanged, this, &MainWindow::setWindowTitle);

    m_passwordField = new PasswordField(m_passwordPanel);
    m_passwordField->setObjectName(QStringLiteral("JelszoEdit"));
    m_passwordField->setGeometry(66, 9, 121, 23);
    connectReported(m_passwordField, &QLineEdit::textChanged, this, &MainWindow::onPasswordEdited);
    linkLabel(label, m_passwordField);

    m_logoPanel = new QFrame(picture);
    m_logoPanel->setObjectName(QStringLiteral("HatterPanel"));
    auto* logo = new PictureWidget(QStringLiteral("logo.png"), m_logoPanel);
    auto* logoLayout = new QHBoxLayout(m_logoPanel);
    logoLayout->setContentsMargins(0, 0, 0, 0);
    logoLayout->addWidget(logo);
    m_logoPanel->setGeometry(24, 24, 360, 120);
    m_logoPanel->hide();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus()
{
    // Every menu and item has an access letter, one of its own in its menu.
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption, void (MainWindow::*slot)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connectReported(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenuBar* bar = menuBar();

    m_fileMenu = bar->addMenu(QStringLiteral("Fájl"));
    m_fileMenu->setObjectName(QStringLiteral("Fajl"));
    addItem(m_fileMenu, "UjVizsgalat", QStringLiteral("Új &vizsgálat"), &MainWindow::onNewExamination);
    m_fileMenu->addSeparator();
    m_openAction = addItem(m_fileMenu, "Megnyit", QStringLiteral("&Megnyit"), &MainWindow::onOpen);
    m_fileMenu->addSeparator();
    addItem(m_fileMenu, "Ment", QStringLiteral("Me&nt"), &MainWindow::onSave);
    m_fileMenu->addSeparator();
    addItem(m_fileMenu, "UresUrlap", QStringLiteral("Ü&res űrlap nyomtatása"), &MainWindow::onBlankSheet);
    m_fileMenu->addSeparator();
    addItem(m_fileMenu, "Kilep", QStringLiteral("&Kilép"), &MainWindow::onExit);

    m_examinationMenu = bar->addMenu(QStringLiteral("Vizsgálat"));
    m_examinationMenu->setObjectName(QStringLiteral("Vizsgalat"));
    addItem(m_examinationMenu, "SzemelyiAdatok", QStringLiteral("&Személyi adatok"), &MainWindow::onPersonalData);
    m_examinationMenu->addSeparator();
    addItem(m_examinationMenu, "Felvetel", QStringLiteral("&Felvétel"), &MainWindow::onQuestionnaire);
    m_examinationMenu->addSeparator();
    addItem(m_examinationMenu, "KeziAdatbevitel", QStringLiteral("&Kézi adatbevitel"), &MainWindow::onManualEntry);
    m_examinationMenu->addSeparator();
    m_resultsAction = addItem(m_examinationMenu, "Eredmenyek", QStringLiteral("&Eredmények"), &MainWindow::onResults);

    m_settingsMenu = bar->addMenu(QStringLiteral("Beállítások"));
    m_settingsMenu->setObjectName(QStringLiteral("Beallitasok"));
    addItem(m_settingsMenu, "Jelszo", QStringLiteral("&Jelszó"), &MainWindow::onPasswordChange);

    m_helpMenu = bar->addMenu(QStringLiteral("Súgó"));
    m_helpMenu->setObjectName(QStringLiteral("Sugo"));
    addItem(m_helpMenu, "Nevjegy", QStringLiteral("&Névjegy"), &MainWindow::onAbout);
    m_helpMenu->addSeparator();
    addItem(m_helpMenu, "Publikacio", QStringLiteral("&Dr. Zendrik Vera publikációja"), &MainWindow::onPublication);

    // Disabling the menu itself keeps its bar entry disabled too.
    for (QMenu* menu : { m_fileMenu, m_examinationMenu, m_settingsMenu, m_helpMenu })
        menu->setEnabled(false);
    m_openAction->setEnabled(false);
    // Alt alone takes the keys to the menu bar only once unlocked.
    bar->setProperty(ProgramStyle::LockedMenuBarProperty, true);
}

void MainWindow::buildToolBar()
{
    if (m_toolBar)
        return;
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setFixedHeight(30);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolBar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 2px; }"));
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    struct Tool {
        const char* name;
        const char* caption;
        const char* hint;
        const char* glyph;
        void (MainWindow::*slot)();
    };
    const Tool tools[] = {
        { "UjGomb", "új vizsgálat", "Új Ormix vizsgálatot kezd.", "gomb_uj.png", &MainWindow::onNewExamination },
        { "MegnyitGomb", "megnyit", "Megnyit az archívumból egy régebbi vizsgálatot.", "gomb_megnyit.png",
          &MainWindow::onOpen },
        { "MentGomb", "ment", "Elmenti (lemezre írja) az aktuális vizsgálatot.", "gomb_ment.png", &MainWindow::onSave },
        { "SzemAdatGomb", "szem. adat", "Kitölti a személyi adatokat.", "gomb_szemadat.png",
          &MainWindow::onPersonalData },
        { "FelvetelGomb", "felvétel", "Megválaszolja a 128 kérdést.", "gomb_felvetel.png", &MainWindow::onQuestionnaire },
        { "EredmenyekGomb", "eredmények", "Megnézi a kiszámolt eredményeket.", "gomb_eredmenyek.png",
          &MainWindow::onResults },
        { "DocGomb", "Doc", "WinWord dokumentumot ír.", "gomb_doc.png", &MainWindow::onDocument },
    };
    for (const Tool& tool : tools) {
        auto* button = new GlyphButton(m_toolBar);
        button->setObjectName(QLatin1String(tool.name));
        button->setText(QString::fromUtf8(tool.caption));
        button->setToolTip(QString::fromUtf8(tool.hint));
        button->setIcon(lazyIcon({ skeletonPicturePath(QLatin1String(tool.glyph)) }));
        button->setFixedSize(80, 22);
        connectReported(button, &QToolButton::clicked, this, tool.slot);
        m_toolBar->addWidget(button);
        if (qstrcmp(tool.name, "MegnyitGomb") == 0)
            m_openButton = button;
        if (qstrcmp(tool.name, "UjGomb") == 0)
            UjGomb = button;
    }
    // Carries the proposed document name to the clipboard; never seen.
    m_documentName = new QLineEdit(m_toolBar);
    m_documentName->setObjectName(QStringLiteral("DocEdit"));
    m_documentName->hide();
    m_documentName->setFocusPolicy(Qt::NoFocus);
    m_openButton->setEnabled(false);
    // Under a style sheet the bar and what it holds take the application's
    // palette, not their window's: the form's own is set on them again.
    keepFormColours(m_toolBar);
    for (QWidget* part : m_toolBar->findChildren<QWidget*>())
        keepFormColours(part);
    m_toolBar->hide();
}

void MainWindow::onPasswordEdited()
{
    if (m_unlocked || m_passwordField->text() != m_state.programPassword())
        return;
    // Every command from here on may reach the other windows.
    m_state.requests().createRemainingWindows();
    // A command-line archive that cannot be read abandons the unlock: the
    // failure is reported and the program stays locked, and every later
    // match of the password tries the same reading again.
    checkCommandLineArchive();
    unlock();
    // An examination left unfinished is offered first; the command-line
    // archive and the files handed over while locked wait behind it.
    m_state.requests().programUnlocked();
}

void MainWindow::checkCommandLineArchive()
{
    if (!m_commandLineArchive.isEmpty())
        readFileBytes(m_commandLineArchive, FileErrorStyle::InOut);
}

void MainWindow::unlock()
{
    m_unlocked = true;
    menuBar()->setProperty(ProgramStyle::LockedMenuBarProperty, false);
    m_passwordPanel->hide();
    m_logoPanel->show();
    m_toolBar->show();
    // The bar's access letters too come only with the unlock: a locked bar
    // takes no key at all.
    m_fileMenu->setTitle(QStringLiteral("&Fájl"));
    m_examinationMenu->setTitle(QStringLiteral("&Vizsgálat"));
    m_settingsMenu->setTitle(QStringLiteral("&Beállítások"));
    m_helpMenu->setTitle(QStringLiteral("&Súgó"));
    for (QMenu* menu : { m_fileMenu, m_examinationMenu, m_settingsMenu, m_helpMenu })
        menu->setEnabled(true);
    m_openAction->setEnabled(true);
    m_openButton->setEnabled(true);
    // The password field is gone: the keys go on from the first command,
    // and a screen reader hears where they are.
    UjGomb->setFocus(Qt::OtherFocusReason);
}

void MainWindow::onNewExamination()
{
    if (!m_state.progress().newExaminationConfirmed())
        return;
    m_examinationMenu->setEnabled(true);
    m_resultsAction->setEnabled(true);
    m_state.resetSlot(ExamSlot::Own);
    m_state.setCurrentItem(1);
    m_state.requests().showPersonalData();
}

void MainWindow::onOpen()
{
    if (!m_state.progress().discardConfirmed())
        return;
    const QString path = m_state.platform().openFileName(this, QString(), nativePath(m_state.paths().archiveDir()),
                                                         QStringLiteral("Ormix vizsg. eredm. (*.or?)"));
    if (path.isEmpty())
        return;
    openChosenArchive(path);
}

void MainWindow::openChosenArchive(const QString& path)
{
    openOwnArchive(path);
    setWindowTitle(nativePath(path));
}

void MainWindow::onSave()
{
    saveCommand();
}

bool MainWindow::saveCommand()
{
    m_state.requests().showSaveNames();
    if (!m_state.savedByProposal()) {
        const QString preset = m_state.paths().archiveFile(m_state.recordedPersonal().code + QStringLiteral(".orx"));
        bool agreed = false;
        const QString path = m_state.platform().saveFileName(this, QString(), nativePath(m_state.paths().archiveDir()),
                                                             nativePath(preset),
                                                             QStringLiteral("Ormix vizsg. eredm. (*.orx)"), agreed);
        if (!path.isEmpty()) {
            // The dialog asked before it let a taken name through: that file
            // was agreed to be replaced. A free name is made only if it is
            // still free.
            QString failure;
            try {
                saveOwnArchive(m_state, path, agreed ? WriteMode::ReplaceSynced : WriteMode::CreateNew, failure);
            } catch (const NameTakenError&) {
                m_state.requests().askReplace(
                    path, [&] { saveOwnArchive(m_state, path, WriteMode::ReplaceSynced, failure); });
            }
            return failure.isEmpty();
        }
    }
    // A write that failed in the proposal dialogs (already reported there),
    // with nothing saved after it: at exit the examination must not be lost.
    return m_state.proposalFailure().isEmpty();
}

void MainWindow::openOwnArchive(const QString& path)
{
    // The file is read before anything changes, so a failed read leaves the
    // score source too.
    const ArchiveContent content = openArchiveFile(m_state, this, path);
    m_state.setScoreSource(ScoreSourceAuto);
    loadArchive(m_state, path, content, ExamSlot::Own);
}

void MainWindow::onBlankSheet()
{
    m_state.platform().shellOpen(m_state.paths().textFile(QStringLiteral("urlap.doc")));
}

void MainWindow::onExit()
{
    close();
}

void MainWindow::onPersonalData()
{
    m_state.requests().showPersonalData();
}

void MainWindow::onQuestionnaire()
{
    // The dialog's current texts count here, not the record.
    const PersonalData& shown = m_state.dialogPersonal();
    const auto missing = [&shown] { return shown.name.isEmpty() || shown.topic.isEmpty(); };
    if (missing()) {
        m_state.requests().showMissingDataWarning();
        m_state.requests().showPersonalData();
        if (missing())
            return;
    }
    m_state.setScoreSource(ScoreSourceAuto);
    m_state.requests().showQuestionnaire();
    m_state.progress().questionnaireClosed();
}

void MainWindow::onManualEntry()
{
    m_state.requests().showManualEntry();
}

void MainWindow::onResults()
{
    m_state.requests().showResults();
}

void MainWindow::onPasswordChange()
{
    m_state.requests().showPasswordChange();
}

void MainWindow::onAbout()
{
    m_state.requests().showAbout();
}

void MainWindow::onPublication()
{
    m_state.platform().shellOpen(m_state.paths().textFile(QStringLiteral("zendrik.doc")));
}

void MainWindow::onDocument()
{
    m_documentName->setText(nativePath(m_state.paths().docFile(m_state.recordedPersonal().code + QStringLiteral(".doc"))));
    m_documentName->selectAll();
    m_state.platform().setClipboardText(m_documentName->selectedText());
    m_state.platform().shellOpen(m_state.paths().docFile(QStringLiteral("aktualis.dot")));
}

bool MainWindow::canClose()
{
    Platform& platform = m_state.platform();
    if (!platform.askYesNo(this, OrmixApplication::title(), QStringLiteral("ORMIX: Ki akar lépni a programból?")))
        return false;
    // Nothing can have been recorded before the unlock, and the save dialogs
    // must not be open to anyone without the password.
    if (!m_unlocked)
        return true;
    if (platform.askYesNo(this, OrmixApplication::title(), QStringLiteral("ORMIX: El akarja menteni a változásokat?")))
        // A failed write keeps the window open with the examination: either
        // reported inside the save dialogs, or thrown from the last write.
        return saveCommand();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Ignored first: a failed save abandons this handler and must leave the
    // window open with the examination.
    event->ignore();
    reported([&] {
        m_askingToExit = true;
        const auto asked = qScopeGuard([this] { m_askingToExit = false; });
        if (m_closing || canClose()) {
            m_closing = true;
            m_state.progress().ended();
            event->accept();
            QCoreApplication::quit();
        }
    });
}
