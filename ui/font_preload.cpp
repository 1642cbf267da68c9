#include "ui/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontConfigPreload::FontConfigPreload() {
    try {
        // Safe alongside Qt: fontconfig sets its configuration up once,
        // whichever thread asks first.
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread: Qt loads the configuration itself when it first needs it.
    }
}

FontConfigPreload::~FontConfigPreload() { WaitForFontConfig(); }

void FontConfigPreload::WaitForFontConfig() {
    if (thread_.joinable()) thread_.join();
}
