// A subject who answers the questionnaire without end, for tools/kill_loop.py:
// the program's own windows, recovery file and writer on ORMIX_HOME, with
// the question boxes answered by script ("Folytatja?": Igen). Item n is
// answered "igaz" when n % 3 == 0, else "nem igaz", with the arrow keys, a
// few milliseconds apart. After each answer's key handler has returned it
// prints "answered N" (the item just answered); at item 128 it prints "done".
#include "app/single_copy.h"
#include "scripted_platform.h"
#include "subject/personal_data_dialog.h"
#include "app/application.h"
#include "app/main_window.h"
#include "app/program.h"

#include <QAction>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const InstallPaths paths = InstallPaths::fromEnvironment();
    InstallFolderLock lock(paths.root());
    if (!lock.acquire()) {
        std::fprintf(stderr, "the install folder is locked by a running copy\n");
        return 1;
    }
    OrmixApplication app(argc, argv);
    paths.installSkeleton();
    ScriptedPlatform platform;
    Program program(platform, paths, {});
    program.start();
    platform.yesNoAnswers = { true }; // "Folytatja?"
    program.mainWindow->passwordField()->setText(program.state().programPassword());
    const auto trigger = [&](const char* name) { program.mainWindow->findChild<QAction*>(QLatin1String(name))->trigger(); };
    if (!program.recovery().state().inProgress()) {
        platform.modalScripts.append([](QDialog& dialog) {
            PersonalData f;
            f.code = QStringLiteral("KILL");
            f.name = QStringLiteral("Megszakított Márta");
            f.topic = QStringLiteral("robusztusság");
            static_cast<PersonalDataDialog&>(dialog).setFields(f);
        });
        trigger("UjVizsgalat");
    }
    platform.modalScripts.append([&](QDialog& questionnaire) {
        QRandomGenerator random { quint32(QCoreApplication::applicationPid()) };
        for (;;) {
            const int item = program.state().record().currentItem;
            const Qt::Key k = item % 3 == 0 ? Qt::Key_Left : Qt::Key_Right;
            QWidget* target = questionnaire.focusWidget() ? questionnaire.focusWidget() : &questionnaire;
            QTest::simulateEvent(target, true, k, Qt::NoModifier, QString(), false);
            QTest::simulateEvent(target, false, k, Qt::NoModifier, QString(), false);
            std::printf("answered %d\n", item);
            std::fflush(stdout);
            if (item == ItemCount) {
                std::printf("done\n");
                std::fflush(stdout);
                return;
            }
            QTest::qWait(int(random.bounded(2, 30)));
        }
    });
    trigger("Felvetel");
    return 0;
}
