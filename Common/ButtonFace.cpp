/*
 * Chooses a button's fill and edge colours from its state, paints them and leaves the canvas ready
 * for the contents. PaintButtonFace settles the fill first, because the edge may be derived from
 * it, and returns both colours with the rectangle left for contents. PaintInsertionBar works from
 * that result, so the face has to be painted before the bar.
 */
#include "ButtonFace.h"

#include "CanvasSaver.h"
#include "GraphUtil.h"

namespace {

TColor FillColor(const TButtonFaceColors& colors, const TButtonFaceRules& rules,
                 TButtonDrawState state) {
    const bool selected = state.Contains(bdsSelected);
    // Hot wins over selected: a button that is both shows a shade of the hot colour, not the
    // selected colour.
    if (state.Contains(bdsHot))
        return selected ? GetShadowColor(colors.Hot, rules.HotSelectedShade) : colors.Hot;
    return selected ? colors.Selected : colors.Regular;
}

TColor EdgeColor(const TButtonFaceColors& colors, const TButtonFaceRules& rules,
                 TButtonDrawState state, TColor fill) {
    if (colors.Edge != clNone) return colors.Edge;
    const bool focusedOnly =
        state.Contains(bdsFocused) && !state.Contains(bdsHot) && !state.Contains(bdsSelected);
    return GetShadowColor(rules.FocusedEdgeFromSelected && focusedOnly ? colors.Selected : fill,
                          -50);
}

} // namespace

TButtonFace PaintButtonFace(TCanvas& canvas, const TRect& rect, TButtonDrawState state,
                            const TButtonFaceColors& colors, const TButtonFaceRules& rules) {
    TRect inner = rect;
    InflateRect(inner, -ButtonFaceInset, -ButtonFaceInset);
    const TColor fill = FillColor(colors, rules, state);
    TButtonFace face{fill, EdgeColor(colors, rules, state, fill), inner};
    const bool focusFrame = rules.FocusFrameInsideEdge && state.Contains(bdsFocused);
    if (focusFrame) InflateRect(face.Content, -1, -1);

    // Set before the saver exists, so that its restore brings back the fill colour after the edge
    // colour has been used for the frames.
    canvas.Brush().SetColor(fill);
    {
        const TCanvasSaver saved(canvas);
        if (fill != clNone) {
            if (colors.Glass)
                GlassFillCanvas(canvas, inner, colors.GlassTop, inner.Height() / 2, fill,
                                rules.GlassSite);
            else
                canvas.FillRect(inner);
            canvas.Brush().SetColor(face.Edge);
            canvas.FrameRect(inner);
        }
        // Without a fill the frame takes the brush colour, clNone, and draws nothing.
        if (focusFrame) canvas.FrameRect(face.Content);
    }
    // Without a fill the caption lies on the control's own background, so readability is judged
    // against that instead.
    canvas.Font().SetColor(
        ReadableTextColor(colors.Text, fill != clNone ? fill : colors.Background));
    return face;
}

void PaintInsertionBar(TCanvas& canvas, const TButtonFace& face, TButtonDrawState state) {
    const TRect& r = face.Content;
    TRect bar;
    // The first mark found wins. With content from 10 to 50 across, the left bar covers 8 to 10
    // and the right one 50 to 52.
    if (state.Contains(bdsInsertLeft))
        bar = Rect(r.Left - 2, r.Top, r.Left, r.Bottom);
    else if (state.Contains(bdsInsertTop))
        bar = Rect(r.Left, r.Top - 1, r.Right, r.Top + 1);
    else if (state.Contains(bdsInsertRight))
        bar = Rect(r.Right, r.Top, r.Right + 2, r.Bottom);
    else if (state.Contains(bdsInsertBottom))
        bar = Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom + 1);
    else
        return;
    const TCanvasSaver saved(canvas);
    canvas.Brush().SetColor(GetShadowColor(face.Edge, -50));
    canvas.FillRect(bar);
}
