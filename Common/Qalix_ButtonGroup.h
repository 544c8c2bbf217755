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
    explicit TButtonGroupEx(TComponent* owner);

    const String& About() const { return FAbout; }

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool GlassButtonStyle() const { return FGlassButtonStyle; }
    void SetGlassButtonStyle(bool value);
    TColor GlassButtonColor() const { return FGlassButtonColor; }
    void SetGlassButtonColor(TColor value);
    // clNone: the edge follows the fill colour.
    TColor EdgeButtonColor() const { return FEdgeButtonColor; }
    void SetEdgeButtonColor(TColor value);
    TColor HotButtonColor() const { return FHotButtonColor; }
    void SetHotButtonColor(TColor value);
    TColor RegularButtonColor() const { return FRegularButtonColor; }
    void SetRegularButtonColor(TColor value);
    TColor SelectedButtonColor() const { return FSelectedButtonColor; }
    void SetSelectedButtonColor(TColor value);
    // Gap in pixels between the image area and the caption.
    uint8_t TextIndent() const { return FTextIndent; }
    void SetTextIndent(uint8_t value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // The height at which rows rows of buttons show whole, with the frame AutoSize allows.
    int HeightForRows(int rows) const;
    // How far inside its slot (ButtonSlot) a button's face is painted; the strip between
    // two faces shows the control's colour.
    static constexpr int ButtonFaceInset = 1;

    // The button under the mouse at the last press of any mouse button, -1 for none
    // (lets a pop-up menu know which button was right-clicked).
    int HotButtonIndex() const { return FHotButton; }

    TGrpButtonDrawEvent OnBeforeDrawButton() const { return FOnBeforeDrawButton; }
    void SetOnBeforeDrawButton(TGrpButtonDrawEvent value) { FOnBeforeDrawButton = value; }
    TGrpButtonDrawEvent OnAfterDrawButton() const { return FOnAfterDrawButton; }
    void SetOnAfterDrawButton(TGrpButtonDrawEvent value) { FOnAfterDrawButton = value; }
    // Replaces the whole drawing of a button (ignored while designing).
    TGrpButtonDrawEvent OnDrawButton() const { return FOnDrawButton; }
    void SetOnDrawButton(TGrpButtonDrawEvent value);
    // Replaces the image; the handler may move the caption right through TextOffset.
    TGrpButtonDrawIconEvent OnDrawIcon() const { return FOnDrawIcon; }
    void SetOnDrawIcon(TGrpButtonDrawIconEvent value);
    // Replaces the caption.
    TGrpButtonDrawEvent OnDrawText() const { return FOnDrawText; }
    void SetOnDrawText(TGrpButtonDrawEvent value) { FOnDrawText = value; }

    // The whole client area onto the control's canvas (the base's erase and grid walk,
    // which paint each button through PaintButton), and one button onto any canvas.
    using TButtonGroup::PaintControl;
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
