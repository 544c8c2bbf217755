// Standard cursors by name and as Qt's shapes, and the cursors a program registers from
// bitmaps.
#include "Cursors.h"
#include "GraphicsHost_p.h"
#include "IdentMap.h"

#include <QBitmap>
#include <QCursor>
#include <QPixmap>

#include <map>

namespace {

// crSize only reads: crSizeAll comes first.
constexpr TIdentMapEntry<TCursor> CursorNames[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},
    {crArrow, "crArrow"},         {crCross, "crCross"},
    {crIBeam, "crIBeam"},         {crSizeAll, "crSizeAll"},
    {crSize, "crSize"},           {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"},       {crUpArrow, "crUpArrow"},
    {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},
    {crVSplit, "crVSplit"},       {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"},
};

// Constructed on the first call, so it can be used from another file's static initialiser.
// Registration, lookup and HostCursor share this one map.
std::map<TCursor, QCursor>& RegisteredCursors() {
    static std::map<TCursor, QCursor> cursors;
    return cursors;
}

// Qt's shape for a cursor without a picture of its own. Several values may give one shape, so a
// shape cannot be turned back into its cursor.
Qt::CursorShape StandardShape(TCursor cursor) {
    switch (cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait:
        return Qt::WaitCursor;
    case crDrag:
        return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo:
        return Qt::ForbiddenCursor;
    case crHSplit:
        return Qt::SplitHCursor;
    case crVSplit:
        return Qt::SplitVCursor;
    case crMultiDrag:
        return Qt::DragCopyCursor;
    case crAppStart:
        return Qt::BusyCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    // crDefault, crArrow and numbers nobody registered end here, so a lookup gives a usable cursor
    // whatever value it gets.
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

// Names come from CursorNames alone; registering a picture under a new number gives it no name
// here.
bool CursorToIdent(TCursor cursor, String& ident) {
    return IntToIdent(CursorNames, cursor, ident);
}

bool IdentToCursor(const String& ident, TCursor& cursor) {
    return IdentToInt(CursorNames, ident, cursor);
}

void RegisterScreenCursor(TCursor index, const TBitmap& image, TPoint hotSpot) {
    QPixmap pixmap = QPixmap::fromImage(image.Image());
    // clNone means no transparent colour, and the pixmap is used as it is.
    if (image.TransparentColor() != clNone) {
        const QColor key = HostColor(image.TransparentColor());
        // MaskInColor makes the pixels that equal the key transparent. The match is exact: a pixel
        // one shade away stays visible.
        pixmap.setMask(pixmap.createMaskFromColor(key, Qt::MaskInColor));
    }
    // Registering an index again replaces its picture. QCursor objects already returned by
    // HostCursor are copies and keep the old one.
    RegisteredCursors().insert_or_assign(index, QCursor(pixmap, hotSpot.X, hotSpot.Y));
}

// False for a standard cursor too, unless a picture was registered under its number.
bool ScreenCursorRegistered(TCursor index) {
    return RegisteredCursors().count(index) != 0;
}

// An unknown index is ignored. A standard cursor whose picture was replaced shows Qt's shape
// again.
void UnregisterScreenCursor(TCursor index) {
    RegisteredCursors().erase(index);
}

// Registered pictures are looked up first, so a program can replace a standard cursor by
// registering under its number.
QCursor HostCursor(TCursor cursor) {
    const auto& registered = RegisteredCursors();
    if (auto it = registered.find(cursor); it != registered.end()) return it->second;
    return QCursor(StandardShape(cursor));
}
