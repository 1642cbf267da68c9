/*
 * Puts off interrupts during a write: the handler stores the signal while `writing` is set, and
 * Write acts on it once the file is finished. At other times the handler ends the program
 * directly.
 */
#include "system/whole_file.h"

#include <atomic>
#include <csignal>

namespace pension::system {
namespace {

constexpr int Interrupts[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[std::size(Interrupts)];

std::atomic<bool> writing{false};
// Zero means none; a later signal replaces an earlier one.
std::atomic<int> held{0};

// Restoring the default action first makes the raised signal end the process as that signal would,
// not enter the handler again.
void Die(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Runs on whichever thread the signal reaches; it touches only atomics.
void OnInterrupt(int signal) {
    if (writing.load()) held.store(signal);
    else Die(signal);
}

}  // namespace

WholeFileWriter::WholeFileWriter() {
    struct sigaction action {};
    action.sa_handler = &OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(Interrupts); ++i) {
        ::sigaction(Interrupts[i], nullptr, &previous[i]);
        // An interrupt the caller chose to ignore stays ignored.
        if (previous[i].sa_handler != SIG_IGN) ::sigaction(Interrupts[i], &action, nullptr);
    }
}

WholeFileWriter::~WholeFileWriter() {
    if (const int signal = held.exchange(0)) Die(signal);
    for (std::size_t i = 0; i < std::size(Interrupts); ++i)
        ::sigaction(Interrupts[i], &previous[i], nullptr);
}

int WholeFileWriter::Write(const std::string& path, std::string_view bytes, bool replace) {
    writing.store(true);
    const int err = WriteWholeFile(path, bytes, replace);
    writing.store(false);
    // Looked at only after `writing` is cleared: in the other order, a signal arriving in between
    // would be held with nobody to act on it.
    if (const int signal = held.exchange(0)) Die(signal);
    return err;
}

}  // namespace pension::system
