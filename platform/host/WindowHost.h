// The private host widget of a TWinControl and the translations between Qt's and the
// platform's terms. Platform code only: this header includes Qt.
#pragma once

#include "WindowClient.h"

#include <QRegion>
#include <QWidget>

#include <memory>

class QKeyEvent;
class QScrollBar;
class THostAccessibility;

class TWindowHost : public QWidget {
public:
    TWindowHost(TWindowClient* client, QWidget* parent);
    ~TWindowHost() override;

    TWindowClient* Client() const { return FClient; }
    // The client is going away; events that still arrive are dropped.
    void Detach();

    // The interfaces of the client's items for assistive technology (HostAccessible.cpp).
    // Made once a tool asks for the widget, or when changes happen while one listens.
    THostAccessibility* Accessibility();
    bool AccessibilityObserved() const;
    void NotifyAccessible(TAccessibleChange change, TObject* item);
    // The client no longer describes items: their interfaces go, unannounced.
    void ForgetAccessibleItems();

    // Top-left of the client area inside the widget (border and bevel taken off).
    QPoint ClientOrigin() const;
    // Places the scroll bars after a change of size, border or scroll bar visibility.
    void LayoutFrame();
    // Copies the control's scroll state into the scroll bar without scroll messages.
    void ApplyScrollInfo(int bar);
    // Calls the control's Resize when the client size differs from the one last
    // reported, as a size message would.
    void ReportClientSize();
    // Takes the present client size as reported: a new window gets no resize call.
    void ReportClientSizeSilently();

    void InvalidateClient(const QRect& clientRect);
    void InvalidateAll();
    void UpdateNow(); // paints what is pending, at once
    void RequestMouseLeave() { FWantsMouseLeave = true; }
    // The tooltip for a hint: long texts wrap at a readable width instead of running
    // across the screen.
    static void ShowToolTip(const QPoint& globalPos, const String& hint, QWidget* w,
                            const QRect& widgetRect);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void ShowHint(class QHelpEvent* e);
    QScrollBar* ScrollBar(int bar);
    void ScrollAction(int bar, int action);
    void SendScroll(int bar, int code, int pos);
    TPoint ToClient(const QPointF& widgetPos) const;
    void DeliverMouseDown(QMouseEvent* e, TShiftState extra);
    void DeliverMouseUp(QMouseEvent* e);
    void DeliverKeyPress(QKeyEvent* e);

    TWindowClient* FClient;
    QScrollBar* FScrollBars[2] = {nullptr, nullptr};
    QRegion FPending;
    QSize FReportedClientSize{-1, -1};
    int FWheelAccumulator = 0;
    bool FWantsMouseLeave = false;
    std::unique_ptr<THostAccessibility> FAccessibility;
};

// Translations shared by the host widget and the drag manager.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
unsigned short VirtualKeyOf(int qtKey); // 0 when the key has no code here
// Also tells the numeric keypad's operator keys from the same characters elsewhere.
unsigned short VirtualKeyOf(const QKeyEvent& e);
inline QPoint ToQPoint(TPoint p) {
    return {p.X, p.Y};
}
inline TPoint ToTPoint(QPoint p) {
    return {p.x(), p.y()};
}
inline QRect ToQRect(const TRect& r) {
    return {r.Left, r.Top, r.Width(), r.Height()};
}
inline TRect ToTRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
