// The host toolkit's forms of colours and cursors. Platform code only: includes Qt.
#pragma once

#include "Cursors.h"
#include "Graphics.h"

#include <QColor>
#include <QCursor>

#include <array>
#include <cstdint>

class QPalette;

QColor HostColor(TColor color);
QCursor HostCursor(TCursor cursor);

// The system colours by index.
using TSysColorTable = std::array<uint32_t, 31>;
constexpr int GetSysColorIndex(TColor systemColor) {
    return systemColor & 0xFF;
}
TSysColorTable DesktopSysColors(const QPalette& palette);
// The classic table's entry, whatever table resolves system colours now.
uint32_t ClassicSysColor(int index);
// Fusion's dark colours as Qt programs commonly set them: for trying the controls in a
// dark palette on a desktop without one.
QPalette DarkPalette();

// Tables that take the place of the classic one: the program's (desktop colours for the
// whole program), and above it the one of the control painting now. nullptr for none.
void SetGlobalSysColors(const TSysColorTable* table);
void SetScopedSysColors(const TSysColorTable* table);
const TSysColorTable* ScopedSysColors();

// While alive, system colours come from palette (nothing changes for nullptr).
class TDesktopColorScope {
public:
    explicit TDesktopColorScope(const QPalette* palette);
    ~TDesktopColorScope();
    TDesktopColorScope(const TDesktopColorScope&) = delete;
    TDesktopColorScope& operator=(const TDesktopColorScope&) = delete;

private:
    const TSysColorTable* FOuter;
    TSysColorTable FTable{};
};
