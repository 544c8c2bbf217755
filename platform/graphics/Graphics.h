// Colours, fonts, brushes, pens, the canvas and 24-bit bitmaps, with the classic
// pixel semantics: rectangles exclude their right and bottom edges, lines and
// polylines leave out their last point, shapes are not antialiased.
#pragma once

#include "Classes.h"
#include "QalixExport.h"
#include "TextSearch.h"

#include <cstdint>
#include <memory>

class QPainter; // host painter, only seen by platform/*.cpp
class QImage;

// ---------------------------------------------------------------------------------------
// Colours: $00BBGGRR; top byte $FF marks a system colour whose low byte is its index.
using TColor = int32_t;

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000);
constexpr TColor SysColor(int index) {
    return clSystemColor | index;
}

constexpr TColor clScrollBar = SysColor(0);
constexpr TColor clBackground = SysColor(1);
constexpr TColor clActiveCaption = SysColor(2);
constexpr TColor clInactiveCaption = SysColor(3);
constexpr TColor clMenu = SysColor(4);
constexpr TColor clWindow = SysColor(5);
constexpr TColor clWindowFrame = SysColor(6);
constexpr TColor clMenuText = SysColor(7);
constexpr TColor clWindowText = SysColor(8);
constexpr TColor clCaptionText = SysColor(9);
constexpr TColor clActiveBorder = SysColor(10);
constexpr TColor clInactiveBorder = SysColor(11);
constexpr TColor clAppWorkSpace = SysColor(12);
constexpr TColor clHighlight = SysColor(13);
constexpr TColor clHighlightText = SysColor(14);
constexpr TColor clBtnFace = SysColor(15);
constexpr TColor clBtnShadow = SysColor(16);
constexpr TColor clGrayText = SysColor(17);
constexpr TColor clBtnText = SysColor(18);
constexpr TColor clInactiveCaptionText = SysColor(19);
constexpr TColor clBtnHighlight = SysColor(20);
constexpr TColor cl3DDkShadow = SysColor(21);
constexpr TColor cl3DLight = SysColor(22);
constexpr TColor clInfoText = SysColor(23);
constexpr TColor clInfoBk = SysColor(24);
constexpr TColor clHotLight = SysColor(26);
constexpr TColor clGradientActiveCaption = SysColor(27);
constexpr TColor clGradientInactiveCaption = SysColor(28);
constexpr TColor clMenuHighlight = SysColor(29);
constexpr TColor clMenuBar = SysColor(30);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The system colour table holds the original platform's default values; tests may
// replace entries (SetSysColor) and must restore them.
uint32_t GetSysColor(int index);
void SetSysColor(int index, uint32_t rgb);
void ResetSysColors();
// Resolves a system colour to plain RGB; any other value is returned unchanged.
TColor ColorToRGB(TColor color);
// System colours from the desktop's palette instead of the classic table, for the whole
// program; RefreshDesktopColors reads the palette again after it changed.
void UseDesktopColors(bool on);
void RefreshDesktopColors();
// True while desktop colours resolve system colours: for the whole program, or while a
// control that follows its window's palette paints.
bool DesktopColorsInUse();
// The contrast of two colours as accessibility guidelines measure it, from 1 to 21.
double ContrastRatio(TColor a, TColor b);
// With desktop colours in use, text that would not read on fill (below 4.5 : 1) turns
// black or white, whichever reads better; the classic scheme is drawn as designed.
TColor ReadableTextColor(TColor text, TColor fill);
// A plain colour chosen to stand against the system colour reference of the classic
// scheme, carried over to the scheme in use: its tint kept, its lightness as far from
// reference's, but lighter where reference is dark (a darker shade would not show).
// Unchanged while reference has its classic value.
TColor FollowSystemColor(TColor designed, TColor reference);
inline uint8_t GetRValue(TColor c) {
    return c & 0xFF;
}
inline uint8_t GetGValue(TColor c) {
    return (c >> 8) & 0xFF;
}
inline uint8_t GetBValue(TColor c) {
    return (c >> 16) & 0xFF;
}
inline TColor RGB(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}
// Colour names for descriptions ("clInfoBk"); false when there is no such name.
bool ColorToIdent(TColor color, String& ident);
bool IdentToColor(const String& ident, TColor& color);

// ---------------------------------------------------------------------------------------
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
using enum TFontStyle;

class QALIX_EXPORT TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;

protected:
    void Changed();
};

struct THostFont;

class QALIX_EXPORT TFont : public TGraphicsObject {
    DECLARE_CLASSINFO()
public:
    TFont(); // Tahoma, Height -11, clWindowText, no style
    void Assign(TPersistent* source) override;

    const String& Name() const { return FName; }
    void SetName(const String& value);
    // Negative: character height in pixels (-11 = 8 pt at 96 dpi).
    int Height() const { return FHeight; }
    void SetHeight(int value);
    int Size() const; // points at 96 dpi
    void SetSize(int value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    // Tenths of a degree, counter-clockwise; 900 draws bottom-to-top text.
    int Orientation() const { return FOrientation; }
    void SetOrientation(int value);

    friend bool operator==(const TFont& a, const TFont& b);
    friend const THostFont& ResolveHostFont(const TFont& font);

private:
    // The host font this face, height and style resolve to; reset when any of them changes.
    mutable const THostFont* FHost = nullptr;
    String FName = "Tahoma";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    int FOrientation = 0;
};

enum TBrushStyle { bsSolid, bsClear };

class QALIX_EXPORT TBrush : public TGraphicsObject {
    DECLARE_CLASSINFO()
public:
    void Assign(TPersistent* source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor value); // also makes the brush solid
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value);

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

class QALIX_EXPORT TPen : public TGraphicsObject {
    DECLARE_CLASSINFO()
public:
    void Assign(TPersistent* source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Width() const { return FWidth; }
    void SetWidth(int value);

private:
    TColor FColor = clBlack;
    int FWidth = 1;
};

// DrawText flags (values as on the original platform).
enum : unsigned {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_EDITCONTROL = 0x2000,
    DT_PATH_ELLIPSIS = 0x4000,
    DT_END_ELLIPSIS = 0x8000,
    DT_WORD_ELLIPSIS = 0x40000,
};

class TBitmap;
class TCanvasImpl; // host state

class QALIX_EXPORT TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;

    TFont& Font() { return FFont; }
    TBrush& Brush() { return FBrush; }
    TPen& Pen() { return FPen; }
    TPoint PenPos() const { return FPenPos; }

    // Fills r with the brush; nothing for a clear brush or clNone.
    void FillRect(const TRect& r);
    // Paints the outermost pixels of r with the brush colour.
    void FrameRect(const TRect& r);
    // Pen outline and brush interior, right and bottom edges excluded as on the platform.
    void Rectangle(const TRect& r);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);                      // last point not drawn
    void Polyline(const TPoint* points, int count); // last point not drawn
    void Polygon(const TPoint* points, int count);
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    int TextWidth(const String& text);
    int TextHeight(const String& text); // the classic measure: "Wg" in Tahoma -11 is 13
    TPoint TextExtent(const String& text);
    void TextOut(int x, int y, const String& text);
    void TextRect(const TRect& r, int x, int y, const String& text);
    void Draw(int x, int y, const TBitmap& bitmap);
    void StretchDraw(const TRect& r, const TBitmap& bitmap);

    // Clip region applies to all drawing; ExcludeClipRect removes r from it.
    void SetClipRect(const TRect& r);
    void ExcludeClipRect(const TRect& r);
    void ResetClip();

    // Host binding: the painter the canvas draws with (owned elsewhere), or none.
    void BeginPaint(QPainter* painter);
    void EndPaint();
    QPainter* Painter() const;
    bool HandleAllocated() const { return Painter() != nullptr; }

private:
    friend class TCanvasImpl;
    TFont FFont;
    TBrush FBrush;
    TPen FPen;
    TPoint FPenPos;
    std::unique_ptr<TCanvasImpl> FImpl;
};

// Draws text into r with the flags above; returns the height of the text drawn.
// With DT_CALCRECT nothing is drawn and r's right and bottom are set to the extent.
int DrawText(TCanvas& canvas, const String& text, TRect& r, unsigned flags);
int DrawTextEx(TCanvas& canvas, const String& text, TRect& r, unsigned flags);
// DrawText with the bytes of mark laid on a background of markColor (a search hit).
int DrawTextMarked(TCanvas& canvas, const String& text, TRect& r, unsigned flags, TTextRange mark,
                   TColor markColor);

// ---------------------------------------------------------------------------------------
// 24-bit bitmap: rows of blue, green, red bytes, row 0 at the top.
class QALIX_EXPORT TBitmap : public TPersistent {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;

    int Width() const;
    int Height() const;
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    bool Empty() const { return Width() == 0 || Height() == 0; }

    // Pixel rows for direct writing; each row is Width() * 3 bytes, BGR order.
    uint8_t* ScanLine(int row);
    const uint8_t* ScanLine(int row) const;

    // A canvas drawing into this bitmap (valid while the bitmap lives).
    TCanvas& Canvas();

    TColor Pixel(int x, int y) const;
    // Transparent drawing uses this colour as the key (clNone: opaque).
    TColor TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(TColor c) { FTransparentColor = c; }

    // Host access for platform code.
    QImage& Image();
    const QImage& Image() const;

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
    TColor FTransparentColor = clNone;
};
