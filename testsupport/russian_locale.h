#pragma once
// Switches the C and C++ global locales to ru_RU.UTF-8 for one scope, where the
// C library writes a decimal comma.

#include <clocale>
#include <cstdio>
#include <locale>
#include <string>

class RussianLocale {
public:
    RussianLocale() : savedC_(std::setlocale(LC_ALL, nullptr)) {
        if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) return;
        try {
            savedCpp_ = std::locale::global(std::locale("ru_RU.UTF-8"));
        } catch (const std::exception&) {
            std::setlocale(LC_ALL, savedC_.c_str());
            return;
        }
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 6.2);
        active_ = std::string(buf) == "6,2";
    }
    ~RussianLocale() {
        std::locale::global(savedCpp_);
        std::setlocale(LC_ALL, savedC_.c_str());
    }
    // True when printf really writes a comma here.
    bool Active() const { return active_; }

private:
    std::string savedC_;
    std::locale savedCpp_;
    bool active_ = false;
};

#define SKIP_WITHOUT_RUSSIAN_LOCALE(guard) \
    if (!(guard).Active()) GTEST_SKIP() << "ru_RU.UTF-8 is not available (scripts/setup.sh generates it)"
