// Painting of TCategoryButtonsEx: the background, then each category that reaches into
// view with its header fill, rounded outline, selection mark, expand sign, caption,
// buttons and category images; and one button with its state colours, images,
// insertion mark, caption and drawing events.
#include "Qalix_CategoryButtons.h"

#include "ButtonFace.h"
#include "CanvasSaver.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// The five image indexes of an item in drawing order.
using TImageIndexes = std::array<TImageIndex, 5>;

template <class Item> TImageIndexes ImageIndexesOf(const Item& item) {
    return {item.ImageIndex(), item.SecondImageIndex(), item.ThirdImageIndex(),
            item.FourthImageIndex(), item.FifthImageIndex()};
}

bool IsValidImage(const TCustomImageList* images, TImageIndex index) {
    return images && index >= 0 && index < images->Count();
}

int ValidImageCount(const TCustomImageList* images, const TImageIndexes& indexes) {
    return static_cast<int>(std::count_if(indexes.begin(), indexes.end(), [images](int index) {
        return IsValidImage(images, index);
    }));
}

// Draws the valid images side by side from (x, y); invalid ones take no room.
void DrawImageRow(const TCustomImageList& images, TCanvas& canvas, const TImageIndexes& indexes,
                  int x, int y, int spacing) {
    for (TImageIndex index : indexes) {
        if (!IsValidImage(&images, index)) continue;
        images.Draw(canvas, x, y, index, true);
        x += images.Width() + spacing;
    }
}

void SetPixels(TCanvas& canvas, std::initializer_list<TPoint> points, TColor color) {
    for (TPoint p : points)
        canvas.SetPixel(p.X, p.Y, color);
}

enum TChevronDirection { cdDown, cdRight };

// Two stacked pairs of three-pixel-deep arrow heads, size 3, pointing down or right.
void DrawDoubleChevron(TCanvas& canvas, TPoint at, TChevronDirection direction, TColor color) {
    canvas.Pen().SetColor(color);
    // Only the width is the routine's own: the colour stays for whoever draws next.
    const TCanvasSaver saved(canvas);
    canvas.Pen().SetWidth(1);
    for (int shift : {-3, -2, 1, 2}) {
        if (direction == cdDown) {
            const int py = at.Y + shift;
            const TPoint line[] = {Point(at.X, py), Point(at.X + 3, py + 3),
                                   Point(at.X + 7, py - 1)};
            canvas.Polyline(line, 3);
        } else {
            const int px = at.X + shift;
            const TPoint line[] = {Point(px, at.Y), Point(px + 3, at.Y + 3),
                                   Point(px - 1, at.Y + 7)};
            canvas.Polyline(line, 3);
        }
    }
}

// A hot selected button is a shade darker than a hot one; the focus shows on the face.
constexpr TButtonFaceRules FaceRules{.HotSelectedShade = -10,
                                     .FocusedEdgeFromSelected = true,
                                     .FocusFrameInsideEdge = true,
                                     .GlassSite = CategoryButtonsSite};

} // namespace

void TCategoryButtonsEx::Paint() {
    TCanvas& canvas = Canvas();
    const TRect client = Rect(0, 0, ClientWidth(), ClientHeight());
    if (FBackgroundGradientColor == clNone) {
        canvas.Brush().SetColor(Color());
        canvas.FillRect(client);
    } else {
        GradientFillCanvas(canvas, Color(), FBackgroundGradientColor, client,
                           FBackgroundGradientDirection);
    }

    if (PaintCategories(canvas) && FFilter) PaintFilterBar(canvas);
}

bool TCategoryButtonsEx::PaintCategories(TCanvas& canvas) {
    const int first = FirstVisibleCategory();
    if (first < 0) return true;
    // Only the categories from the first visible one to the first beyond the view.
    int pos = PlacedCategory(first)->StartPos() - ScrollOffset();
    const int limit = FButtonFlow == cbfVertical ? ClientHeight() : ClientWidth();
    // A draw hook may change the categories or their buttons: positions and pointers taken
    // here no longer hold, so this paint stops and the next one shows what is left.
    const TChangeGuard guard(Categories());
    for (int i = first; i < PlacedCount() && pos <= limit; ++i) {
        TButtonCategory* category = PlacedCategory(i);
        if (!category) break;
        const int extent = category->EndPos() - category->StartPos();
        PaintCategory(category, canvas, pos);
        if (guard.Changed()) {
            if (guard.Destroyed()) return false;
            Invalidate();
            return true;
        }
        pos += extent;
    }
    return true;
}

void TCategoryButtonsEx::PaintCategory(TButtonCategory* category, TCanvas& canvas, int offset) {
    const TImageIndexes images = ImageIndexesOf(*category);
    const int imageCount = ValidImageCount(FCategoryImages, images);
    TRect frame, buttons;
    GetCategoryRects(category, offset, frame, buttons);

    const bool selected = category == SelectedItem();
    TColor fill = FSelectedButtonColor;
    if (!selected) fill = category->Color() != clNone ? category->Color() : Color();

    TRect header = frame;
    ClipToHeader(category, header, false);
    TRect r = FButtonOptions.Contains(boCaptionOnlyBorder) ? header : frame;

    // A selected category is always filled flat.
    if (!selected && FButtonOptions.Contains(boGradientFill)) {
        const TColor gradient =
            category->GradientColor() != clNone ? category->GradientColor() : Color();
        GradientFillCanvas(canvas, fill, gradient, r, FGradientDirection);
    } else {
        canvas.Brush().SetColor(fill);
        canvas.FillRect(r);
    }

    // Rounded corners: the pixels outside the outline take the background colours.
    r.Right -= 1;
    SetPixels(canvas,
              {Point(r.Left, r.Top), Point(r.Left + 1, r.Top), Point(r.Left, r.Top + 1),
               Point(r.Left, r.Bottom), Point(r.Left + 1, r.Bottom), Point(r.Left, r.Bottom - 1)},
              Color());
    const TColor rightBackground =
        FBackgroundGradientColor != clNone ? FBackgroundGradientColor : Color();
    SetPixels(canvas,
              {Point(r.Right, r.Top), Point(r.Right - 1, r.Top), Point(r.Right, r.Top + 1),
               Point(r.Right, r.Bottom), Point(r.Right - 1, r.Bottom),
               Point(r.Right, r.Bottom - 1)},
              rightBackground);

    canvas.Pen().SetColor(GetShadowColor(fill, -10));
    const TPoint outline[] = {
        Point(r.Left + 2, r.Top),     Point(r.Right - 2, r.Top),    Point(r.Right, r.Top + 2),
        Point(r.Right, r.Bottom - 2), Point(r.Right - 2, r.Bottom), Point(r.Left + 2, r.Bottom),
        Point(r.Left, r.Bottom - 2),  Point(r.Left, r.Top + 2),     Point(r.Left + 2, r.Top),
    };
    canvas.Polyline(outline, 9);

    // A collapsed category also shows the selection of one of its hidden buttons.
    if (selected || (ShowsCollapsed(category) && SelectedCategory() == category)) {
        canvas.Brush().SetColor(GetShadowColor(fill, -75));
        canvas.FrameRect(Rect(header.Left + 1, header.Top + 1, header.Right, header.Bottom));
    }

    if (category->Items()->Count() > 0)
        DrawExpandSign(canvas, r.Left + 2, r.Top + 2, ShowsCollapsed(category));

    PaintCategoryCaption(category, canvas, frame, imageCount, fill);

    if (!ShowsCollapsed(category)) {
        const TChangeGuard guard(Categories());
        PaintCategoryButtons(canvas, category, offset);
        if (guard.Changed()) return;
    }

    if (FCategoryImages && !HasVerticalCaption(category)) {
        const int iy = frame.Top + 1 + (FCaptionHeight - FCategoryImages->Height()) / 2;
        DrawImageRow(*FCategoryImages, canvas, images, r.Left + 17, iy, category->ImageSpacing());
    }
}

void TCategoryButtonsEx::PaintCategoryCaption(TButtonCategory* category, TCanvas& canvas,
                                              const TRect& frame, int imageCount, TColor fill) {
    const bool vertical = HasVerticalCaption(category);
    const String& caption = category->Caption();
    // Bold, rotation and colour are the caption's alone; the buttons take the font as it was.
    const TCanvasSaver saved(canvas);
    TFont& font = canvas.Font();
    if (FButtonOptions.Contains(boBoldCaptions)) font.SetStyle(font.Style() + TFontStyles{fsBold});

    const int width = canvas.TextWidth(caption);
    const int height = canvas.TextHeight(caption);
    TRect t;
    int length;
    if (vertical) {
        // Bottom-to-top text, centred along the band and kept 2 pixels off its end.
        length = frame.Height() - 16;
        const int inset = std::max((length - width) / 2, 2);
        t.Left = frame.Left + 1;
        t.Top = frame.Bottom - inset;
        font.SetOrientation(900);
    } else {
        length = frame.Width() - 15;
        t.Left = frame.Left + 17;
        t.Top = frame.Top + 1;
        if (FCategoryImages) {
            t.Top += (FCaptionHeight - height) / 2;
            t.Left += imageCount * (FCategoryImages->Width() + category->ImageSpacing()) + 2;
        }
    }
    t.Right = t.Left + length;
    t.Bottom = t.Top + height;

    canvas.Brush().SetStyle(bsClear);
    font.SetColor(ReadableTextColor(category->TextColor(), fill));
    DrawTextEx(canvas, caption, t, DT_END_ELLIPSIS | DT_NOCLIP);
}

void TCategoryButtonsEx::PaintCategoryButtons(TCanvas& canvas, const TButtonCategory* category,
                                              int offset) {
    const TButtonGrid grid = ButtonGrid(category, offset);
    const int clientWidth = ClientWidth(), clientHeight = ClientHeight();
    const TChangeGuard guard(Categories());
    // Row by row down to the client's bottom edge; within a row up to its right edge.
    for (int first = 0; first < grid.Count; first += grid.PerRow) {
        if (grid.Slot(first).Top > clientHeight) break;
        for (int i = first; i < std::min(first + grid.PerRow, grid.Count); ++i) {
            const TRect r = grid.PaintRect(i);
            if (r.Left > clientWidth) break;
            if (r.Bottom < 0 || r.Right < 0) continue;
            TButtonItem* button = ShownButton(category, i);
            PaintButton(button, canvas, ButtonDrawState(button), r);
            if (guard.Changed()) return;
        }
    }
}

TButtonDrawState TCategoryButtonsEx::ButtonDrawState(const TButtonItem* button) const {
    const TCategoryInteraction& interaction = Interaction();
    TButtonDrawState state;
    if (button == interaction.Hot) {
        state.Include(bdsHot);
        // A pressed button that the mouse has left is not drawn down.
        if (button == interaction.Down) state.Include(bdsDown);
    }
    if (button == interaction.Selected)
        state.Include(bdsSelected);
    else if (button == interaction.Focus && Focused() && !interaction.Down)
        state.Include(bdsFocused);
    // At most one bar: Top, Bottom, Right, Left in that order.
    return state + interaction.Marks.BarOf(button);
}

void TCategoryButtonsEx::DrawExpandSign(TCanvas& canvas, int x, int y, bool collapsed) {
    if (!FButtonOptions.Contains(boUsePlusMinus)) {
        DrawDoubleChevron(canvas, collapsed ? Point(x + 6, y + 3) : Point(x + 4, y + 5),
                          collapsed ? cdRight : cdDown, clBtnShadow);
        return;
    }
    // Visual themes count as inactive on this host, so the classic box is drawn.
    const int bx = x + 2, by = y + 2;
    canvas.Pen().SetColor(clBtnShadow);
    canvas.Brush().SetColor(clWindow);
    canvas.Rectangle(Rect(bx, by, bx + 9, by + 9));
    canvas.Pen().SetColor(clWindowText);
    canvas.MoveTo(bx + 2, by + 4);
    canvas.LineTo(bx + 7, by + 4);
    if (collapsed) {
        canvas.MoveTo(bx + 4, by + 2);
        canvas.LineTo(bx + 4, by + 7);
    }
}

// ---------------------------------------------------------------------------------------
// One button

void TCategoryButtonsEx::PaintButton(TButtonItem* button, TCanvas& canvas, TButtonDrawState state,
                                     TRect rect) {
    // Each draw hook may free the button, clear the categories or destroy the control:
    // after one that changed them, nothing more is drawn.
    const TChangeGuard guard(Categories());
    if (FOnDrawButton && !Designing()) {
        FOnDrawButton(this, button, &canvas, rect, state);
        if (!guard.Destroyed()) canvas.Brush().SetColor(Color());
        return;
    }
    const TImageIndexes images = ImageIndexesOf(*button);
    const int imageCount = ValidImageCount(FImages, images);
    if (FOnBeforeDrawButton) {
        FOnBeforeDrawButton(this, button, &canvas, rect, state);
        if (guard.Changed()) return;
    }

    const TButtonFace face =
        PaintButtonFace(canvas, rect, state, ButtonFaceColorsOf(*this), FaceRules);
    TRect r = face.Content;

    // Contents are laid out on the current r, so a focused button's sit one pixel inward.
    const bool down = state.Contains(bdsDown);
    int ix = r.Left + 3;
    int tx = r.Left + 4;
    if (FImages) tx += imageCount * (FImages->Width() + button->ImageSpacing());
    if (FButtonOptions.Contains(boFullSize)) tx += 4;
    const int h = r.Height();
    int th = canvas.TextHeight("Wg");
    if (FWordWrap) {
        TRect measured = Rect(tx, r.Top + 2, r.Right - 2, r.Bottom - 2);
        th = DrawText(canvas, button->Caption(), measured,
                      DT_END_ELLIPSIS | DT_CALCRECT | DT_WORDBREAK);
    }
    th = std::min(th, h);
    int ty = std::max(r.Top + (h - th) / 2, r.Top);
    if (down) {
        ++tx;
        ++ty;
        ++ix;
    }
    TRect textRect = Rect(tx, ty, r.Right - 2, r.Bottom - 2);

    if (FOnDrawIcon) {
        int textOffset = 0;
        FOnDrawIcon(this, button, &canvas, rect, state, textOffset);
        if (guard.Changed()) return;
    } else if (FImages) {
        const int iy = std::max(r.Top + (h - FImages->Height()) / 2, r.Top) + (down ? 1 : 0);
        DrawImageRow(*FImages, canvas, images, ix, iy, button->ImageSpacing());
    }

    PaintInsertionBar(canvas, face, state);

    if (FButtonOptions.Contains(boShowCaptions)) {
        canvas.Brush().SetStyle(bsClear);
        if (FOnDrawText) {
            FOnDrawText(this, button, &canvas, textRect, state);
            if (guard.Changed()) return;
        } else {
            // Without DT_SINGLELINE DT_VCENTER has no effect: the rectangle is centred already.
            const unsigned format = DT_END_ELLIPSIS | DT_VCENTER | (FWordWrap ? DT_WORDBREAK : 0u);
            DrawTextMarked(canvas, button->Caption(), textRect, format, FilterMatch(button),
                           FilterMarkColor());
        }
    }

    if (FOnAfterDrawButton) {
        FOnAfterDrawButton(this, button, &canvas, rect, state);
        if (guard.Destroyed()) return;
    }
    canvas.Brush().SetColor(Color());
}
