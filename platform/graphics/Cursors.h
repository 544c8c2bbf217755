// Cursors: the standard ones are negative indexes; programs register their own by index.
// Descriptions name the standard cursors (Cursor = crHandPoint), as they name colours.
#pragma once

#include "Types.h"

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = crSizeAll; // the older name of the same cursor

// The name of a standard cursor (crSizeAll for the two names of -22); false for others.
bool CursorToIdent(TCursor cursor, String& ident);
// The standard cursor a name stands for, case-insensitive; false for an unknown name.
bool IdentToCursor(const String& ident, TCursor& cursor);
