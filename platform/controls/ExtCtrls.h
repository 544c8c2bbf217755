// Panel: a control with a bevelled edge and a caption, as a container for others.
#pragma once

#include "Controls.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Paints a one-pixel edge inside r, topLeft on the top and left sides and bottomRight on
// the others, then shrinks r by that pixel.
void Frame3D(TCanvas& canvas, TRect& r, TColor topLeft, TColor bottomRight);
// The edge of a bevel cut: raised is light above and left, lowered the other way round.
void PaintBevel(TCanvas& canvas, TRect& r, TBevelCut cut);

class TPanel : public TCustomControl {
    DECLARE_CLASSINFO()
public:
    explicit TPanel(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);

protected:
    void Paint() override;

private:
    TAlignment FAlignment = taCenter;
    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
};

void RegisterExtCtrlsClasses();
