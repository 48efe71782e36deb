#include "app/program.h"

#include "app/about_window.h"
#include "app/application.h"
#include "app/background_screen.h"
#include "app/main_window.h"
#include "app/password_change_dialog.h"
#include "app/password_prompt.h"
#include "app/password_store.h"
#include "app/platform.h"
#include "questionnaire/questionnaire_window.h"
#include "record/overwrite_dialog.h"
#include "record/save_name_dialog.h"
#include "results/interpretation_window.h"
#include "results/results_window.h"
#include "scoring/manual_entry_dialog.h"
#include "scoring/scoring.h"
#include "subject/date_picker.h"
#include "subject/missing_data_warning.h"
#include "subject/personal_data_dialog.h"
#include "subject/pick_list_editor.h"

#include <QLineEdit>

Program::Program(Platform& platform_, InstallPaths paths_, QStringList arguments)
    : platform(platform_)
    , paths(std::move(paths_))
    , commandLine(parseCommandLine(arguments))
{
}

Program::~Program()
{
    // Windows go in reverse creation order, the main window last.
    pwForm.reset();
    kalendForm.reset();
    aboutForm.reset();
    felulIrForm.reset();
    csatMentForm.reset();
    hatterForm.reset();
    keziBe.reset();
    passwordDlg.reset();
    vvLista.reset();
    szemAd.reset();
    figyelm.reset();
    irod.reset();
    form1.reset();
    form3.reset();
    form4.reset();
}

void Program::createWindows()
{
    // A window that fails while it is created is reported; start-up goes on.
    runReported([&] { form4 = std::make_unique<TForm4>(*this); });
    runReported([&] { form3 = std::make_unique<TForm3>(*this); });
    runReported([&] { form1 = std::make_unique<TForm1>(*this); });
    runReported([&] { irod = std::make_unique<TIrod>(*this); });
    runReported([&] { figyelm = std::make_unique<Tfigyelm>(*this); });
    runReported([&] { szemAd = std::make_unique<TSzemAd>(*this); });
    runReported([&] { vvLista = std::make_unique<TVV_lista>(*this); });
    runReported([&] { passwordDlg = std::make_unique<TPasswordDlg>(*this); });
    runReported([&] { keziBe = std::make_unique<TKezi_be>(*this); });
    runReported([&] { hatterForm = std::make_unique<THatterForm>(*this); });
    runReported([&] { csatMentForm = std::make_unique<TCsatMentForm>(*this); });
    runReported([&] { felulIrForm = std::make_unique<TFelulIrForm>(*this); });
    runReported([&] { aboutForm = std::make_unique<TAboutForm>(*this); });
    runReported([&] { kalendForm = std::make_unique<TKalendForm>(*this); });
    runReported([&] { pwForm = std::make_unique<TPwForm>(*this); });
}

void Program::start()
{
    if (OrmixApplication* app = OrmixApplication::instance())
        app->setErrorSink([this](const QString& title, const QString& text) { platform.showError(title, text); });
    createWindows();
    bool passwordLoaded = false;
    runReported([&] {
        programPassword.clear();
        programPassword = loadPassword(paths.standardDat());
        passwordLoaded = true;
    });
    // Without a readable store the command-line password is not applied.
    if (passwordLoaded && commandLine.hasPassword && form4)
        runReported([&] { form4->passwordField()->setText(commandLine.password); });
}

void Program::rescore()
{
    scoreBothSlots(record);
    if (form3) {
        form3->showSlotScores(ExamSlot::Own);
        form3->showSlotScores(ExamSlot::Guest);
    }
}

void Program::resetSlot(ExamSlot slot)
{
    ::resetSlot(record, slot);
    if (slot == ExamSlot::Own && szemAd)
        szemAd->resetFields();
}
