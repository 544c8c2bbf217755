// Basic value types shared by every layer: strings, points, rectangles, shift states.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

using String = std::string; // UTF-8

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Includes its left and top edges, excludes its right and bottom edges.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int x, int y) {
    return {x, y};
}
inline TRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}
// Takes a size where Rect takes edges: Bounds(10, 20, 30, 40) has Right 40 and Bottom 60.
inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// Moves both opposite edges, so the width grows by twice dx. Negative amounts shrink the rectangle
// and may leave it inverted, which IsRectEmpty reports as empty.
inline void InflateRect(TRect& r, int dx, int dy) {
    r.Left -= dx;
    r.Top -= dy;
    r.Right += dx;
    r.Bottom += dy;
}
inline void OffsetRect(TRect& r, int dx, int dy) {
    r.Left += dx;
    r.Top += dy;
    r.Right += dx;
    r.Bottom += dy;
}
// Inverted rectangles count as empty too, not only those of zero size.
inline bool IsRectEmpty(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}
// Rect(0, 0, 10, 10) contains (9, 9) but not (10, 10), so rectangles that share an edge never both
// claim a point.
inline bool PtInRect(const TRect& r, TPoint p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}
// Empty result (all zero) when the rectangles do not overlap.
bool IntersectRect(TRect& dst, const TRect& a, const TRect& b);
// If one rectangle is empty the other comes back unchanged; if both are, the result is b as given.
TRect UnionRect(const TRect& a, const TRect& b);

// A small set over an enumeration whose members are bit positions 0..31.
template <class E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> members) {
        for (E m : members)
            FBits |= Bit(m);
    }
    // Takes the mask as it stands, including bits that match no member, so Bits() returns the same
    // number.
    static constexpr TSet FromBits(uint32_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }
    constexpr uint32_t Bits() const { return FBits; }
    constexpr bool Contains(E m) const { return (FBits & Bit(m)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& Include(E m) {
        FBits |= Bit(m);
        return *this;
    }
    constexpr TSet& Exclude(E m) {
        FBits &= ~Bit(m);
        return *this;
    }
    // Union, difference and intersection: for masks 3 and 6, + gives 7, - gives 1 and * gives 2.
    constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
    constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
    constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    // The ordinal must stay below 32, since a wider shift is undefined; the unsigned 1 lets bit 31
    // be used.
    static constexpr uint32_t Bit(E m) { return uint32_t(1) << static_cast<unsigned>(m); }
    uint32_t FBits = 0;
};

// The order fixes each member's bit: ssShift is 1, ssCtrl 4 and ssDouble 64. Reordering changes
// the meaning of masks taken with Bits().
enum class TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;
using enum TShiftStateItem;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
