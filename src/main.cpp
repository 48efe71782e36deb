/*
 * Runs the main window's event loop unless start-up ends the program early.
 */
#include "app/start_up.h"

int main(int argc, char* argv[])
{
    StartUp ormix(argc, argv);
    if (const std::optional<int> status = ormix.endedEarly())
        return *status;
    ormix.showMainWindow();
    return ormix.application().exec();
}
