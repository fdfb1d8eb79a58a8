// Names from peers and list files are shown with the graphics library's text
// routines, which read strings as UTF-8 and can loop for ever on some lead
// bytes. Such names keep only the printable ASCII a player can type.
#pragma once

// A byte of 32 to 126 as it is; any other byte as '?'.
constexpr char printableChar(char c) {
    return static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 126 ? c : '?';
}
