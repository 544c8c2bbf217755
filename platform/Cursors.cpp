// Standard cursors as Qt's shapes, and the cursors a program registers from bitmaps.
#include "WindowHost.h"

#include <QBitmap>
#include <QCursor>
#include <QPixmap>

#include <map>

namespace {

// The one table behind the three functions below. As a local static it is built at first use, so
// it does not depend on the order in which static objects are initialised.
std::map<TCursor, QCursor>& RegisteredCursors() {
    static std::map<TCursor, QCursor> cursors;
    return cursors;
}

Qt::CursorShape StandardShape(TCursor cursor) {
    switch (cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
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
    case crHandPoint:
        return Qt::PointingHandCursor;
    // A number that is neither registered nor listed here ends up as the arrow.
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

void RegisterScreenCursor(TCursor index, const TBitmap& image, TPoint hotSpot) {
    QPixmap pixmap = QPixmap::fromImage(image.Image());
    if (image.TransparentColor() != clNone) {
        // Pixels of the key colour become transparent; with clNone the bitmap is used without this
        // mask.
        const QColor key = HostColor(image.TransparentColor());
        pixmap.setMask(pixmap.createMaskFromColor(key, Qt::MaskInColor));
    }
    // Registering an index again replaces the earlier cursor.
    RegisteredCursors().insert_or_assign(index, QCursor(pixmap, hotSpot.X, hotSpot.Y));
}

bool ScreenCursorRegistered(TCursor index) {
    return RegisteredCursors().count(index) != 0;
}

QCursor HostCursor(TCursor cursor) {
    // Registered cursors are looked up first, so a program can replace even a standard one: a
    // bitmap registered under crHandPoint wins over Qt's pointing hand.
    const auto& registered = RegisteredCursors();
    if (auto it = registered.find(cursor); it != registered.end()) return it->second;
    return QCursor(StandardShape(cursor));
}
