#pragma once
// The system's font configuration, read on a thread of its own while the
// application object is made: the main window's first text would otherwise
// wait for it. That thread runs the font configuration library alone, no Qt
// code. Reading the configuration reads numbers in the user's locale, and
// setting the locale is not safe beside a running thread: the locale is set
// here, on the main thread, before the thread starts, and the application
// object later sets the same locale again.
#include <thread>

class FontConfigurationReading {
public:
    // Sets the locale from the environment and starts reading. Where Qt
    // does not take its fonts from the font configuration library, or no
    // thread can be started, does nothing: the first text reads it.
    FontConfigurationReading();
    ~FontConfigurationReading();
    FontConfigurationReading(const FontConfigurationReading&) = delete;
    FontConfigurationReading& operator=(const FontConfigurationReading&) = delete;

    // Waits until the configuration is read: nothing reads fonts before.
    void wait();

private:
    std::thread m_thread;
};
