// Painting of one TButtonGroupEx button: fill, frame, image, insertion mark, caption.
#include "Qalix_ButtonGroup.h"

#include "ColorBlend.h"
#include "GraphUtil.h"
#include "ImgList.h"

namespace {

struct TCaptionLines {
    String Line1, Line2, Line3;
};

// Up to three lines split at tabs; tabs after the second stay in the third line.
TCaptionLines SplitCaption(const String& caption) {
    TCaptionLines lines;
    const auto firstTab = caption.find('\t');
    lines.Line1 = caption.substr(0, firstTab);
    if (firstTab == String::npos) return lines;
    const String rest = caption.substr(firstTab + 1);
    const auto secondTab = rest.find('\t');
    lines.Line2 = rest.substr(0, secondTab);
    if (secondTab != String::npos) lines.Line3 = rest.substr(secondTab + 1);
    return lines;
}

struct TButtonColors {
    TColor Fill;
    TColor Edge;
};

bool HasInsertionMark(TButtonDrawState state) {
    return state.Contains(bdsInsertLeft) || state.Contains(bdsInsertTop) ||
           state.Contains(bdsInsertRight) || state.Contains(bdsInsertBottom);
}

// A two-pixel bar on the first marked side of r, straddling or just outside it.
TRect InsertionMarkRect(const TRect& r, TButtonDrawState state) {
    TRect m = r;
    if (state.Contains(bdsInsertLeft)) {
        m.Left = r.Left - 2;
        m.Right = r.Left;
    } else if (state.Contains(bdsInsertTop)) {
        m.Top = r.Top - 1;
        m.Bottom = r.Top + 1;
    } else if (state.Contains(bdsInsertRight)) {
        m.Left = r.Right;
        m.Right = r.Right + 2;
    } else {
        m.Top = r.Bottom - 1;
        m.Bottom = r.Bottom + 1;
    }
    return m;
}

} // namespace

void TButtonGroupEx::PaintButton(int index, TCanvas& canvas, TRect rect, TButtonDrawState state) {
    // A stale index (items removed while a button was held for a drag) draws nothing.
    if (index < 0 || index >= Items()->Count()) return;
    // Each draw hook may change the items, or destroy the control: after one that did,
    // index and item are stale and nothing more is drawn.
    const TChangeGuard guard(Items());
    if (FOnDrawButton && !Designing()) {
        FOnDrawButton(this, index, canvas, rect, state);
        if (!guard.Destroyed()) canvas.Brush().SetColor(Color());
        return;
    }

    const TRect buttonRect = rect;
    if (FOnBeforeDrawButton) {
        FOnBeforeDrawButton(this, index, canvas, buttonRect, state);
        if (guard.Changed()) return;
    }

    TRect r = buttonRect;
    InflateRect(r, -ButtonFaceInset, -ButtonFaceInset);
    // Every button starts from the control's font, whatever an event left behind.
    canvas.Font().Assign(&Font());

    TColor fill;
    if (state.Contains(bdsHot))
        fill = state.Contains(bdsSelected) ? GetShadowColor(FHotButtonColor, 0) : FHotButtonColor;
    else if (state.Contains(bdsSelected))
        fill = FSelectedButtonColor;
    else
        fill = FRegularButtonColor;
    const TColor edge = FEdgeButtonColor != clNone ? FEdgeButtonColor : GetShadowColor(fill, -50);

    canvas.Brush().SetColor(fill);
    if (fill != clNone) {
        if (FGlassButtonStyle)
            GlassFillCanvas(canvas, r, FGlassButtonColor, r.Height() / 2, fill, ButtonGroupSite);
        else
            canvas.FillRect(r);
        canvas.Brush().SetColor(edge);
        canvas.FrameRect(r);
    }
    canvas.Brush().SetColor(fill);
    // Without a fill the caption lies on the control's own colour.
    canvas.Font().SetColor(
        ReadableTextColor(canvas.Font().Color(), fill != clNone ? fill : Color()));

    const TGrpButtonItem* item = Items()->Items(index);
    const TCaptionLines lines = SplitCaption(item->Caption());

    const int innerHeight = r.Height();
    int lineHeight = canvas.TextHeight("Wg");
    int y;
    if (!lines.Line3.empty())
        y = (innerHeight - 3 * lineHeight) / 2 + r.Top;
    else if (!lines.Line2.empty())
        y = (innerHeight - 2 * lineHeight) / 2 + r.Top;
    else {
        if (FWordWrap) {
            TRect measured = Rect(r.Left + FTextIndent, r.Top, r.Right - 2, r.Bottom - 1);
            lineHeight = DrawText(canvas, lines.Line1, measured, DT_CALCRECT | DT_WORDBREAK);
        }
        y = (innerHeight - lineHeight) / 2 + r.Top;
    }

    int x = r.Left + 4;
    if (ButtonOptions().Contains(gboFullSize)) x += 4;
    if (y < r.Top) y = r.Top;
    if (state.Contains(bdsDown)) {
        ++y;
        ++x;
    }

    int textOffset = 0;
    if (FOnDrawIcon) {
        FOnDrawIcon(this, index, canvas, buttonRect, state, textOffset);
        if (guard.Changed()) return;
    } else if (TCustomImageList* images = Images();
               images && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count()) {
        int imageTop = (innerHeight - images->Height()) / 2 + r.Top;
        if (imageTop < r.Top) imageTop = r.Top;
        if (state.Contains(bdsDown)) ++imageTop;
        images->Draw(canvas, x - 1, imageTop, item->ImageIndex(), true);
        textOffset = images->Width() + 1;
    }

    if (HasInsertionMark(state)) {
        canvas.Brush().SetColor(GetShadowColor(edge, -50));
        canvas.FillRect(InsertionMarkRect(r, state));
        canvas.Brush().SetColor(fill);
    }

    if (ButtonOptions().Contains(gboShowCaptions)) {
        canvas.Brush().SetStyle(bsClear);
        x += textOffset;
        TRect textRect = Rect(x + FTextIndent, y, r.Right - 2, r.Bottom - 1);
        if (FOnDrawText) {
            FOnDrawText(this, index, canvas, textRect, state);
            if (guard.Changed()) return;
        } else {
            const bool singleLine = lines.Line2.empty() && lines.Line3.empty();
            const unsigned firstFormat = FWordWrap && singleLine ? DT_WORDBREAK : DT_END_ELLIPSIS;
            const unsigned restFormat = FWordWrap ? DT_WORDBREAK : DT_END_ELLIPSIS;
            TRect lineRect = textRect;
            DrawText(canvas, lines.Line1, lineRect, firstFormat);
            textRect.Top += canvas.TextHeight("Wg") + 3;
            // Only the first line keeps the control's font style.
            canvas.Font().SetStyle({});
            lineRect = textRect;
            DrawText(canvas, lines.Line2, lineRect, restFormat);
            textRect.Top += canvas.TextHeight("Wg");
            lineRect = textRect;
            DrawText(canvas, lines.Line3, lineRect, restFormat);
        }
    }

    // Where the keyboard focus is: inside the edge, clear of the fill's corners.
    if (state.Contains(bdsFocused)) {
        TRect focus = r;
        InflateRect(focus, -2, -2);
        DrawFocusRect(canvas, focus);
    }

    if (FOnAfterDrawButton) {
        FOnAfterDrawButton(this, index, canvas, buttonRect, state);
        if (guard.Destroyed()) return;
    }
    canvas.Brush().SetColor(Color());
}
