#pragma once
// The system's font configuration, read on a thread of its own while the
// application object is made: the main window's first text would otherwise
// wait for it. That thread runs the font configuration library alone, no Qt
// code. Reading the configuration reads numbers in the user's locale, and
// nothing may change the locale while a thread runs: the locale is set
// before the thread starts, and nothing sets it again.
#include <thread>

class FontConfigurationReading {
public:
    // Sets the locale from the environment as the application object does,
    // by making one for a moment (Qt sets the locale for the first one made
    // in a process only), and starts reading. Where Qt does not take its
    // fonts from the font configuration library, or no thread can be
    // started, does nothing: the first text reads it.
    FontConfigurationReading(int& argc, char** argv);
    ~FontConfigurationReading();
    FontConfigurationReading(const FontConfigurationReading&) = delete;
    FontConfigurationReading& operator=(const FontConfigurationReading&) = delete;

    // Waits until the configuration is read: nothing reads fonts before.
    void wait();

private:
    std::thread m_thread;
};
