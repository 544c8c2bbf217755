// Track bar: a thumb that slides along a horizontal channel between Min and Max.
#pragma once

#include "Controls.h"

enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle { tsNone, tsAuto, tsManual };

class TTrackBar : public TCustomControl {
    DECLARE_CLASSINFO()
public:
    static constexpr int kThumbWidth = 11;
    static constexpr int kChannelMargin = 8; // from each end to the thumb's centre line

    explicit TTrackBar(TComponent* owner);

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    // Kept within Min..Max; a change fires OnChange.
    int Position() const { return FPosition; }
    void SetPosition(int value);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int value);
    int LineSize() const { return FLineSize; }
    void SetLineSize(int value) { FLineSize = value; }
    int PageSize() const { return FPageSize; }
    void SetPageSize(int value) { FPageSize = value; }
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle value);

    // Geometry shared by painting and the mouse.
    TRect ChannelRect() const;
    TRect ThumbRect() const;
    int PositionAt(int x) const; // the position whose thumb centre is nearest to x

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = value; }

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(unsigned short& key, TShiftState shift) override;

protected:
    void Paint() override;

private:
    int ThumbCentre(int position) const;

    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    int FFrequency = 1;
    int FLineSize = 1;
    int FPageSize = 2;
    TTickMark FTickMarks = tmBottomRight;
    TTickStyle FTickStyle = tsAuto;
    bool FThumbHeld = false;
    int FDragOffset = 0; // from the thumb's centre to the pointer while it is held
    TNotifyEvent FOnChange;
};

void RegisterTrackBarClasses();
