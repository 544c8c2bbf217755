// The face of one button as both button controls draw it: the fill (flat or glass), the
// one-pixel edge, the caption colour, and the bar a drag leaves at its drop point. Images
// and captions, laid out differently by each control, are drawn by the control itself.
#pragma once

#include "ButtonStates.h"
#include "ColorBlend.h"
#include "Graphics.h"

// A control's button colours, which both controls publish under the same names.
struct TButtonFaceColors {
    TColor Regular;
    TColor Hot;
    TColor Selected;
    TColor Edge; // clNone: the edge is the fill darkened
    bool Glass;
    TColor GlassTop;
    TColor Text;       // the control's font colour, made readable on the fill
    TColor Background; // the control's own colour, which shows where no fill is drawn
};

template <class Control> TButtonFaceColors ButtonFaceColorsOf(const Control& control) {
    return {control.RegularButtonColor(),  control.HotButtonColor(),
            control.SelectedButtonColor(), control.EdgeButtonColor(),
            control.GlassButtonStyle(),    control.GlassButtonColor(),
            control.Font().Color(),        control.Color()};
}

// The ways the two controls' faces differ, each named.
struct TButtonFaceRules {
    // The shade step (as GetShadowColor takes it) from the hot colour to the fill of a
    // button that is hot and selected at once.
    int HotSelectedShade;
    // A focused button that is neither hot nor selected takes the edge of a selected one.
    bool FocusedEdgeFromSelected;
    // A focused button shows a second frame in the edge colour just inside the edge.
    bool FocusFrameInsideEdge;
    // Names the control in a failed glass-fill weight check.
    TAssertSite GlassSite;
};

// What a face was painted with, for the contents drawn on it.
struct TButtonFace {
    TColor Fill;
    TColor Edge;
    // Where the contents are laid out: inside the edge, and inside the focus frame if any.
    TRect Content;
};

// Fills and frames the face ButtonFaceInset inside rect (the button's slot as the control
// paints it), and frames the focus where the rules say; a fill of clNone draws neither
// fill nor edge. Leaves the brush
// in the fill colour and the font in the caption colour, for the contents and their hooks.
TButtonFace PaintButtonFace(TCanvas& canvas, const TRect& rect, TButtonDrawState state,
                            const TButtonFaceColors& colors, const TButtonFaceRules& rules);

// A two-pixel bar in the darkened edge on the first side marked in state (left, top,
// right, bottom): outside the content rectangle at the sides, straddling it at top and
// bottom. Nothing without a mark.
void PaintInsertionBar(TCanvas& canvas, const TButtonFace& face, TButtonDrawState state);
