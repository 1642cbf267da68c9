#include "system/whole_file.h"

#include <windows.h>

#include <atomic>

namespace pension::system {
namespace {

std::atomic<bool> writing{false};
std::atomic<bool> interrupted{false};

// Runs on a thread of its own that the system starts for Ctrl+C, Ctrl+Break or
// a closed console: it waits for the file being written, then lets the
// default handling end the program.
BOOL WINAPI OnInterrupt(DWORD) {
    interrupted.store(true);
    while (writing.load()) ::Sleep(10);
    return FALSE;
}

}  // namespace

WholeFileWriter::WholeFileWriter() { ::SetConsoleCtrlHandler(&OnInterrupt, TRUE); }

WholeFileWriter::~WholeFileWriter() { ::SetConsoleCtrlHandler(&OnInterrupt, FALSE); }

int WholeFileWriter::Write(const std::string& path, std::string_view bytes, bool replace) {
    writing.store(true);
    // No new file once interrupted: the handler is ending the program.
    while (interrupted.load()) {
        writing.store(false);
        ::Sleep(INFINITE);
    }
    const int err = WriteWholeFile(path, bytes, replace);
    writing.store(false);
    return err;
}

}  // namespace pension::system
