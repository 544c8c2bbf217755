// QalixButtonGroup as a Qt program uses it: signals through real input, properties by name,
// items by index and handle, icons and fonts, and slots that delete or empty the widget.
#include "QalixButtonGroup.h"

#include "Controls.h"
#include "HostInput.h"
#include "HostServices.h"
#include "Qalix_ButtonGroup.h"
#include "VirtualKeys.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

constexpr int kRow = 24; // the default button height

// Input has to go to the widget that belongs to the engine control, not to the QalixWidget wrapped
// around it. It is looked up through control(), so the wrapper must still be alive at the call.
QWidget* Surface(QalixWidget* widget) {
    return ControlWidget(widget->control());
}

// Row 2 gives y = 2 * 24 + 12 = 60. This holds only while the buttons keep the default height and
// the first row starts at the top.
QPoint RowCentre(int index) {
    return {30, index * kRow + kRow / 2};
}

class QalixButtonGroupTest : public ::testing::Test {
protected:
    // Each test starts with New, Open and Save at indexes 0 to 2, so the first button a test adds
    // gets index 3.
    void SetUp() override {
        group = new QalixButtonGroup(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(group);
        for (const char* caption : {"New", "Open", "Save"})
            group->addButton(caption);
        window.resize(200, 150);
        window.show();
        // Qt gives keyboard focus only inside the active window, and show() alone does not
        // activate it on every platform.
        QApplication::setActiveWindow(&window);
    }
    // The drag test installs hooks that capture its local variables by reference. Resetting them
    // here, before the window is destroyed, keeps later code from calling them.
    void TearDown() override { ResetHostServices(); }

    QWidget window;
    // The window owns the group as its parent. The guarded pointer turns null when a slot deletes
    // the group, and the slot tests rely on that.
    QPointer<QalixButtonGroup> group;
};

// ---------------------------------------------------------------------------------------
// Signals through real input

TEST_F(QalixButtonGroupTest, ClickEmitsClickedWithTheButtonsIndex) {
    QSignalSpy clicked(group, &QalixButtonGroup::clicked);
    Click(Surface(group), Qt::LeftButton, RowCentre(2));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 2);
}

TEST_F(QalixButtonGroupTest, SelectionFollowsClicksAndKeysInGroupStyle) {
    group->setOptions(group->options() | QalixButtonGroup::GroupStyle);
    QSignalSpy current(group, &QalixButtonGroup::currentChanged);
    QSignalSpy clicked(group, &QalixButtonGroup::clicked);
    Click(Surface(group), Qt::LeftButton, RowCentre(0));
    SendKey(Surface(group), Qt::Key_Down);
    SendKey(Surface(group), Qt::Key_Return);
    // The click selects 0 and Down selects 1. Return clicks the current button without changing
    // the selection, so it adds to clicked only.
    ASSERT_EQ(current.count(), 2);
    EXPECT_EQ(current[0][0].toInt(), 0);
    EXPECT_EQ(current[1][0].toInt(), 1);
    EXPECT_EQ(group->currentIndex(), 1);
    ASSERT_EQ(clicked.count(), 2); // the click and Enter
    EXPECT_EQ(clicked[1][0].toInt(), 1);
    // Set by the program: reported too, once.
    group->setCurrentIndex(2);
    // Repeating the current index is no change, which is why the total below is 3 and not 4.
    group->setCurrentIndex(2);
    EXPECT_EQ(current.count(), 3);
}

TEST_F(QalixButtonGroupTest, HoverHighlightsTheButtonUnderThePointer) {
    QSignalSpy highlighted(group, &QalixButtonGroup::highlighted);
    SendMouse(Surface(group), QEvent::MouseMove, Qt::NoButton, RowCentre(1));
    SendLeave(Surface(group));
    // Entering row 1 reports 1, and leaving reports -1 for no button.
    ASSERT_EQ(highlighted.count(), 2);
    EXPECT_EQ(highlighted[0][0].toInt(), 1);
    EXPECT_EQ(highlighted[1][0].toInt(), -1);
}

TEST_F(QalixButtonGroupTest, DragReportsTheMove) {
    group->setOptions(group->options() | QalixButtonGroup::AllowReorder);
    TPoint cursor;
    std::set<int> held;
    HostServices().CursorPos = [&] { return cursor; };
    // A negative short has its high bit set, which is how the Windows key state calls mark a key
    // as down.
    HostServices().KeyState = [&](int key) -> short { return held.count(key) ? -1 : 0; };
    // The argument is evaluated before the event is sent, so the cursor hook already agrees with
    // the position the event carries.
    auto at = [&](QPoint p) {
        cursor = group->control()->ClientToScreen({p.x(), p.y()});
        return p;
    };
    QSignalSpy moved(group, &QalixButtonGroup::buttonMoved);
    held.insert(VK_LBUTTON);
    SendMouse(Surface(group), QEvent::MouseButtonPress, Qt::LeftButton, at(RowCentre(0)));
    // The pointer moves from y = 12 to 20, still inside row 0, and then to 66, below the middle of
    // row 2.
    DragTo(Surface(group), at(RowCentre(0) + QPoint(0, 8)));
    DragTo(Surface(group), at(RowCentre(2) + QPoint(0, 6)));
    held.clear();
    SendMouse(Surface(group), QEvent::MouseButtonRelease, Qt::LeftButton,
              at(RowCentre(2) + QPoint(0, 6)));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toInt(), 0);
    // The caption is looked up at the reported target index, so the signal has to agree with the
    // order the items really ended up in.
    EXPECT_EQ(group->caption(moved[0][1].toInt()), "New");
}

// ---------------------------------------------------------------------------------------
// A slot that deletes the widget or empties it

struct SlotCase {
    const char* name;
    bool deletes; // else it clears the items
};

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class QalixButtonGroupSlot : public QalixButtonGroupTest,
                             public ::testing::WithParamInterface<SlotCase> {};

TEST_P(QalixButtonGroupSlot, SurvivesWhatTheSlotDoes) {
    group->setOptions(group->options() | QalixButtonGroup::GroupStyle);
    const bool deletes = GetParam().deletes;
    int calls = 0;
    // The connections have no receiver context, so this runs directly inside the signal's
    // emission: the group is deleted or emptied while its own input handling is still on the
    // stack.
    auto act = [&] {
        ++calls;
        if (!group) return;
        if (deletes)
            delete group;
        else
            group->clear();
    };
    QObject::connect(group, &QalixButtonGroup::clicked, act);
    QObject::connect(group, &QalixButtonGroup::currentChanged, act);
    QObject::connect(group, &QalixButtonGroup::highlighted, act);
    // Fetched beforehand because the group may be gone after the click. The pointer is used again
    // only if the group survived.
    QWidget* surface = Surface(group);
    Click(surface, Qt::LeftButton, RowCentre(1));
    if (group) SendKey(surface, Qt::Key_Down);
    // Carries out any pending deleteLater() now, so that a deferred destruction happens within the
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // How many signals arrive depends on what the first slot call did, so only a minimum is
    // checked.
    EXPECT_GE(calls, 1);
    EXPECT_EQ(group.isNull(), deletes);
    if (group) {
        EXPECT_EQ(group->count(), 0);
    }
}

// The last argument turns the name field into the test's suffix, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Slots, QalixButtonGroupSlot,
                         ::testing::Values(SlotCase{"DeletesTheWidget", true},
                                           SlotCase{"ClearsTheItems", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Items

TEST_F(QalixButtonGroupTest, ItemsByIndexAndByHandle) {
    const QalixItem open = group->button(1);
    EXPECT_EQ(group->insertButton(0, "First"), 0);
    EXPECT_EQ(group->indexOf(open), 2); // the handle follows its item
    // The order is now Open, First, New, Save.
    group->moveButton(2, 0);
    EXPECT_EQ(group->indexOf(open), 0);
    group->setData(0, QVariant(42));
    group->setToolTip(0, "Opens a file");
    EXPECT_EQ(group->data(0).toInt(), 42);
    EXPECT_EQ(group->toolTip(0), "Opens a file");
    group->removeButton(0);
    EXPECT_FALSE(open.isValid());
    EXPECT_EQ(group->indexOf(open), -1);
    // First has moved up to index 0. Data stored by position instead of by item would still show
    // 42 here.
    EXPECT_EQ(group->data(0), QVariant()); // the data went with its button
}

TEST_F(QalixButtonGroupTest, IndexesOutOfRangeAreNoOpsAndEmptyValues) {
    // With three buttons these are one below the range, one past its end and one far outside.
    for (int bad : {-1, 3, 100000}) {
        group->removeButton(bad);
        group->moveButton(bad, 0);
        group->moveButton(0, bad);
        group->setCaption(bad, "x");
        group->setIcon(bad, QIcon());
        group->setData(bad, 1);
        // Elsewhere -1 means no button, so -2 is passed in its place to have an index that is
        // plainly out of range.
        group->setCurrentIndex(bad == -1 ? -2 : bad);
        EXPECT_EQ(group->caption(bad), QString());
        EXPECT_FALSE(group->button(bad).isValid());
        EXPECT_EQ(group->data(bad), QVariant());
    }
    EXPECT_EQ(group->count(), 3);
    EXPECT_EQ(group->caption(0), "New");
    EXPECT_EQ(group->insertButton(99, "Last"), 3); // clamped
}

TEST_F(QalixButtonGroupTest, InvokableByName) {
    int index = -1;
    // The call returns false when no invokable method matches the name and argument types.
    // Starting index at -1 shows that the 3 came from the call.
    ASSERT_TRUE(QMetaObject::invokeMethod(group, "addButton", Q_RETURN_ARG(int, index),
                                          Q_ARG(QString, "Print"), Q_ARG(QIcon, QIcon())));
    EXPECT_EQ(index, 3);
    ASSERT_TRUE(QMetaObject::invokeMethod(group, "removeButton", Q_ARG(int, 0)));
    EXPECT_EQ(group->caption(0), "Open");
}

TEST_F(QalixButtonGroupTest, BadCaptionsAndIconsPaint) {
    group->addButton("", QIcon());
    group->addButton(QString(100000, QChar('w')), QIcon(QPixmap()));
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the e would become part of \x9f.
    group->addButton(QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                       "e\tzweite Zeile"));
    EXPECT_EQ(group->caption(4).size(), 100000);
    EXPECT_EQ(group->icon(4).isNull(), true);
    EXPECT_LT(group->sizeHint().width(), 5000); // a long caption ends in an ellipsis
    // Grabbing renders the widget, so the empty, the overlong and the tabbed caption all go
    // through the paint code.
    EXPECT_FALSE(group->grab().isNull());
    EXPECT_EQ(group->caption(5), QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                                   "e\tzweite Zeile"));
}

// ---------------------------------------------------------------------------------------
// Properties, font and size

TEST_F(QalixButtonGroupTest, PropertiesByNameReachTheControl) {
    TButtonGroupEx* engine = group->control();
    // setProperty returns false for an undeclared name, although it then stores a dynamic
    // property. The assertions therefore catch a misspelt or missing property.
    ASSERT_TRUE(group->setProperty("buttonHeight", 30));
    ASSERT_TRUE(group->setProperty("hotButtonColor", QColor(0x10, 0x20, 0x30)));
    ASSERT_TRUE(group->setProperty("fillStyle", "Glass"));
    ASSERT_TRUE(group->setProperty(
        "options", QVariant::fromValue(QalixButtonGroup::Options(QalixButtonGroup::GroupStyle |
                                                                 QalixButtonGroup::ShowCaptions))));
    EXPECT_EQ(engine->ButtonHeight(), 30);
    // TColor keeps red in the lowest byte and blue in the highest, so 0x10, 0x20, 0x30 reads as
    // 0x302010.
    EXPECT_EQ(engine->HotButtonColor(), 0x302010);
    EXPECT_TRUE(engine->GlassButtonStyle());
    // Setting options replaces the whole set: exactly the two given remain.
    EXPECT_EQ(engine->ButtonOptions(), (TGrpButtonOptions{gboGroupStyle, gboShowCaptions}));
    EXPECT_EQ(group->property("hotButtonColor").value<QColor>(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(group->property("fillStyle").value<QalixButtonGroup::FillStyle>(),
              QalixButtonGroup::FillStyle::Glass);
    // The engine's "follow the fill" reads as an invalid colour, and back.
    group->setEdgeButtonColor(QColor());
    EXPECT_EQ(engine->EdgeButtonColor(), clNone);
}

TEST_F(QalixButtonGroupTest, FontChangesReachTheControlAndTheSizeHint) {
    const QSize before = group->sizeHint();
    QFont big = group->font();
    big.setPixelSize(24);
    big.setBold(true);
    group->setFont(big);
    // A negative height is the character height without internal leading, so 24 pixels become -24.
    EXPECT_EQ(group->control()->Font().Height(), -24);
    EXPECT_TRUE(group->control()->Font().Style().Contains(fsBold));
    EXPECT_GT(group->sizeHint().width(), before.width());
    // A parent's font reaches it too, and dropping it brings the control's own back.
    group->setFont(QFont());
    QFont parentFont = window.font();
    parentFont.setPixelSize(18);
    window.setFont(parentFont);
    EXPECT_EQ(group->control()->Font().Height(), -18);
    window.setFont(QFont());
    EXPECT_EQ(group->control()->Font().Height(), -11);
}

TEST_F(QalixButtonGroupTest, SizeHintShowsEveryCaptionInOneColumn) {
    group->addButton("A much longer caption than the others");
    const QSize hint = group->sizeHint();
    // The bitmap serves only for its canvas, which measures text in the control's own font
    // whatever the bitmap's size.
    TBitmap measure(1, 1);
    measure.Canvas().Font().Assign(&group->control()->Font());
    EXPECT_GT(hint.width(), measure.Canvas().TextWidth("A much longer caption than the others"));
    EXPECT_EQ(hint.height(), group->control()->HeightForRows(4));
    QWidget box;
    auto* layout = new QVBoxLayout(&box);
    // Created without a parent; adding it to the layout hands it to box, which deletes it.
    auto* fresh = new QalixButtonGroup;
    fresh->addButton("Readable without any resizing");
    layout->addWidget(fresh);
    box.show();
    EXPECT_GE(fresh->width(), fresh->sizeHint().width());
}

TEST_F(QalixButtonGroupTest, AutoSizeMakesTheWidgetAsHighAsItsRows) {
    group->setAutoSize(true);
    EXPECT_EQ(group->height(), group->control()->HeightForRows(3));
    group->addButton("Fourth");
    // No event loop runs in between, so the height must already be right when addButton returns.
    EXPECT_EQ(group->height(), group->control()->HeightForRows(4));
}

// An icon whose device pixels change colour at an odd column: only an icon drawn at the
// device pixel ratio has that edge, whole, where it belongs.
TEST(QalixButtonGroupIcons, IconEdgeStaysSharpAtDevicePixelRatioTwo) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::white);
    {
        QPainter p(&pixmap);
        // Columns 0 to 14 are black and 15 to 31 white. An icon drawn at 16 pixels and doubled
        // would give columns 14 and 15 the same colour.
        p.fillRect(0, 0, 15, 32, Qt::black);
    }
    QalixButtonGroup group;
    group.setIconSize({16, 16});
    group.addButton("Sharp", QIcon(pixmap));
    group.resize(120, 30);
    group.show();
    QImage image(group.size() * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    // Red has a grey value of 87, above the threshold of 40 in the search below, so unpainted
    // pixels are not taken for the icon.
    image.fill(Qt::red);
    group.render(&image);
    // Find the icon's left edge on the middle row, then look at its columns 14 and 15.
    const int row = 2 * 12;
    int left = 0;
    while (left < image.width() && qGray(image.pixel(left, row)) > 40)
        ++left;
    // If no dark pixel was found, left equals the image width, and the reads below would fall
    // outside the image.
    ASSERT_LT(left, image.width() / 2);
    EXPECT_EQ(image.pixelColor(left + 14, row), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(left + 15, row), QColor(Qt::white));
}

} // namespace
