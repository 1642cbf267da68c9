#pragma once
// Font files the program brings in where the system lacks a face its windows
// are laid out for.

#include <string>
#include <vector>

namespace pension::system {

// The files to add if they are there: Wine's Tahoma on Linux; none on Windows,
// which has its own.
std::vector<std::string> BorrowedFontFiles();

// The folder of the system's own font files, for a font database that reads
// files (Qt's offscreen platform): Windows' Fonts folder; empty on Linux, where
// fontconfig knows them.
std::string SystemFontFolder();

}  // namespace pension::system
