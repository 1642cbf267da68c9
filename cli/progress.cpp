/*
 * Counts finished rows and keeps one status line current on a stream. Row, Stage and Finish all
 * build their text with Line and put it out through Draw, which first wipes what the previous call
 * left. The length of the drawn text and the shown flag carry over between calls, so Clear and
 * Finish reset both.
 */
#include "cli/progress.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace pension::cli {
namespace {

constexpr auto Redraw = std::chrono::milliseconds(100);

// Rounds before choosing the form, so 3599.6 seconds gives 1:00:00, not 60:00; 3725 gives 1:02:05.
std::string Duration(double seconds) {
    const long s = std::lround(seconds);
    char buf[32];
    if (s >= 3600) std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    return buf;
}

}  // namespace

Progress::Progress(std::ostream& out, long total, bool escapes, Clock::time_point start)
    : out_(out), escapes_(escapes), total_(total), start_(start), drawn_(start) {}

std::string Progress::Wipe() const {
    // Back to the line's start and erase it.
    if (escapes_) return "\r\x1b[K";
    if (drawnLength_ == 0) return "\r";
    // Else spaces over the line drawn, between two returns to its start.
    std::string wipe(drawnLength_ + 2, ' ');
    // The two extra characters become the returns: a 5-character line is covered by a return, 5
    // spaces and a return.
    wipe.front() = wipe.back() = '\r';
    return wipe;
}

void Progress::Draw(const std::string& line) {
    out_ << Wipe() << line;
    drawnLength_ = line.size();
}

std::string Progress::Line(long done, long total, double seconds) {
    std::string line = std::to_string(done);
    if (total > 0) line += " of " + std::to_string(total);
    line += " rows";
    // Without this, a zero time or count would end in a division by zero below.
    if (seconds <= 0 || done == 0) return line;
    const double rate = done / seconds;
    line += ", " + std::to_string(std::lround(rate)) + " rows/s";
    // Uses the unrounded rate: 8766 rows left at 512 a second make 0:17.
    if (total > done) line += ", " + Duration((total - done) / rate) + " left";
    return line;
}

void Progress::Row(Clock::time_point now) {
    ++done_;
    // The last row of a known total is drawn even within the interval, so the count doesn't stop
    // short.
    if (shown_ && now - drawn_ < Redraw && done_ != total_) return;
    drawn_ = now;
    shown_ = true;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    Draw(Line(done_, total_, seconds));
    out_ << std::flush;
}

void Progress::Stage(const std::string& what, Clock::time_point now) {
    rowsEnded_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    Draw(Line(done_, total_, seconds) + ", " + what + "...");
    out_ << std::flush;
    shown_ = true;
}

void Progress::Finish(Clock::time_point now) {
    // Taking the stored time leaves the stage's duration out of the rate, and empties it for a
    // later Finish.
    if (rowsEnded_) now = *std::exchange(rowsEnded_, std::nullopt);
    const double seconds = std::chrono::duration<double>(now - start_).count();
    Draw(Line(done_, total_, seconds));
    out_ << '\n' << std::flush;
    drawnLength_ = 0;
    shown_ = false;
}

void Progress::Clear() {
    if (!shown_) return;
    out_ << Wipe() << std::flush;
    drawnLength_ = 0;
    shown_ = false;
}

}  // namespace pension::cli
