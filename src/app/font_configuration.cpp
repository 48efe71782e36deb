#include "app/font_configuration.h"

#include <QFontDatabase>
#include <QStringList>
#include <system_error>

#ifdef ORMIX_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontConfigurationLoader::FontConfigurationLoader()
{
    try {
        m_thread = std::thread([this] {
#ifdef ORMIX_HAVE_FONTCONFIG
            FcInit();
#endif
            std::unique_lock lock(m_mutex);
            m_decided.wait(lock, [this] { return m_next != Next::Undecided; });
            if (m_next == Next::FillDatabase) {
                lock.unlock();
                // Asking for the families fills the database; the windows'
                // fonts are then found in it.
                QFontDatabase::families();
            }
        });
    } catch (const std::system_error&) {
    }
}

FontConfigurationLoader::~FontConfigurationLoader()
{
    wait();
}

void FontConfigurationLoader::applicationCreated()
{
    const std::lock_guard lock(m_mutex);
    if (m_next == Next::Undecided)
        m_next = Next::FillDatabase;
    m_decided.notify_one();
}

void FontConfigurationLoader::wait()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_next == Next::Undecided)
            m_next = Next::Stop;
        m_decided.notify_one();
    }
    if (m_thread.joinable())
        m_thread.join();
}
