#pragma once
// What the readers of staff lists accept at most: each bounds the memory a
// file can make them hold, whatever it holds.

#include <cstddef>
#include <cstdint>

namespace pension::staff {

// The longest CSV line read, its line end aside.
inline constexpr std::size_t MaxLineBytes = 65536;

// A workbook: its parts as stored and as unpacked.
inline constexpr std::uint64_t MaxWorkbookBytes = std::uint64_t(1) << 30;   // the file
inline constexpr std::uint64_t MaxSheetXmlBytes = std::uint64_t(2) << 30;   // read as a stream
inline constexpr std::uint64_t MaxSmallPartBytes = std::uint64_t(1) << 20;  // workbook, relations
inline constexpr std::uint64_t MaxSharedStringsXmlBytes = std::uint64_t(512) << 20;
// The shared strings kept: their text and their number.
inline constexpr std::size_t MaxSharedStringBytes = std::size_t(128) << 20;
inline constexpr std::size_t MaxSharedStrings = std::size_t(1) << 21;
// A sheet as Excel bounds it: rows, columns and the characters of a cell.
inline constexpr long MaxSheetRows = 1048576;
inline constexpr int MaxSheetColumns = 16384;
inline constexpr std::size_t MaxCellChars = 32767;
// The text of one row, all its cells together, in UTF-8 bytes.
inline constexpr std::size_t MaxRowBytes = std::size_t(1) << 20;
// How deep the elements of a part may nest; a sheet needs six.
inline constexpr int MaxXmlDepth = 64;

}  // namespace pension::staff
