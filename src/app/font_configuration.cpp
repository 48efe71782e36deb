#include "app/font_configuration.h"

#include <system_error>

#ifdef ORMIX_HAVE_FONTCONFIG
#include <clocale>
#include <fontconfig/fontconfig.h>
#endif

FontConfigurationReading::FontConfigurationReading()
{
#ifdef ORMIX_HAVE_FONTCONFIG
    std::setlocale(LC_ALL, "");
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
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
