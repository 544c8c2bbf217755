// TButtonGroupEx: a button group that paints its buttons itself (flat or glass fills,
// separate regular / hot / selected colours, captions of up to three tab-separated
// lines) and can size its height to its rows.
#pragma once

#include "ButtonGroup.h"
#include "QalixExport.h"

#include <cstdint>

class QALIX_EXPORT TButtonGroupEx : public TButtonGroup {
    DECLARE_CLASSINFO()
public:
    // An empty group owned by owner, with the default colours: regular buttons take the
    // button face of the moment, lightened.
    explicit TButtonGroupEx(TComponent* owner);

    // The control's name, version and notice; read-only and never written to descriptions.
    const String& About() const { return FAbout; }

    //@{
    // The height follows the number of button rows (off by default).
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    //@}
    //@{
    // Buttons get a glass fill, from GlassButtonColor at the top to the button's colour,
    // instead of a flat one.
    bool GlassButtonStyle() const { return FGlassButtonStyle; }
    void SetGlassButtonStyle(bool value);
    //@}
    //@{
    // The colour at the top of a glass fill (white by default).
    TColor GlassButtonColor() const { return FGlassButtonColor; }
    void SetGlassButtonColor(TColor value);
    //@}
    //@{
    // clNone: the edge follows the fill colour.
    TColor EdgeButtonColor() const { return FEdgeButtonColor; }
    void SetEdgeButtonColor(TColor value);
    //@}
    //@{
    // The fill of the button under the mouse.
    TColor HotButtonColor() const { return FHotButtonColor; }
    void SetHotButtonColor(TColor value);
    //@}
    //@{
    // The fill of a button that is neither hot nor selected; clNone leaves it unfilled and
    // unframed.
    TColor RegularButtonColor() const { return FRegularButtonColor; }
    void SetRegularButtonColor(TColor value);
    //@}
    //@{
    // The fill of the selected button (ItemIndex).
    TColor SelectedButtonColor() const { return FSelectedButtonColor; }
    void SetSelectedButtonColor(TColor value);
    //@}
    //@{
    // Gap in pixels between the image area and the caption.
    uint8_t TextIndent() const { return FTextIndent; }
    void SetTextIndent(uint8_t value);
    //@}
    //@{
    // A one-line caption wraps at word breaks instead of ending in an ellipsis; the second
    // and third lines wrap too.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    //@}
    // The height at which rows rows of buttons show whole, with the frame AutoSize allows.
    int HeightForRows(int rows) const;

    // The button under the mouse at the last press of any mouse button, -1 for none
    // (lets a pop-up menu know which button was right-clicked).
    int HotButtonIndex() const { return FHotButton; }

    //@{
    // Runs before a button is drawn, with its whole rectangle; the font is reset from Font
    // after it.
    TGrpButtonDrawEvent OnBeforeDrawButton() const { return FOnBeforeDrawButton; }
    void SetOnBeforeDrawButton(TGrpButtonDrawEvent value) { FOnBeforeDrawButton = value; }
    //@}
    //@{
    // Runs after a button is drawn, to draw over it.
    TGrpButtonDrawEvent OnAfterDrawButton() const { return FOnAfterDrawButton; }
    void SetOnAfterDrawButton(TGrpButtonDrawEvent value) { FOnAfterDrawButton = value; }
    //@}
    //@{
    // Replaces the whole drawing of a button (ignored while designing).
    TGrpButtonDrawEvent OnDrawButton() const { return FOnDrawButton; }
    void SetOnDrawButton(TGrpButtonDrawEvent value);
    //@}
    //@{
    // Replaces the image; the handler may move the caption right through TextOffset.
    TGrpButtonDrawIconEvent OnDrawIcon() const { return FOnDrawIcon; }
    void SetOnDrawIcon(TGrpButtonDrawIconEvent value);
    //@}
    //@{
    // Replaces the caption.
    TGrpButtonDrawEvent OnDrawText() const { return FOnDrawText; }
    void SetOnDrawText(TGrpButtonDrawEvent value) { FOnDrawText = value; }
    //@}

    // The whole client area onto the control's canvas (the base's erase and grid walk,
    // which paint each button through PaintButton), and one button onto any canvas.
    using TButtonGroup::PaintControl;
    // Draws button index into rect of canvas as it shows in the given state, running the
    // drawing events; the drag image uses it too.
    void PaintButton(int index, TCanvas& canvas, TRect rect, TButtonDrawState state) override;

protected:
    void LayoutChanged() override;
    void ClickButton(int index) override;
    void TrackPress(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void Changed();

    String FAbout;
    TGrpButtonDrawEvent FOnBeforeDrawButton;
    TGrpButtonDrawEvent FOnAfterDrawButton;
    TGrpButtonDrawEvent FOnDrawButton;
    TGrpButtonDrawIconEvent FOnDrawIcon;
    TGrpButtonDrawEvent FOnDrawText;
    TColor FRegularButtonColor = clNone;
    TColor FSelectedButtonColor = clNone;
    TColor FHotButtonColor = clNone;
    int FHotButton = 0;
    uint8_t FTextIndent = 0;
    TColor FEdgeButtonColor = clNone;
    bool FGlassButtonStyle = false;
    TColor FGlassButtonColor = clNone;
    bool FWordWrap = false;
    bool FAutoSize = false;
};

// Makes TButtonGroupEx known to form descriptions.
void RegisterButtonGroupExClasses();
