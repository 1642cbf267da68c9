#pragma once
// Fontconfig reads its configuration and font lists once per process: the
// largest single piece of the window's start-up. Begun on a second thread
// before the application object, it overlaps the loading of Qt's display
// plugin and the connection to the display.

#include <thread>

class FontConfigPreload {
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    // Returns once fontconfig is ready (at once if it already is).
    void WaitForFontConfig();

private:
    std::thread thread_;
};
