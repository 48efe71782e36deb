#pragma once
// The system's fonts, looked up on another thread while the program starts:
// the first text the main window lays out would otherwise wait for the font
// configuration to be read and the font database to be filled.
#include <condition_variable>
#include <mutex>
#include <thread>

class FontConfigurationLoader {
public:
    // Starts reading the font configuration; without a thread to spare, the
    // first text does it all.
    FontConfigurationLoader();
    ~FontConfigurationLoader();
    FontConfigurationLoader(const FontConfigurationLoader&) = delete;
    FontConfigurationLoader& operator=(const FontConfigurationLoader&) = delete;

    // The application object exists: the font database can be filled.
    void applicationCreated();
    // Waits until the fonts are ready (the database is never filled by two
    // threads). Without applicationCreated() only the configuration is read.
    void wait();

private:
    enum class Next { Undecided, FillDatabase, Stop };

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_decided;
    Next m_next = Next::Undecided;
};
