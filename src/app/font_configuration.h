#pragma once
// The system's font configuration, read on another thread while the
// application object and the main window's parts are made: the first text
// the main window lays out would otherwise wait for it.
#include <thread>

class FontConfigurationLoader {
public:
    // Starts reading; without a thread to spare, the first text reads it.
    FontConfigurationLoader();
    ~FontConfigurationLoader();
    FontConfigurationLoader(const FontConfigurationLoader&) = delete;
    FontConfigurationLoader& operator=(const FontConfigurationLoader&) = delete;

    // Waits until the configuration is read (no two threads read it).
    void wait();

private:
    std::thread m_thread;
};
