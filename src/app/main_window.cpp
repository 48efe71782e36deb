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
    : m_program(state)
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

    JelszoPanel = new QFrame(picture);
    JelszoPanel->setObjectName(QStringLiteral("JelszoPanel"));
    JelszoPanel->setFrameShape(QFrame::Panel);
    JelszoPanel->setFrameShadow(QFrame::Raised);
    JelszoPanel->setAutoFillBackground(true);
    JelszoPanel->setGeometry(8, 8, 201, 41);
    auto* label = new QLabel(QStringLiteral("&jelszó:"), JelszoPanel);
    label->setObjectName(QStringLiteral("JelszoLabel"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setGeometry(10, 12, 52, 17);
    buildMenus();
    connectReported(&m_program, &ProgramState::captionChanged, this, &MainWindow::setWindowTitle);

    JelszoEdit = new PasswordField(JelszoPanel);
    JelszoEdit->setObjectName(QStringLiteral("JelszoEdit"));
    JelszoEdit->setGeometry(66, 9, 121, 23);
    connectReported(JelszoEdit, &QLineEdit::textChanged, this, &MainWindow::JelszoEditChange);
    linkLabel(label, JelszoEdit);

    HatterPanel = new QFrame(picture);
    HatterPanel->setObjectName(QStringLiteral("HatterPanel"));
    auto* logo = new PictureWidget(QStringLiteral("logo.png"), HatterPanel);
    auto* logoLayout = new QHBoxLayout(HatterPanel);
    logoLayout->setContentsMargins(0, 0, 0, 0);
    logoLayout->addWidget(logo);
    HatterPanel->setGeometry(24, 24, 360, 120);
    HatterPanel->hide();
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

    Fajl = bar->addMenu(QStringLiteral("Fájl"));
    Fajl->setObjectName(QStringLiteral("Fajl"));
    addItem(Fajl, "UjVizsgalat", QStringLiteral("Új &vizsgálat"), &MainWindow::UjVizsgalatClick);
    Fajl->addSeparator();
    MegnyitItem = addItem(Fajl, "Megnyit", QStringLiteral("&Megnyit"), &MainWindow::MegnyitClick);
    Fajl->addSeparator();
    addItem(Fajl, "Ment", QStringLiteral("Me&nt"), &MainWindow::MentClick);
    Fajl->addSeparator();
    addItem(Fajl, "UresUrlap", QStringLiteral("Ü&res űrlap nyomtatása"), &MainWindow::UresUrlapClick);
    Fajl->addSeparator();
    addItem(Fajl, "Kilep", QStringLiteral("&Kilép"), &MainWindow::KilepClick);

    Vizsgalat = bar->addMenu(QStringLiteral("Vizsgálat"));
    Vizsgalat->setObjectName(QStringLiteral("Vizsgalat"));
    addItem(Vizsgalat, "SzemelyiAdatok", QStringLiteral("&Személyi adatok"), &MainWindow::SzemelyiAdatokClick);
    Vizsgalat->addSeparator();
    addItem(Vizsgalat, "Felvetel", QStringLiteral("&Felvétel"), &MainWindow::FelvetelClick);
    Vizsgalat->addSeparator();
    addItem(Vizsgalat, "KeziAdatbevitel", QStringLiteral("&Kézi adatbevitel"), &MainWindow::KeziAdatbevitelClick);
    Vizsgalat->addSeparator();
    EredmenyekItem = addItem(Vizsgalat, "Eredmenyek", QStringLiteral("&Eredmények"), &MainWindow::EredmenyekClick);

    Beallitasok = bar->addMenu(QStringLiteral("Beállítások"));
    Beallitasok->setObjectName(QStringLiteral("Beallitasok"));
    addItem(Beallitasok, "Jelszo", QStringLiteral("&Jelszó"), &MainWindow::JelszoClick);

    Sugo = bar->addMenu(QStringLiteral("Súgó"));
    Sugo->setObjectName(QStringLiteral("Sugo"));
    addItem(Sugo, "Nevjegy", QStringLiteral("&Névjegy"), &MainWindow::NevjegyClick);
    Sugo->addSeparator();
    addItem(Sugo, "Publikacio", QStringLiteral("&Dr. Zendrik Vera publikációja"), &MainWindow::PublikacioClick);

    // Disabling the menu itself keeps its bar entry disabled too.
    for (QMenu* menu : { Fajl, Vizsgalat, Beallitasok, Sugo })
        menu->setEnabled(false);
    MegnyitItem->setEnabled(false);
    // Alt alone takes the keys to the menu bar only once unlocked.
    bar->setProperty(ProgramStyle::LockedMenuBarProperty, true);
}

void MainWindow::buildToolBar()
{
    if (ToolBar1)
        return;
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(30);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 2px; }"));
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    struct Tool {
        const char* name;
        const char* caption;
        const char* hint;
        const char* glyph;
        void (MainWindow::*slot)();
    };
    const Tool tools[] = {
        { "UjGomb", "új vizsgálat", "Új Ormix vizsgálatot kezd.", "gomb_uj.png", &MainWindow::UjVizsgalatClick },
        { "MegnyitGomb", "megnyit", "Megnyit az archívumból egy régebbi vizsgálatot.", "gomb_megnyit.png",
          &MainWindow::MegnyitClick },
        { "MentGomb", "ment", "Elmenti (lemezre írja) az aktuális vizsgálatot.", "gomb_ment.png", &MainWindow::MentClick },
        { "SzemAdatGomb", "szem. adat", "Kitölti a személyi adatokat.", "gomb_szemadat.png",
          &MainWindow::SzemelyiAdatokClick },
        { "FelvetelGomb", "felvétel", "Megválaszolja a 128 kérdést.", "gomb_felvetel.png", &MainWindow::FelvetelClick },
        { "EredmenyekGomb", "eredmények", "Megnézi a kiszámolt eredményeket.", "gomb_eredmenyek.png",
          &MainWindow::EredmenyekClick },
        { "DocGomb", "Doc", "WinWord dokumentumot ír.", "gomb_doc.png", &MainWindow::DocClick },
    };
    for (const Tool& tool : tools) {
        auto* button = new GlyphButton(ToolBar1);
        button->setObjectName(QLatin1String(tool.name));
        button->setText(QString::fromUtf8(tool.caption));
        button->setToolTip(QString::fromUtf8(tool.hint));
        button->setIcon(lazyIcon({ skeletonPicturePath(QLatin1String(tool.glyph)) }));
        button->setFixedSize(80, 22);
        connectReported(button, &QToolButton::clicked, this, tool.slot);
        ToolBar1->addWidget(button);
        if (qstrcmp(tool.name, "MegnyitGomb") == 0)
            MegnyitGomb = button;
        if (qstrcmp(tool.name, "UjGomb") == 0)
            UjGomb = button;
    }
    // Carries the proposed document name to the clipboard; never seen.
    DocEdit = new QLineEdit(ToolBar1);
    DocEdit->setObjectName(QStringLiteral("DocEdit"));
    DocEdit->hide();
    DocEdit->setFocusPolicy(Qt::NoFocus);
    MegnyitGomb->setEnabled(false);
    // Under a style sheet the bar and what it holds take the application's
    // palette, not their window's: the form's own is set on them again.
    keepFormColours(ToolBar1);
    for (QWidget* part : ToolBar1->findChildren<QWidget*>())
        keepFormColours(part);
    ToolBar1->hide();
}

void MainWindow::JelszoEditChange()
{
    if (m_unlocked || JelszoEdit->text() != m_program.programPassword())
        return;
    // Every command from here on may reach the other windows.
    m_program.requests().createRemainingWindows();
    // A command-line archive that cannot be read abandons the unlock: the
    // failure is reported and the program stays locked, and every later
    // match of the password tries the same reading again.
    checkCommandLineArchive();
    unlock();
    // An examination left unfinished is offered first; the command-line
    // archive and the files handed over while locked wait behind it.
    m_program.requests().programUnlocked();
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
    JelszoPanel->hide();
    HatterPanel->show();
    ToolBar1->show();
    // The bar's access letters too come only with the unlock: a locked bar
    // takes no key at all.
    Fajl->setTitle(QStringLiteral("&Fájl"));
    Vizsgalat->setTitle(QStringLiteral("&Vizsgálat"));
    Beallitasok->setTitle(QStringLiteral("&Beállítások"));
    Sugo->setTitle(QStringLiteral("&Súgó"));
    for (QMenu* menu : { Fajl, Vizsgalat, Beallitasok, Sugo })
        menu->setEnabled(true);
    MegnyitItem->setEnabled(true);
    MegnyitGomb->setEnabled(true);
    // The password field is gone: the keys go on from the first command,
    // and a screen reader hears where they are.
    UjGomb->setFocus(Qt::OtherFocusReason);
}

void MainWindow::UjVizsgalatClick()
{
    if (!m_program.progress().newExaminationConfirmed())
        return;
    Vizsgalat->setEnabled(true);
    EredmenyekItem->setEnabled(true);
    m_program.resetSlot(ExamSlot::Own);
    m_program.setCurrentItem(1);
    m_program.requests().showPersonalData();
}

void MainWindow::MegnyitClick()
{
    if (!m_program.progress().discardConfirmed())
        return;
    const QString path = m_program.platform().openFileName(this, QString(), nativePath(m_program.paths().archiveDir()),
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

void MainWindow::MentClick()
{
    saveCommand();
}

bool MainWindow::saveCommand()
{
    m_program.requests().showSaveNames();
    if (!m_program.savedByProposal()) {
        const QString preset = m_program.paths().archiveFile(m_program.recordedPersonal().code + QStringLiteral(".orx"));
        bool agreed = false;
        const QString path = m_program.platform().saveFileName(this, QString(), nativePath(m_program.paths().archiveDir()),
                                                             nativePath(preset),
                                                             QStringLiteral("Ormix vizsg. eredm. (*.orx)"), agreed);
        if (!path.isEmpty()) {
            // The dialog asked before it let a taken name through: that file
            // was agreed to be replaced. A free name is made only if it is
            // still free.
            QString failure;
            try {
                saveOwnArchive(m_program, path, agreed ? WriteMode::ReplaceSynced : WriteMode::CreateNew, failure);
            } catch (const NameTakenError&) {
                m_program.requests().askReplace(
                    path, [&] { saveOwnArchive(m_program, path, WriteMode::ReplaceSynced, failure); });
            }
            return failure.isEmpty();
        }
    }
    // A write that failed in the proposal dialogs (already reported there),
    // with nothing saved after it: at exit the examination must not be lost.
    return m_program.proposalFailure().isEmpty();
}

void MainWindow::openOwnArchive(const QString& path)
{
    // The file is read before anything changes, so a failed read leaves the
    // score source too.
    const ArchiveContent content = openArchiveFile(m_program, this, path);
    m_program.setScoreSource(ScoreSourceAuto);
    loadArchive(m_program, path, content, ExamSlot::Own);
}

void MainWindow::UresUrlapClick()
{
    m_program.platform().shellOpen(m_program.paths().textFile(QStringLiteral("urlap.doc")));
}

void MainWindow::KilepClick()
{
    close();
}

void MainWindow::SzemelyiAdatokClick()
{
    m_program.requests().showPersonalData();
}

void MainWindow::FelvetelClick()
{
    // The dialog's current texts count here, not the record.
    const PersonalData& shown = m_program.dialogPersonal();
    const auto missing = [&shown] { return shown.name.isEmpty() || shown.topic.isEmpty(); };
    if (missing()) {
        m_program.requests().showMissingDataWarning();
        m_program.requests().showPersonalData();
        if (missing())
            return;
    }
    m_program.setScoreSource(ScoreSourceAuto);
    m_program.requests().showQuestionnaire();
    m_program.progress().questionnaireClosed();
}

void MainWindow::KeziAdatbevitelClick()
{
    m_program.requests().showManualEntry();
}

void MainWindow::EredmenyekClick()
{
    m_program.requests().showResults();
}

void MainWindow::JelszoClick()
{
    m_program.requests().showPasswordChange();
}

void MainWindow::NevjegyClick()
{
    m_program.requests().showAbout();
}

void MainWindow::PublikacioClick()
{
    m_program.platform().shellOpen(m_program.paths().textFile(QStringLiteral("zendrik.doc")));
}

void MainWindow::DocClick()
{
    DocEdit->setText(nativePath(m_program.paths().docFile(m_program.recordedPersonal().code + QStringLiteral(".doc"))));
    DocEdit->selectAll();
    m_program.platform().setClipboardText(DocEdit->selectedText());
    m_program.platform().shellOpen(m_program.paths().docFile(QStringLiteral("aktualis.dot")));
}

bool MainWindow::FormCloseQuery()
{
    Platform& platform = m_program.platform();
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
        if (m_closing || FormCloseQuery()) {
            m_closing = true;
            m_program.progress().ended();
            event->accept();
            QCoreApplication::quit();
        }
    });
}
