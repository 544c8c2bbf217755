// Painting of one TButtonGroupEx button: the face both button controls share (ButtonFace),
// then image, insertion mark, caption and the dotted focus frame.
#include "Qalix_ButtonGroup.h"

#include "ButtonFace.h"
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

// A hot selected button takes the HLS round trip of the hot colour, within a unit or two
// of it; the focus shows as a dotted frame over the contents, drawn last.
constexpr TButtonFaceRules FaceRules{.HotSelectedShade = 0,
                                     .FocusedEdgeFromSelected = false,
                                     .FocusFrameInsideEdge = false,
                                     .GlassSite = ButtonGroupSite};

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

    // Every button starts from the control's font, whatever an event left behind.
    canvas.Font().Assign(&Font());

    const TButtonFace face =
        PaintButtonFace(canvas, buttonRect, state, ButtonFaceColorsOf(*this), FaceRules);
    // The group draws no focus frame inside the edge, so its contents fill the face.
    TRect r = face.Content;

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

    PaintInsertionBar(canvas, face, state);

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
