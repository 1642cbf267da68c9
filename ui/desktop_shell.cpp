/*
 * Keeps the current shell as a plain pointer; SetShell never takes ownership.
 */
#include "ui/desktop_shell.h"

namespace {
QtDesktopShell defaultShell;
DesktopShell* currentShell = &defaultShell;
}  // namespace

DesktopShell& Shell() { return *currentShell; }

void SetShell(DesktopShell* shell) { currentShell = shell ? shell : &defaultShell; }
