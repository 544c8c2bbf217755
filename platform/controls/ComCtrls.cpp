/*
 * Implements a status bar painted as a row of framed panels and a page control that paints its own
 * tabs over child sheets. A sheet joins through its parent: SetPageControl calls SetParent, which
 * has the page control insert or remove it, so FPages and the sheet's FPageControl must change
 * together. FActivePage decides which sheet is shown, and SetActivePage moves visibility from one
 * sheet to the next. Painting and mouse hits both take tab positions from TabRect, which measures
 * the captions. The class tables at the top describe the same state as properties.
 */
#include "ComCtrls.h"

#include "GraphUtil.h"

#include <algorithm>

namespace {

constexpr int kStatusTextIndent = 3;
// Tabs stand on a strip above the pages; the pages sit inside a two-pixel edge.
constexpr int kTabTop = 2;
constexpr int kTabHeight = 20;
// Added on both sides of a caption: text 40 pixels wide gives a tab of 52.
constexpr int kTabPadding = 6;
constexpr int kFirstTabLeft = 2;
constexpr int kPageEdge = 4;

// Built by hand because the value is the bar's own collection: it is handed out by address to be
// filled in place, so there is a getter and no setter. An empty collection is not stored.
TPropInfo StatusPanelsProp() {
    TPropInfo p;
    p.Name = "Panels";
    p.Type = TPropType::Collection;
    p.Get = [](const TObject* o) {
        auto* bar = const_cast<TStatusBar*>(static_cast<const TStatusBar*>(o));
        return TPropValue(static_cast<TObject*>(&bar->Panels()));
    };
    p.StoredTest = [](const TObject* o) {
        return static_cast<const TStatusBar*>(o)->Panels().Count() > 0;
    };
    return p;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Property tables

const TClassInfo& TStatusPanel::StaticClassInfo() {
    using C = TStatusPanel;
    // The default width must match the initialiser of FWidth, 50.
    static const TClassInfo info{
        "TStatusPanel",
        &TCollectionItem::StaticClassInfo(),
        {},
        {Prop<C>("Text", TPropType::String, &C::Text, &C::SetText).WithDefault(String()),
         Prop<C>("Width", TPropType::Integer, &C::Width, &C::SetWidth).WithDefault(50LL)}};
    return info;
}

const TClassInfo& TStatusBar::StaticClassInfo() {
    using C = TStatusBar;
    // Align is listed again because this class starts at alBottom; the default here must agree
    // with the constructor. The value names are borrowed from TControl's entry.
    static const TClassInfo info{
        "TStatusBar",
        &TCustomControl::StaticClassInfo(),
        [](TComponent* owner) { return new TStatusBar(owner); },
        {StatusPanelsProp(),
         Prop<C>("SimplePanel", TPropType::Boolean, &C::SimplePanel, &C::SetSimplePanel)
             .WithDefault(false),
         Prop<C>("SimpleText", TPropType::String, &C::SimpleText, &C::SetSimpleText)
             .WithDefault(String()),
         Prop<C, TAlign, TAlign>("Align", TPropType::Enumeration, &C::Align, &C::SetAlign,
                                 TControl::StaticClassInfo().FindProp("Align")->Enum)
             .WithDefault(static_cast<long long>(alBottom))}};
    return info;
}

const TClassInfo& TTabSheet::StaticClassInfo() {
    using C = TTabSheet;
    // PageControl is never stored because the nesting already expresses it: the two functions at
    // the end set and report the page control as the sheet's container.
    static const TClassInfo info{
        "TTabSheet",
        &TCustomControl::StaticClassInfo(),
        [](TComponent* owner) { return new TTabSheet(owner); },
        {Prop<C, const String&, const String&>("Caption", TPropType::String, &C::Caption,
                                               &C::SetCaption)
             .WithDefault(String()),
         Prop<C>("ImageIndex", TPropType::Integer, &C::ImageIndex, &C::SetImageIndex)
             .WithDefault(0LL),
         Prop<C>("PageControl", TPropType::Component, &C::PageControl, &C::SetPageControl)
             .NeverStored()},
        {},
        // A sheet is written inside its page control and can live nowhere else.
        [](TComponent* self, TComponent* container) {
            // Any other container, or null, is refused and the sheet stays as it was.
            auto* pages = dynamic_cast<TPageControl*>(container);
            if (pages) static_cast<TTabSheet*>(self)->SetPageControl(pages);
            return pages != nullptr;
        },
        [](const TComponent* self) -> TComponent* {
            return static_cast<const TTabSheet*>(self)->PageControl();
        }};
    return info;
}

const TClassInfo& TPageControl::StaticClassInfo() {
    using C = TPageControl;
    static const TClassInfo info{
        "TPageControl",
        &TCustomControl::StaticClassInfo(),
        [](TComponent* owner) { return new TPageControl(owner); },
        {Prop<C>("ActivePage", TPropType::Component, &C::ActivePage, &C::SetActivePage)
             .WithDefault(TPropValue(static_cast<TObject*>(nullptr)))}};
    return info;
}

// TStatusPanel is absent: its table has no factory, since the panels collection creates its own
// items.
void RegisterComCtrlsClasses() {
    RegisterClass(TStatusBar::StaticClassInfo());
    RegisterClass(TTabSheet::StaticClassInfo());
    RegisterClass(TPageControl::StaticClassInfo());
}

// ---------------------------------------------------------------------------------------
// TStatusPanel, TStatusPanels

TStatusPanel::TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}

void TStatusPanel::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TStatusPanel*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    // The fields are copied directly, so one change is reported instead of one for each setter.
    FText = other->FText;
    FWidth = other->FWidth;
    Changed(false);
}

void TStatusPanel::SetText(const String& value) {
    if (value == FText) return;
    FText = value;
    Changed(false);
}

void TStatusPanel::SetWidth(int value) {
    if (value == FWidth) return;
    FWidth = value;
    Changed(true);
}

TStatusPanels::TStatusPanels(TStatusBar* bar)
    : TCollection([](TCollection* c) { return new TStatusPanel(c); },
                  TStatusPanel::StaticClassInfo(), bar),
      FBar(bar) {}

// The item is ignored: a new width moves the panels to its right as well, so the whole bar is
// repainted.
void TStatusPanels::Update(TCollectionItem*) {
    FBar->Invalidate();
}

// ---------------------------------------------------------------------------------------
// TStatusBar

TStatusBar::TStatusBar(TComponent* owner)
    : TCustomControl(owner), FPanels(std::make_unique<TStatusPanels>(this)) {
    SetBounds(0, 0, 150, 19);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool value) {
    if (value == FSimplePanel) return;
    FSimplePanel = value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const String& value) {
    if (value == FSimpleText) return;
    FSimpleText = value;
    // Outside simple mode the text is not on screen; SetSimplePanel repaints when the mode changes
    // and picks it up then.
    if (FSimplePanel) Invalidate();
}

TRect TStatusBar::PanelRect(int index) const {
    const TRect client = ClientRect();
    if (index < 0 || index >= FPanels->Count()) return {};
    int left = client.Left;
    for (int i = 0; i < index; ++i)
        left += FPanels->Items(i)->Width();
    // The last panel ignores its own width. Widths 50, 80 and 50 in a client 150 wide give 0-50,
    // 50-130 and 130-150.
    const int right =
        index == FPanels->Count() - 1 ? client.Right : left + FPanels->Items(index)->Width();
    // On a bar narrower than the panels before the last one, right would fall left of its start;
    // the maximum makes that panel empty instead of inverted.
    return Rect(left, client.Top, std::max(left, right), client.Bottom);
}

void TStatusBar::Paint() {
    // The rectangle is taken by value because Frame3D shrinks it to the inside of the frame, where
    // the text then goes.
    auto paintPanel = [this](TRect r, const String& text) {
        Frame3D(Canvas(), r, clBtnShadow, clBtnHighlight);
        if (text.empty()) return;
        r.Left += kStatusTextIndent;
        Canvas().Brush().SetColor(Color());
        DrawText(Canvas(), text, r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    };
    if (FSimplePanel) {
        paintPanel(ClientRect(), FSimpleText);
        return;
    }
    for (int i = 0; i < FPanels->Count(); ++i)
        paintPanel(PanelRect(i), FPanels->Items(i)->Text());
}

// ---------------------------------------------------------------------------------------
// TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TCustomControl(owner) {
    // Sheets start hidden; SetActivePage shows the one that is selected.
    SetVisible(false);
}

TTabSheet::~TTabSheet() {
    // The base destructors detach the sheet from its parent's child list but know nothing of
    // FPages, which would keep a dangling pointer.
    if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetParent(TWinControl* parent) {
    // Leaving comes first: RemovePage clears FPageControl, so the test below sees a new page
    // control as different and inserts the sheet there. Setting the same parent again inserts
    // nothing twice.
    if (FPageControl && parent != FPageControl) FPageControl->RemovePage(this);
    TCustomControl::SetParent(parent);
    if (auto* pages = dynamic_cast<TPageControl*>(parent); pages && pages != FPageControl)
        pages->InsertPage(this);
}

void TTabSheet::SetPageControl(TPageControl* value) {
    SetParent(value);
}

int TTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    const auto& pages = FPageControl->FPages;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetCaption(const String& value) {
    TCustomControl::SetCaption(value);
    // The base repaints the sheet, but the caption is drawn on the page control's tab, and its
    // width shifts the tabs after it.
    if (FPageControl) FPageControl->Invalidate();
}

// ---------------------------------------------------------------------------------------
// TPageControl

TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

// The base destructor frees the sheets after FPages is gone. With the back pointers cleared, their
// destructors do not call RemovePage on a half-destroyed control.
TPageControl::~TPageControl() {
    // The sheets are child controls and go with us; they need not tell us.
    for (TTabSheet* page : FPages)
        page->FPageControl = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const {
    if (index < 0 || index >= PageCount()) ListIndexError(index);
    return FPages[index];
}

void TPageControl::InsertPage(TTabSheet* page) {
    FPages.push_back(page);
    // Must precede SetActivePage, which ignores a sheet that does not belong to this control.
    page->FPageControl = this;
    LayoutPages();
    if (!FActivePage) SetActivePage(page);
    Invalidate();
}

void TPageControl::RemovePage(TTabSheet* page) {
    // Read before the erase, while the sheet can still be found in the list.
    const int index = page->PageIndex();
    std::erase(FPages, page);
    page->FPageControl = nullptr;
    if (page == FActivePage) {
        // Cleared first so that SetActivePage does not touch the leaving sheet, which may be in
        // its destructor. The page that moves into its place is chosen, or the new last one:
        // removing B from A, B, C selects C, removing C selects B.
        FActivePage = nullptr;
        if (!FPages.empty() && !Destroying())
            SetActivePage(FPages[std::min<int>(index, PageCount() - 1)]);
    }
    Invalidate();
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->FPageControl != this) return;
    if (page == FActivePage) return;
    TTabSheet* previous = FActivePage;
    FActivePage = page;
    // Also builds the sheet's window if it has none yet and the page control has one.
    if (page) page->SetVisible(true);
    if (previous) previous->SetVisible(false);
    Invalidate();
}

int TPageControl::ActivePageIndex() const {
    return FActivePage ? FActivePage->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index) {
    // An index out of range selects no page, where Pages reports an error.
    SetActivePage(index >= 0 && index < PageCount() ? FPages[index] : nullptr);
}

TRect TPageControl::TabRect(int index) {
    if (index < 0 || index >= PageCount()) return {};
    // Hit tests run outside painting, so the canvas font cannot be relied on and is set before
    // measuring. This also resets the font colour, so Paint sets that after calling here.
    Canvas().Font().Assign(&Font());
    int left = kFirstTabLeft;
    // The range check above guarantees that the loop ends. Captions 30 and 40 pixels wide give
    // tabs at 2-44 and 44-96.
    for (int i = 0;; ++i) {
        const int width = Canvas().TextWidth(FPages[i]->Caption()) + 2 * kTabPadding;
        if (i == index) return Bounds(left, kTabTop, width, kTabHeight);
        left += width;
    }
}

TRect TPageControl::ActiveTabRect() {
    const TRect tab = TabRect(ActivePageIndex());
    // Without an active page there is no tab, and widening the empty rectangle would make one.
    if (IsRectEmpty(tab)) return tab;
    return Rect(tab.Left - 2, tab.Top - 2, tab.Right + 2, tab.Bottom + 1);
}

int TPageControl::IndexOfTabAt(int x, int y) {
    // Uses the plain tab rectangles: where the enlarged active tab overlaps a neighbour by two
    // pixels, the click goes to the neighbour.
    for (int i = 0; i < PageCount(); ++i)
        if (PtInRect(TabRect(i), Point(x, y))) return i;
    return -1;
}

TRect TPageControl::DisplayRect() const {
    const TRect client = ClientRect();
    // At the initial 289 by 193 without a frame this is 4, 24, 285, 189; the maxima keep the size
    // from going negative in a tiny control.
    return Rect(client.Left + kPageEdge, kTabTop + kTabHeight + 2,
                std::max(client.Left + kPageEdge, client.Right - kPageEdge),
                std::max(kTabTop + kTabHeight + 2, client.Bottom - kPageEdge));
}

void TPageControl::SetBounds(int left, int top, int width, int height) {
    TCustomControl::SetBounds(left, top, width, height);
    LayoutPages();
}

void TPageControl::LayoutPages() {
    const TRect r = DisplayRect();
    // Hidden sheets are sized too, so they already fit when they are selected.
    for (TTabSheet* page : FPages)
        page->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    // Looked up after the base call, whose OnMouseDown handler may have changed the pages.
    const int index = IndexOfTabAt(x, y);
    if (index < 0 || FPages[index] == FActivePage) return;
    SetActivePage(FPages[index]);
    OnChange(this);
}

TColor TPageControl::PageColor() const {
    return FActivePage ? FActivePage->Color() : Color();
}

// The selected tab stands two pixels higher and wider than the others, in the colour of
// its page, and opens the frame where it meets the page; the others sit lower in a
// darker face, behind the frame.
void TPageControl::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush().SetColor(Color());
    canvas.FillRect(Rect(0, 0, ClientWidth(), kTabTop + kTabHeight));
    TRect body = Rect(0, kTabTop + kTabHeight, ClientWidth(), ClientHeight());
    Frame3D(canvas, body, clBtnHighlight, cl3DDkShadow);
    Frame3D(canvas, body, PageColor(), clBtnShadow);
    canvas.Brush().SetColor(PageColor());
    canvas.FillRect(body);
    // The active tab is left for last, as it must cover the edges of its neighbours and the page's
    // frame.
    int activeIndex = -1;
    for (int i = 0; i < PageCount(); ++i) {
        if (FPages[i] == FActivePage) {
            activeIndex = i;
            continue;
        }
        TRect tab = TabRect(i);
        tab.Top += 2;
        canvas.Brush().SetColor(GetShadowColor(Color(), -12));
        canvas.FillRect(tab);
        TRect edge = tab;
        Frame3D(canvas, edge, clBtnHighlight, clBtnShadow);
        TRect text = tab;
        canvas.Font().SetColor(clBtnText);
        DrawText(canvas, FPages[i]->Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    if (activeIndex < 0) return;
    const TRect tab = ActiveTabRect();
    canvas.Brush().SetColor(PageColor());
    canvas.FillRect(tab);
    TRect edge = Rect(tab.Left, tab.Top, tab.Right, tab.Bottom + 2);
    Frame3D(canvas, edge, clBtnHighlight, cl3DDkShadow);
    // The tab runs into its page: no frame line between them.
    canvas.Brush().SetColor(PageColor());
    // With the tab's bottom at 23 this clears rows 22 to 24: the two frame lines of the page and
    // the lower line of the tab's own edge. One pixel is spared on each side for its vertical
    // lines.
    canvas.FillRect(Rect(tab.Left + 1, tab.Bottom - 1, tab.Right - 1, tab.Bottom + 2));
    TRect text = TabRect(activeIndex);
    canvas.Font().SetColor(clBtnText);
    DrawText(canvas, FActivePage->Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    if (Focused()) {
        TRect focus = TabRect(activeIndex);
        InflateRect(focus, -2, -2);
        DrawFocusRect(canvas, focus);
    }
}
