// Colour box: the list of entries, the user's choice, the drop-down and painting.
#include "ColorBox.h"

#include "Dialogs.h"
#include "ExtCtrls.h"
#include "GraphUtil.h"
#include "GraphicsHost_p.h"
#include "HostDelivery.h"
#include "WindowHost.h"

#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <cctype>

namespace {

// The names stand in the order of TColorBoxStyle's members, so a new style takes the same position
// in both.
const TEnumInfo kStyleNames{{"cbStandardColors", "cbExtendedColors", "cbSystemColors",
                             "cbIncludeNone", "cbIncludeDefault", "cbCustomColor", "cbPrettyNames",
                             "cbCustomColors"}};

constexpr TColor kStandardColors[] = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                      clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                      clBlue,  clFuchsia, clAqua,   clWhite};
constexpr TColor kExtendedColors[] = {clMoneyGreen, clSkyBlue, clCream, clMedGray};
// System colours run from 0 to this index inclusive. With index 25 left out they add 30 entries,
// so the default styles list 16 + 4 + 30 = 50.
constexpr int kLastSystemColor = 30;
constexpr int kUnusedSystemColor = 25; // no named colour on the platform
constexpr int kTextGap = 4;

// "clMoneyGreen" -> "Money Green".
String PrettyName(const String& ident) {
    String result;
    // Starts at 2 to drop the "cl" prefix. The test i > 2 keeps a space from going before the
    // first letter kept.
    for (std::size_t i = 2; i < ident.size(); ++i) {
        // The cast matters: isupper is undefined for a negative char.
        if (i > 2 && std::isupper(static_cast<unsigned char>(ident[i]))) result += ' ';
        result += ident[i];
    }
    return result;
}

QIcon Swatch(TColor color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    // Filling 14 of the 16 pixels each way leaves a black edge one pixel wide.
    painter.fillRect(1, 1, 14, 14, HostColor(color));
    return QIcon(pixmap);
}

} // namespace

const TClassInfo& TColorBox::StaticClassInfo() {
    using C = TColorBox;
    // The defaults here and for Style repeat the field initialisers in the header; change them
    // together.
    auto color = [](const char* name, TColor (C::*get)() const, void (C::*set)(TColor)) {
        return Prop<C>(name, TPropType::Color, get, set)
            .WithDefault(static_cast<long long>(clBlack));
    };
    static const TClassInfo info{
        "TColorBox",
        &TCustomControl::StaticClassInfo(),
        [](TComponent* owner) { return new TColorBox(owner); },
        {color("DefaultColorColor", &C::DefaultColorColor, &C::SetDefaultColorColor),
         color("NoneColorColor", &C::NoneColorColor, &C::SetNoneColorColor),
         color("Selected", &C::Selected, &C::SetSelected),
         SetProp<C>("Style", &C::Style, &C::SetStyle, kStyleNames,
                    TColorBoxStyles{cbStandardColors, cbExtendedColors, cbSystemColors}),
         EventProp<C>("OnChange", &C::OnChange, &C::SetOnChange)}};
    return info;
}

void RegisterColorBoxClasses() {
    RegisterClass(TColorBox::StaticClassInfo());
}

TColorBox::TColorBox(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 145, 22);
    SetColor(clWindow);
    SetTabStop(true);
    // The list has to be filled here: SetStyle returns early when given the default styles, and
    // would leave it empty.
    PopulateList();
}

TColorBox::~TColorBox() {
    // The list is created without a parent widget, so Qt does not delete it. Its connections end
    // with it, and their handler captures this box.
    delete FDropDown;
}

void TColorBox::SetStyle(TColorBoxStyles value) {
    if (value == FStyle) return;
    // Stored before the list is rebuilt, because PopulateList and CustomIndex both read FStyle.
    FStyle = value;
    PopulateList();
}

void TColorBox::PopulateList() {
    const bool pretty = FStyle.Contains(cbPrettyNames);
    auto add = [&](TColor color) {
        String ident;
        ColorToIdent(color, ident);
        FItems.push_back({pretty ? PrettyName(ident) : ident, color});
    };
    FItems.clear();
    // Must stay the first entry: CustomIndex answers 0 for it whenever the style is set.
    if (FStyle.Contains(cbCustomColor)) FItems.push_back({"Custom...", clBlack});
    if (FStyle.Contains(cbIncludeNone)) FItems.push_back({pretty ? "None" : "clNone", clNone});
    if (FStyle.Contains(cbIncludeDefault))
        FItems.push_back({pretty ? "Default" : "clDefault", clDefault});
    if (FStyle.Contains(cbStandardColors))
        for (TColor c : kStandardColors)
            add(c);
    if (FStyle.Contains(cbExtendedColors))
        for (TColor c : kExtendedColors)
            add(c);
    if (FStyle.Contains(cbSystemColors))
        for (int i = 0; i <= kLastSystemColor; ++i)
            if (i != kUnusedSystemColor) add(SysColor(i));
    // Finds the selection's index in the new list and gives a colour not listed back to the custom
    // entry. This also lets Selected and Style be set in either order.
    SetSelected(FSelected);
}

int TColorBox::IndexOfColor(TColor color) const {
    // Skips the custom entry, whose colour changes. Without one CustomIndex is -1 and the search
    // starts at 0.
    for (int i = CustomIndex() + 1; i < ItemCount(); ++i)
        if (FItems[i].Color == color) return i;
    return -1;
}

// There is no early return for an unchanged value, since PopulateList passes the current one to
// get its index again. A colour neither listed nor taken by a custom entry is still kept in
// FSelected, with index -1.
void TColorBox::SetSelected(TColor value) {
    int index = IndexOfColor(value);
    if (index < 0 && CustomIndex() >= 0) {
        index = CustomIndex();
        FItems[index].Color = value;
    }
    FSelected = value;
    FItemIndex = index;
    Invalidate();
}

void TColorBox::SetDefaultColorColor(TColor value) {
    FDefaultColorColor = value;
    Invalidate();
}

void TColorBox::SetNoneColorColor(TColor value) {
    FNoneColorColor = value;
    Invalidate();
}

const String& TColorBox::ItemName(int index) const {
    // Tested first because the vector's operator[] does not check its index.
    if (index < 0 || index >= ItemCount()) ListIndexError(index);
    return FItems[index].Name;
}

TColor TColorBox::ItemColor(int index) const {
    if (index < 0 || index >= ItemCount()) ListIndexError(index);
    return FItems[index].Color;
}

// Replaces colours for painting only; the entry keeps clDefault or clNone, and Selected returns
// that. The index is not checked, so callers pass a valid one.
TColor TColorBox::SwatchColor(int index) const {
    const TColor color = FItems[index].Color;
    if (color == clDefault) return FDefaultColorColor;
    if (color == clNone) return FNoneColorColor;
    return color;
}

void TColorBox::ChooseItem(int index) {
    // KeyDown relies on this: Up on the first entry passes -1, Down on the last passes
    // ItemCount(), and both do nothing.
    if (index < 0 || index >= ItemCount()) return;
    if (index == CustomIndex()) {
        TColorDialog dialog(nullptr);
        dialog.SetColor(FItems[index].Color);
        if (!dialog.Execute()) return;
        FItems[index].Color = dialog.Color();
    }
    // Compared before the fields are overwritten. The colour counts too: choosing the custom entry
    // again keeps index 0 but may bring another colour.
    const bool changed = index != FItemIndex || FItems[index].Color != FSelected;
    FItemIndex = index;
    FSelected = FItems[index].Color;
    Invalidate();
    // Fired last, so a handler already reads the new selection.
    if (changed) FOnChange(this);
}

void TColorBox::DropDown() {
    // Built anew each time, so names, swatches and selection match the current entries.
    delete FDropDown;
    FDropDown = new QListWidget();
    FDropDown->setWindowFlags(Qt::Popup);
    FDropDown->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < ItemCount(); ++i)
        FDropDown->addItem(
            new QListWidgetItem(Swatch(SwatchColor(i)), QString::fromStdString(FItems[i].Name)));
    FDropDown->setCurrentRow(FItemIndex);
    // A click or Return chooses; the list closes first, since choosing the custom entry
    // opens the colour dialog.
    auto choose = [this](QListWidgetItem* item) {
        // Rows were added in the order of FItems, so the row is the entry's index.
        const int index = FDropDown->row(item);
        FDropDown->hide();
        // Qt calls this handler, and an exception must not pass through its signal code.
        CatchAtHostBoundary([this, index] { ChooseItem(index); });
    };
    QObject::connect(FDropDown, &QListWidget::itemClicked, FDropDown, choose);
    QObject::connect(FDropDown, &QListWidget::itemActivated, FDropDown, choose);
    const int rows = std::min(ItemCount(), DropDownCount);
    const int frame = 2 * FDropDown->frameWidth();
    const int rowHeight = ItemCount() > 0 ? FDropDown->sizeHintForRow(0) : 0;
    // Room for the scroll bar is added only when entries are left out of sight, so it does not
    // cover the names.
    const int scrollBar =
        ItemCount() > rows ? FDropDown->verticalScrollBar()->sizeHint().width() : 0;
    const int width = std::max(Width(), FDropDown->sizeHintForColumn(0) + scrollBar + frame);
    const TPoint below = ClientToScreen({0, ClientHeight()});
    // A popup is placed in screen coordinates. With 50 entries, rows 18 high and a frame of 1, the
    // height is 8 * 18 + 2 = 146.
    FDropDown->setGeometry(below.X, below.Y, width, rows * rowHeight + frame);
    if (FItemIndex >= 0) FDropDown->scrollToItem(FDropDown->item(FItemIndex));
    FDropDown->show();
}

bool TColorBox::DroppedDown() const {
    // A closed list stays allocated until the next DropDown or the destructor, so the pointer
    // alone does not tell.
    return FDropDown && FDropDown->isVisible();
}

void TColorBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    if (CanFocus()) SetFocus();
    DropDown();
}

void TColorBox::KeyDown(unsigned short& key, TShiftState shift) {
    // The inherited call runs OnKeyDown first; a handler that sets key to 0 suppresses everything
    // below.
    TCustomControl::KeyDown(key, shift);
    // Alt+Down has to be tested before plain Down, which would otherwise take it.
    if (key == VK_DOWN && shift.Contains(ssAlt))
        DropDown();
    else if (key == VK_UP)
        ChooseItem(FItemIndex - 1);
    else if (key == VK_DOWN)
        ChooseItem(FItemIndex + 1);
    else if (key == VK_HOME)
        ChooseItem(0);
    else if (key == VK_END)
        ChooseItem(ItemCount() - 1);
    else
        return;
    // Marks the key as used, even when the choice was out of range and nothing moved.
    key = 0;
}

void TColorBox::Paint() {
    TCanvas& canvas = Canvas();
    TRect r = ClientRect();
    Frame3D(canvas, r, clBtnShadow, clBtnHighlight);
    Frame3D(canvas, r, cl3DDkShadow, cl3DLight);
    TRect arrow = Rect(r.Right - kArrowWidth, r.Top, r.Right, r.Bottom);
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(arrow);
    Frame3D(canvas, arrow, clBtnHighlight, clBtnShadow);
    const int cx = arrow.Left + arrow.Width() / 2, cy = arrow.Top + arrow.Height() / 2;
    canvas.Brush().SetColor(clBtnText);
    // Draws the arrow as three lines, 7, 5 and 3 pixels wide: each row moves in by one at both
    // ends.
    for (int row = 0; row < 3; ++row)
        canvas.FillRect(Rect(cx - 3 + row, cy - 1 + row, cx + 4 - row, cy + row));
    // Without a matching entry only the frame and the arrow are shown.
    if (FItemIndex < 0) return;
    const int middle = (r.Top + r.Bottom) / 2;
    TRect swatch = Rect(r.Left + 2, middle - 5, r.Left + 2 + kSwatchWidth, middle + 5);
    canvas.Brush().SetColor(clBlack);
    canvas.FrameRect(swatch);
    InflateRect(swatch, -1, -1);
    canvas.Brush().SetColor(SwatchColor(FItemIndex));
    canvas.FillRect(swatch);
    TRect text = Rect(swatch.Right + kTextGap, r.Top, arrow.Left, r.Bottom);
    // A clear brush keeps the text from painting a background of its own.
    canvas.Brush().SetStyle(bsClear);
    canvas.Font().SetColor(Enabled() ? clWindowText : clGrayText);
    DrawText(canvas, FItems[FItemIndex].Name, text,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (Focused()) DrawFocusRect(canvas, Rect(r.Left, r.Top, arrow.Left, r.Bottom));
}
