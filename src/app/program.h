#pragma once
// The one Program object of a process: the examination record, the
// program-wide flags, the install paths, the platform seam and every window.
#include "app/command_line.h"
#include "app/install_paths.h"
#include "record/exam_record.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

class Platform;
class TForm4;
class TForm3;
class TForm1;
class TIrod;
class Tfigyelm;
class TSzemAd;
class TVV_lista;
class TPasswordDlg;
class TKezi_be;
class THatterForm;
class TCsatMentForm;
class TFelulIrForm;
class TAboutForm;
class TKalendForm;
class TPwForm;

class Program {
public:
    Program(Platform& platform, InstallPaths paths, QStringList arguments);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up after the application object exists: creates the windows in
    // their fixed order, loads the program password and applies a password
    // given on the command line. Failures are reported and start-up goes on.
    void start();

    // The slot reset of "Új vizsgálat" and of loading an archive: the record,
    // and for Own also the personal data dialog's controls.
    void resetSlot(ExamSlot slot);

    // Every rescoring from answers: the fixed scoring sequence over both
    // slots, then the results window shows the new scores.
    void rescore();

    Platform& platform;
    const InstallPaths paths;
    const CommandLine commandLine;

    ExamRecord record;
    QString programPassword;
    bool passwordAccepted = false;
    bool savedByProposal = false;
    // The font the printed report uses; "Betűtípus" changes it.
    QFont printerFont;

    // Windows, in creation order; created hidden by start() and kept to the end.
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TIrod> irod;
    std::unique_ptr<Tfigyelm> figyelm;
    std::unique_ptr<TSzemAd> szemAd;
    std::unique_ptr<TVV_lista> vvLista;
    std::unique_ptr<TPasswordDlg> passwordDlg;
    std::unique_ptr<TKezi_be> keziBe;
    std::unique_ptr<THatterForm> hatterForm;
    std::unique_ptr<TCsatMentForm> csatMentForm;
    std::unique_ptr<TFelulIrForm> felulIrForm;
    std::unique_ptr<TAboutForm> aboutForm;
    std::unique_ptr<TKalendForm> kalendForm;
    std::unique_ptr<TPwForm> pwForm;

private:
    void createWindows();
};
