#include "app/font_configuration.h"

#include <system_error>

#ifdef ORMIX_HAVE_FONTCONFIG
#include <QCoreApplication>
#include <fontconfig/fontconfig.h>
#endif

FontConfigurationReading::FontConfigurationReading(int& argc, char** argv)
{
#ifdef ORMIX_HAVE_FONTCONFIG
    // The locale the application object later keeps, set now, on this
    // thread, while it is the only one.
    { QCoreApplication settingTheLocale(argc, argv); }
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
#else
    (void)argc;
    (void)argv;
#endif
}

FontConfigurationReading::~FontConfigurationReading()
{
    wait();
}

void FontConfigurationReading::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
