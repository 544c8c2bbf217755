// TButtonGroup: construction, settings, geometry, layout, scrolling and painting.
// Input lives in ButtonGroupInput.cpp, drag reordering in ButtonGroupDrag.cpp, the items
// in ButtonGroupItems.cpp, and every change of the hot, pressed, selected, focused,
// dragged and marked buttons in ButtonGroupInteraction.cpp.
#include "ButtonGroup.h"

#include "ActnList.h"
#include "GraphUtil.h"
#include "ImageListLink.h"
#include "ImgList.h"
#include "ObjectGuard.h"

#include <algorithm>

const TEnumInfo GrpButtonOptionNames{
    {"gboAllowReorder", "gboFullSize", "gboGroupStyle", "gboShowCaptions"}};

TButtonGroup::TButtonGroup(TComponent* owner)
    : TCustomControl(owner), FImageChangeLink(std::make_unique<TChangeLink>()),
      FItems(std::make_unique<TGrpButtonItems>(this)),
      FDragImages(std::make_unique<TDragImageList>(nullptr)) {
    SetBounds(Left(), Top(), 100, 100);
    // The border style, tab stop and colour set here differ from the inherited defaults.
    // StaticClassInfo states the same values through WithOwnDefault, so a change here needs one
    // there.
    SetBorderStyle(bsSingle);
    SetTabStop(true);
    SetDoubleBuffered(true);
    SetColor(clWindow);
    // The group owns the link, so the captured pointer holds for as long as the link does.
    FImageChangeLink->OnChange = TNotifyEvent::FromFunction([this](TObject*) { Invalidate(); });
}

TButtonGroup::~TButtonGroup() {
    ReleaseAccessible();
    // Done here while FImageChangeLink, which SetImages uses, still exists.
    SetImages(nullptr);
}

void TButtonGroup::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TButtonGroup*>(source);
    if (!other) {
        TCustomControl::Assign(source);
        return;
    }
    // Between two groups only the items, the button size and the options are copied; images,
    // events and inherited properties stay as they are.
    FItems->Assign(other->Items());
    SetButtonHeight(other->ButtonHeight());
    SetButtonWidth(other->ButtonWidth());
    SetButtonOptions(other->ButtonOptions());
}

// ---------------------------------------------------------------------------------------
// Settings

void TButtonGroup::SetButtonWidth(int value) {
    // Zero and negative widths are ignored and the old one stays, because ColumnCount and
    // IndexOfButtonAt divide by it.
    if (value <= 0 || value == FButtonWidth) return;
    FButtonWidth = value;
    Invalidate();
}

void TButtonGroup::SetButtonHeight(int value) {
    // VisibleRowCount and IndexOfButtonAt divide by the height, so it too must stay positive.
    if (value <= 0 || value == FButtonHeight) return;
    FButtonHeight = value;
    Invalidate();
}

void TButtonGroup::SetButtonOptions(TGrpButtonOptions value) {
    if (value == FButtonOptions) return;
    FButtonOptions = value;
    // A lasting selection belongs to group style, so it is dropped when that option goes.
    if (!value.Contains(gboGroupStyle)) SetSelected(std::nullopt);
    // Without a window there is nothing to lay out yet; CreateWnd does it later.
    if (HandleAllocated()) {
        LayoutChanged();
        Invalidate();
    }
}

void TButtonGroup::SetImages(TCustomImageList* value) {
    if (ReplaceImageList(this, FImages, FImageChangeLink.get(), value)) Invalidate();
}

void TButtonGroup::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FImages) {
        FImages = nullptr;
        Invalidate();
    }
    // Several items may show the same action, so the loop does not stop at the first match.
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->Action() == component) FItems->Items(i)->SetAction(nullptr);
}

void TButtonGroup::ItemsChanged() {
    // Follows one item by its ID while indexes shift around it. If it stood at 2 and another is
    // inserted before it, index 2 now names a different item and group style moves the selection
    // to 3. If the ID is no longer found, selection and focus mark are both dropped.
    TGrpButtonItem* original = FItems->FindItemID(FItems->OriginalID());
    if (!original) {
        SetSelected(std::nullopt);
        SetFocusMark(std::nullopt);
    } else if (FButtonOptions.Contains(gboGroupStyle)) {
        // Appending leaves the selected item where it was: check that before searching.
        if (ItemOrNone(ItemIndex()) != original) SetSelected(original->Index());
    }
    // A new item count changes the scroll range. This also puts the view back to the top row.
    LayoutChanged();
    Invalidate();
}

void TButtonGroup::SetItems(TGrpButtonItems* value) {
    FItems->Assign(value);
}

TGrpButtonItem* TButtonGroup::ItemOrNone(int index) const {
    return index >= 0 && index < FItems->Count() ? FItems->Items(index) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Geometry

int TButtonGroup::ColumnCount() const {
    if (FButtonOptions.Contains(gboFullSize)) return 1;
    // At least one column, even when the client area is narrower than a button, because callers
    // divide by the result. A width of 100 with buttons of 24 gives 4 columns and leaves a strip
    // of 4 pixels.
    return std::max(1, ClientWidth() / FButtonWidth);
}

int TButtonGroup::VisibleRowCount() const {
    // Counts whole rows only: a height of 100 with buttons of 24 gives 4. The result is 0 when not
    // even one row fits.
    return ClientHeight() / FButtonHeight;
}

int TButtonGroup::RowCount() const {
    const int columns = ColumnCount();
    // Rounds up, so 10 items in 4 columns take (10 + 3) / 4 = 3 rows, and no items take 0.
    return (FItems->Count() + columns - 1) / columns;
}

TRect TButtonGroup::ButtonSlot(int index) const {
    const int columns = ColumnCount();
    // Position counted from the first button in view. With 4 columns, 2 hidden rows and buttons of
    // 24 by 24, index 13 gives k = 5, which is row 1, column 1, so Left and Top are both 24. The
    // index is not limited to the items: PaintGrid also asks for the slot after the last button it
    // painted.
    const int k = index - columns * FHiddenItems;
    TRect r;
    r.Top = (k / columns) * FButtonHeight;
    r.Bottom = r.Top + FButtonHeight;
    if (FButtonOptions.Contains(gboFullSize)) {
        r.Left = 0;
        r.Right = ClientWidth();
    } else {
        r.Left = (k % columns) * FButtonWidth;
        r.Right = r.Left + FButtonWidth;
    }
    return r;
}

// The rows the grid painting walks. Compared by index: the slot of a button in the row
// just above the view lies at the top, as the grid's truncating division puts it.
bool TButtonGroup::ButtonInView(int index) const {
    const int columns = ColumnCount();
    // With 4 columns and 1 hidden row, index 3 gives k = -1 in ButtonSlot, and -1 / 4 is 0, so its
    // slot has Top 0 although the button is hidden. Here 3 is below first = 4 and is left out.
    const int first = columns * FHiddenItems;
    return index >= first && index < first + columns * VisibleRowCount();
}

// The grid read backwards names a candidate; its slot decides, so within the client area
// a point can only hit where the button is placed.
int TButtonGroup::IndexOfButtonAt(int x, int y) const {
    // Division truncates toward zero, so a point just left of or above the grid would otherwise
    // count as column or row 0.
    if (x < 0 || y < 0) return -1;
    const int columns = ColumnCount();
    const int column = FButtonOptions.Contains(gboFullSize) ? 0 : x / FButtonWidth;
    const int index = columns * (FHiddenItems + y / FButtonHeight) + column;
    // A point right of the last column would name a button of the next row: with 4 columns, column
    // 4 of row 0 gives index 4, the first button of row 1.
    if (column >= columns || index >= FItems->Count()) return -1;
    TRect slot = ButtonSlot(index);
    // Beyond the client area the outer size bounds the test, as it always has: a full-width
    // slot answers out to the outer edge, and a row counts while it fits the outer height.
    if (FButtonOptions.Contains(gboFullSize)) slot.Right = Width();
    return PtInRect(slot, Point(x, y)) && slot.Bottom <= Height() ? index : -1;
}

// ---------------------------------------------------------------------------------------
// Layout and scrolling

void TButtonGroup::CreateWnd() {
    TCustomControl::CreateWnd();
    // The row and column counts depend on the client size, so the layout is made again once the
    // window exists.
    LayoutChanged();
}

// The host reports size changes only once loading is over.
void TButtonGroup::Resize() {
    LayoutChanged();
}

void TButtonGroup::LayoutChanged() {
    const TObjectGuard<TButtonGroup> alive(this);
    // The call names the base class because this class's own Resize leads straight back here. It
    // runs before anything is measured, so the layout below uses whatever an OnResize handler has
    // set.
    TCustomControl::Resize();
    if (!alive) return; // OnResize freed the group
    // Each layout starts at the top row, in line with nPos = 0 below.
    FHiddenItems = 0;
    const int columns = ColumnCount();
    const int visibleRows = VisibleRowCount();
    if (visibleRows * columns >= FItems->Count()) {
        // Nothing left to scroll to: the wheel must not move the view off the items.
        FScrollBarMax = 0;
        if (FScrollBarShown) HideVerticalScrollBar();
        return;
    }
    const int totalRows = RowCount();
    FPageAmount = std::min(visibleRows, totalRows);
    // The largest number of rows that can be hidden. For 30 items in 4 columns with 4 visible rows
    // there are 8 rows in all, so the maximum is 4. The scroll bar agrees: its last position is
    // nMax - nPage + 1 = 7 - 4 + 1 = 4.
    FScrollBarMax = totalRows - FPageAmount;
    TScrollInfo info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = totalRows - 1;
    info.nPage = static_cast<unsigned>(FPageAmount);
    info.nPos = 0;
    SetScrollInfo(SB_VERT, info, true);
    if (!FScrollBarShown) {
        ShowScrollBar(SB_VERT, true);
        FScrollBarShown = true;
    }
}

void TButtonGroup::HideVerticalScrollBar() {
    ShowScrollBar(SB_VERT, false);
    FScrollBarShown = false;
}

void TButtonGroup::ScrollTo(int hiddenRows) {
    // Keeps the hidden row count, the thumb and the picture in step. The row is not limited here:
    // WMVScroll holds line and page steps between 0 and FScrollBarMax and takes a thumb position
    // as given.
    if (hiddenRows == FHiddenItems) return;
    FHiddenItems = hiddenRows;
    SetScrollPos(SB_VERT, hiddenRows, true);
    Invalidate();
}

void TButtonGroup::WMVScroll(int code, int pos) {
    int rows = FHiddenItems;
    switch (code) {
    case SB_LINEUP:
        if (rows > 0) --rows;
        break;
    case SB_LINEDOWN:
        if (rows < FScrollBarMax) ++rows;
        break;
    case SB_PAGEUP:
        rows = std::max(0, rows - FPageAmount);
        break;
    case SB_PAGEDOWN:
        // From row 3 with a page of 4 and a maximum of 5 this stops at 5, not 7.
        rows = std::min(FScrollBarMax, rows + FPageAmount);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        rows = pos;
        break;
    case SB_TOP:
        rows = 0;
        break;
    case SB_BOTTOM:
        rows = FScrollBarMax;
        break;
    // Other codes, such as SB_ENDSCROLL, leave the row as it is, and ScrollTo then returns at
    // once.
    default:
        break;
    }
    ScrollTo(rows);
}

void TButtonGroup::WMHScroll(int code, int pos) {
    // The horizontal codes have the same values as the vertical ones (SB_LINELEFT equals
    // SB_LINEUP), so they can move the rows too.
    WMVScroll(code, pos);
}

void TButtonGroup::ScrollIntoView(int index) {
    if (index < 0 || index >= FItems->Count()) return;
    const int columns = ColumnCount();
    const int visibleRows = VisibleRowCount();
    // Each step must move the view; a stale scroll range must not spin forever.
    if (columns * FHiddenItems > index) {
        while (columns * FHiddenItems >= index && FHiddenItems > 0)
            WMVScroll(SB_LINEUP, 0);
    } else {
        // Moves down until the button's row is the last whole one in view. With 4 columns and 4
        // visible rows, index 21 lies beyond 16 and 20 but before 24, so the loop ends with 2 rows
        // hidden.
        while (index >= columns * FHiddenItems + visibleRows * columns) {
            const int before = FHiddenItems;
            WMVScroll(SB_LINEDOWN, 0);
            if (FHiddenItems == before) break;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Painting

void TButtonGroup::UpdateButton(int index) {
    // An index without a button, such as -1 for none, is ignored, so callers need not test it.
    if (index >= 0 && index < FItems->Count()) InvalidateRect(ButtonSlot(index));
}

void TButtonGroup::Paint() {
    PaintControl();
}

void TButtonGroup::PaintControl() {
    TCanvas& canvas = Canvas();
    // EraseRect fills with the current brush, so the colour has to be set first.
    canvas.Brush().SetColor(Color());
    EraseRect(canvas, ClientRect());
    if (FItems->Count() > 0) PaintGrid(canvas);
}

void TButtonGroup::EraseRect(TCanvas& canvas, const TRect& r) {
    if (ParentBackground() && Parent()) {
        // The parent's colour is used for this fill only; the caller's brush colour is put back
        // because painting goes on with it.
        const TColor own = canvas.Brush().Color();
        canvas.Brush().SetColor(Parent()->Color());
        canvas.FillRect(r);
        canvas.Brush().SetColor(own);
        return;
    }
    canvas.FillRect(r);
}

// A pressed button shows as down only while the pointer is over it.
TButtonDrawState TButtonGroup::ButtonDrawState(int index) const {
    const TButtonGroupInteraction& now = FInteraction;
    TButtonDrawState state = now.Marks.BarOf(index);
    if (index == now.Hot) {
        state.Include(bdsHot);
        if (index == now.Down) state.Include(bdsDown);
    }
    if (index == now.Selected) state.Include(bdsSelected);
    // The focus index is kept while the control lacks the keyboard focus, but it is not shown
    // then.
    if (index == now.Focus && Focused()) state.Include(bdsFocused);
    return state;
}

// Walks only the rows in view; a partly visible row stays blank.
void TButtonGroup::PaintGrid(TCanvas& canvas) {
    canvas.Brush().SetColor(clBtnFace);
    const TRect client = ClientRect();
    const int columns = ColumnCount();
    const int first = FHiddenItems * columns;
    // Ends at the last whole row in view or at the last item, whichever comes first. With 4
    // columns, 2 hidden rows and 4 visible ones the range is 8 to 24, or 8 to 22 when there are 22
    // items.
    const int end = std::min((FHiddenItems + VisibleRowCount()) * columns, FItems->Count());
    int index = first;
    // A draw hook may change the items: the indexes above no longer hold, so this paint
    // stops and the next one shows what is left.
    const TChangeGuard guard(FItems.get());
    for (; index < end; ++index) {
        const TRect r = ButtonSlot(index);
        PaintButton(index, canvas, r, ButtonDrawState(index));
        if (guard.Changed()) {
            // The group owns the items, so if they were destroyed the group is going too and must
            // not be touched, not even to invalidate it.
            if (!guard.Destroyed()) Invalidate();
            return;
        }
        // After the last button of a row, the strip up to the client edge is erased: pixels 96 to
        // 100 for 4 buttons of 24 in a width of 100.
        if ((index - first) % columns == columns - 1)
            EraseRect(canvas, Rect(r.Right, r.Top, client.Right, r.Bottom));
    }
    // The index now names the first place without a button. With 10 items in 4 columns, buttons of
    // 24 by 24 and nothing hidden, that is slot 10 at Left 48, Top 48: the rest of that row is
    // erased first, then everything below 72. After a full row the slot starts the next one, which
    // is erased whole.
    const TRect next = ButtonSlot(index);
    EraseRect(canvas, Rect(next.Left, next.Top, client.Right, next.Bottom));
    EraseRect(canvas, Rect(client.Left, next.Bottom, client.Right, client.Bottom));
}

void TButtonGroup::PaintButton(int index, TCanvas& canvas, TRect rect, TButtonDrawState state) {
    if (index < 0 || index >= FItems->Count()) return;
    TGrpButtonItem* item = FItems->Items(index);
    TColor face = clBtnFace;
    // Selected outranks hot in the face colour, while a pressed button differs only in its frame,
    // so the two can show together.
    if (state.Contains(bdsSelected))
        face = clBtnShadow;
    else if (state.Contains(bdsHot))
        face = cl3DLight;
    canvas.Brush().SetColor(face);
    canvas.FillRect(rect);
    canvas.Brush().SetColor(state.Contains(bdsDown) ? cl3DDkShadow : clBtnShadow);
    canvas.FrameRect(rect);

    TRect mark = rect;
    // At most one bar is drawn, 2 pixels thick and inside the button, so repainting this button's
    // slot is enough to remove it. Without an insert flag the rectangle is empty and nothing is
    // drawn.
    if (state.Contains(bdsInsertLeft))
        mark.Right = mark.Left + 2;
    else if (state.Contains(bdsInsertTop))
        mark.Bottom = mark.Top + 2;
    else if (state.Contains(bdsInsertRight))
        mark.Left = mark.Right - 2;
    else if (state.Contains(bdsInsertBottom))
        mark.Top = mark.Bottom - 2;
    else
        mark = TRect{};
    if (!IsRectEmpty(mark)) {
        canvas.Brush().SetColor(clBlack);
        canvas.FillRect(mark);
    }

    int textLeft = rect.Left + 4;
    // An image index outside the list draws nothing, and the caption then starts near the left
    // edge.
    if (FImages && item->ImageIndex() >= 0 && item->ImageIndex() < FImages->Count()) {
        // Centres the image vertically: 16 pixels in a button of 24 start 4 below the top. A
        // taller image starts at the top edge instead of above it.
        const int top = rect.Top + std::max(0, (rect.Height() - FImages->Height()) / 2);
        FImages->Draw(canvas, rect.Left + 2, top, item->ImageIndex(), true);
        textLeft = rect.Left + 2 + FImages->Width() + 4;
    }
    if (FButtonOptions.Contains(gboShowCaptions)) {
        canvas.Font().Assign(&Font());
        // A clear brush keeps the text from painting its own background over the button face.
        canvas.Brush().SetStyle(bsClear);
        TRect text = Rect(textLeft, rect.Top, rect.Right - 2, rect.Bottom);
        DrawText(canvas, item->Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    if (state.Contains(bdsFocused)) {
        TRect focus = rect;
        // Drawn 2 pixels inside the edge so that it does not cover the frame.
        InflateRect(focus, -2, -2);
        DrawFocusRect(canvas, focus);
    }
    // PaintGrid erases the gaps beside and below the buttons with the brush as it is left here, so
    // it has to end in the control's own colour.
    canvas.Brush().SetColor(Color());
}

// ---------------------------------------------------------------------------------------
// Class information

namespace {

// An inherited property whose default this class changes.
TPropInfo WithOwnDefault(const TClassInfo& base, const String& name, TPropValue value) {
    // Works on a copy, so the base class keeps its own default. The name has to be a property that
    // base knows, since the result of FindProp is dereferenced at once.
    TPropInfo prop = *base.FindProp(name);
    prop.Default = std::move(value);
    return prop;
}

} // namespace

const TClassInfo& TButtonGroup::StaticClassInfo() {
    using C = TButtonGroup;
    // The last three entries name inherited properties again to give them this class's defaults.
    static const TClassInfo info{
        "TButtonGroup",
        &TCustomControl::StaticClassInfo(),
        [](TComponent* owner) { return new TButtonGroup(owner); },
        {Prop<C>("ButtonHeight", TPropType::Integer, &C::ButtonHeight, &C::SetButtonHeight)
             .WithDefault(24LL),
         Prop<C>("ButtonWidth", TPropType::Integer, &C::ButtonWidth, &C::SetButtonWidth)
             .WithDefault(24LL),
         SetProp<C>("ButtonOptions", &C::ButtonOptions, &C::SetButtonOptions, GrpButtonOptionNames,
                    TGrpButtonOptions{gboShowCaptions}),
         Prop<C>("Images", TPropType::Component, &C::Images, &C::SetImages)
             .WithDefault(static_cast<TObject*>(nullptr)),
         Prop<C>("ItemIndex", TPropType::Integer, &C::ItemIndex, &C::SetItemIndex)
             .WithDefault(-1LL),
         Prop<C>("Items", TPropType::Collection, &C::Items, &C::SetItems),
         EventProp<C>("OnButtonClicked", &C::OnButtonClicked, &C::SetOnButtonClicked),
         EventProp<C>("OnHotButton", &C::OnHotButton, &C::SetOnHotButton),
         EventProp<C>("OnReorderButton", &C::OnReorderButton, &C::SetOnReorderButton),
         WithOwnDefault(TCustomControl::StaticClassInfo(), "BorderStyle",
                        static_cast<long long>(bsSingle)),
         WithOwnDefault(TCustomControl::StaticClassInfo(), "Color",
                        static_cast<long long>(clWindow)),
         WithOwnDefault(TCustomControl::StaticClassInfo(), "TabStop", true)}};
    return info;
}

void RegisterButtonGroupClasses() {
    RegisterClass(TButtonGroup::StaticClassInfo());
    RegisterClass(TGrpButtonItem::StaticClassInfo());
}
