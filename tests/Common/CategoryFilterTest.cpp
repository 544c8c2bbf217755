// Type to filter in the category control: characters and keys through the host window's
// Qt event path, which buttons and categories show, what the view shows while the model
// stays as it was, Esc bringing back the earlier view, and items changing under a filter.
#include "CategoryInputSupport.h"

#include "FormWriter.h"
#include "HostServices.h"
#include "TextSearch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QString>

#include <functional>

using Log = std::vector<std::string>;

namespace {

// Three columns. "Tools": Hammer, Saw, Screwdriver, Drill; "Kitchen": Knife, Säge
// (hint "saw"), Whisk; "Garden": Äxt, Spade; "Empty"; "Office": Stapler, Scissors.
class CategoryFilter : public testing::Test, public TLoggedCategoryButtons {
protected:
    void SetUp() override {
        Show(300, 100);
        control->SetButtonWidth((control->ClientWidth() - control->SideMargin()) / 3);
        AddCategory("Tools", {"Hammer", "Saw", "Screwdriver", "Drill"});
        AddCategory("Kitchen", {"Knife", "Säge", "Whisk"});
        control->Categories()->Items(1)->Items()->Items(1)->SetHint("saw");
        AddCategory("Garden", {"Äxt", "Spade"});
        AddCategory("Empty", {});
        AddCategory("Office", {"Stapler", "Scissors"});
        control->SetButtonOptions(control->ButtonOptions() + TCatButtonOptions{boTypeToFilter});
        LogEvents();
        control->SetOnFilterChange(TNotifyEvent::FromFunction([this](TObject*) {
            log.push_back("filter:" + control->FilterText() + " " +
                          IntToStr(control->FilterMatchCount()) + "/" +
                          IntToStr(control->TotalButtonCount()));
        }));
    }

    void AddCategory(const String& caption, std::vector<String> buttons) {
        TButtonCategory* category = control->Categories()->Add();
        category->SetCaption(caption);
        for (const String& b : buttons)
            category->Items()->Add()->SetCaption(b);
    }
    void Type(const QString& text) { SendText(Widget(), text); }

    // The shown captions, category by category, as layout and painting place them.
    std::string Shown() const {
        std::string out;
        for (int p = 0; p < control->PlacedCount(); ++p) {
            TButtonCategory* category = control->PlacedCategory(p);
            out += (out.empty() ? "" : " | ") + category->Caption() + ":";
            for (int i = 0; i < control->ShownButtonCount(category); ++i)
                out += " " + control->ShownButton(category, i)->Caption();
        }
        return out;
    }
    std::string Selected() const { return NameOf(control->SelectedItem()); }

    // What Shown() must be: every caption and hint searched one by one; count gets the
    // number of buttons found.
    std::string Searched(const String& text, int* count = nullptr) const {
        const TTextPattern pattern(text);
        std::string out;
        int found = 0;
        for (int c = 0; c < control->Categories()->Count(); ++c) {
            std::string buttons;
            TButtonCollection* items = Category(c)->Items();
            for (int b = 0; b < items->Count(); ++b)
                if (pattern.FindIn(items->Items(b)->Caption()).Found() ||
                    pattern.FindIn(items->Items(b)->Hint()).Found()) {
                    buttons += " " + items->Items(b)->Caption();
                    ++found;
                }
            if (!buttons.empty())
                out += (out.empty() ? "" : " | ") + Category(c)->Caption() + ":" + buttons;
        }
        if (count) *count = found;
        return out;
    }
};

} // namespace

TEST_F(CategoryFilter, TypedCharactersFilterButtonsAndKeepTheirCategoriesInOrder) {
    Type("S");
    EXPECT_EQ(Shown(), "Tools: Saw Screwdriver | Kitchen: Säge Whisk | Garden: Spade | "
                       "Office: Stapler Scissors");
    Type("a");
    // "Säge" stays for its hint.
    EXPECT_EQ(Shown(), "Tools: Saw | Kitchen: Säge");
    EXPECT_EQ(control->FilterText(), "Sa");
    EXPECT_EQ(Selected(), "Saw");
    EXPECT_EQ(log, (Log{"select:Saw", "filter:S 7/11", "filter:Sa 2/11"}));
}

TEST_F(CategoryFilter, MatchesCaseInsensitivelyOnWholeUnicodeCharacters) {
    struct TCase {
        QString typed;
        std::string shown;
    };
    const TCase cases[] = {
        {"HAMMER", "Tools: Hammer"},
        {"ä", "Kitchen: Säge | Garden: Äxt"},
        {"ÄXT", "Garden: Äxt"},
        {"xyz", ""},
    };
    for (const TCase& c : cases) {
        Type(c.typed);
        EXPECT_EQ(Shown(), c.shown) << c.typed.toStdString();
        Key(Qt::Key_Escape);
        EXPECT_FALSE(control->Filtering());
    }
}

TEST_F(CategoryFilter, BackspaceShortensAndAnEmptyFilterShowsEverything) {
    Type("saw");
    EXPECT_EQ(Shown(), "Tools: Saw | Kitchen: Säge");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(control->FilterText(), "sa");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(control->FilterText(), "s");
    Key(Qt::Key_Backspace);
    EXPECT_FALSE(control->Filtering());
    EXPECT_EQ(control->PlacedCount(), 5);
    EXPECT_EQ(control->FilterMatchCount(), 11);
    // With no filter Backspace is the control's key event again.
    int keyDowns = 0;
    control->OnKeyDown = TKeyEvent::FromFunction(
        [&keyDowns](TObject*, unsigned short&, TShiftState) { ++keyDowns; });
    Key(Qt::Key_Backspace);
    EXPECT_EQ(keyDowns, 1);
}

TEST_F(CategoryFilter, EscBringsBackCollapsedStatesSelectionFocusAndScrollExactly) {
    control->Categories()->Items(1)->SetCollapsed(true);
    control->SelectItem(Button(4, 1));
    control->SetFocusedItem(Button(4, 0));
    ASSERT_GT(control->ScrollMax(), 0);
    control->ScrollBy(SB_THUMBPOSITION, 1);
    const int scroll = control->ScrollPos();
    log.clear();

    Type("s");
    // Shown expanded, while the model keeps the category collapsed.
    EXPECT_FALSE(control->ShowsCollapsed(Category(1)));
    EXPECT_TRUE(Category(1)->Collapsed());
    EXPECT_EQ(Selected(), "Saw");
    Key(Qt::Key_Down);
    Key(Qt::Key_Escape);

    EXPECT_FALSE(control->Filtering());
    EXPECT_TRUE(Category(1)->Collapsed());
    EXPECT_TRUE(control->ShowsCollapsed(Category(1)));
    EXPECT_EQ(control->SelectedItem(), Button(4, 1));
    EXPECT_EQ(control->FocusedItem(), Button(4, 0));
    EXPECT_EQ(control->ScrollPos(), scroll);
    EXPECT_EQ(log.back(), "filter: 11/11");
}

TEST_F(CategoryFilter, TheModelStaysAsItWasAndHiddenItemsHaveNoPlace) {
    Type("sc");
    ClickAt(HeaderOf(Category(0))); // no collapse while filtering
    EXPECT_EQ(Shown(), "Tools: Screwdriver | Office: Scissors");
    EXPECT_EQ(Button(0, 2)->Index(), 2);
    EXPECT_EQ(Category(4)->Items()->Count(), 2);
    EXPECT_FALSE(Category(0)->Collapsed());
    EXPECT_EQ(Button(0, 0)->GetBounds(), Rect(-1, -1, -1, -1));
    EXPECT_EQ(Category(1)->GetBounds(), Rect(-1, -1, -1, -1));
}

// The filter searches lower-cased copies of the texts: it must show exactly what a search
// of each caption and hint finds, whether the text narrows the last one or not.
TEST_F(CategoryFilter, ShowsExactlyTheButtonsWhoseCaptionOrHintHoldsTheText) {
    control->Categories()->Clear();
    AddCategory("Latin", {"Alpha", "BETA", "", "Gamma Ray", "ab", "Al\tPha"});
    AddCategory("Mixed", {"Ähnlich", "Straße", "Xylophone"});
    Button(0, 2)->SetHint("Delta");
    Button(0, 4)->SetHint("cd"); // "bc" only across caption and hint
    Button(1, 1)->SetHint("Ah"); // ASCII hint beside a caption of other than ASCII
    Button(1, 2)->SetHint("Öl");
    // In this order, so that some texts narrow the one before and some do not.
    const String texts[] = {
        "a",   "al", "alp", "ALPHA", "al", "bc", "c",   "cd", "ä",   "äh",
        "ÄHN", "ah", "l",   "öl",    "ss", "\t", "\tp", "y",  "ylo", String("a\0b", 3)};
    for (const String& text : texts) {
        control->SetFilterText(text);
        EXPECT_EQ(Shown(), Searched(text)) << text;
    }
}

// The lower-cased texts outlive a filter: what changes meanwhile must be seen by the next.
TEST_F(CategoryFilter, AFilterBegunAgainSeesWhatChangedSinceTheLastOne) {
    Type("sc");
    ASSERT_EQ(Shown(), "Tools: Screwdriver | Office: Scissors");
    Key(Qt::Key_Escape);
    Button(0, 0)->SetCaption("Scraper"); // Hammer
    Button(1, 2)->SetHint("Scoop");      // Whisk
    Category(4)->Items()->Delete(1);     // Scissors
    Category(2)->Items()->Add()->SetCaption("Scythe");
    Button(0, 2)->SetIndex(3); // Screwdriver after Drill
    TButtonCollection* kitchen = Category(1)->Items();
    kitchen->BeginUpdate();
    kitchen->Items(0)->SetCaption("Scale"); // Knife
    kitchen->EndUpdate();
    Type("sc");
    EXPECT_EQ(Shown(), "Tools: Scraper Screwdriver | Kitchen: Scale Whisk | Garden: Scythe");
}

TEST(CategoryFilterOption, IsPublishedOffByDefaultAndTheDescriptionIgnoresTheFilter) {
    TCategoryButtonsEx control(nullptr);
    control.SetName("cat");
    EXPECT_FALSE(control.ButtonOptions().Contains(boTypeToFilter));
    EXPECT_EQ(WriteComponentToText(&control).find("boTypeToFilter"), String::npos);
    control.SetButtonOptions(control.ButtonOptions() + TCatButtonOptions{boTypeToFilter});
    TButtonCategory* category = control.Categories()->Add();
    category->Items()->Add()->SetCaption("Saw");
    category->Items()->Add()->SetCaption("Drill");
    const String before = WriteComponentToText(&control);
    EXPECT_NE(before.find("boTypeToFilter"), String::npos);
    control.SetFilterText("dr");
    EXPECT_EQ(control.FilterMatchCount(), 1);
    EXPECT_EQ(WriteComponentToText(&control), before);
}

TEST_F(CategoryFilter, LayoutHitTestsAndKeysGoThroughTheShownItems) {
    Type("s");
    // Every shown button is where the hit test finds it.
    for (int p = 0; p < control->PlacedCount(); ++p) {
        TButtonCategory* category = control->PlacedCategory(p);
        for (int i = 0; i < control->ShownButtonCount(category); ++i) {
            TButtonItem* button = control->ShownButton(category, i);
            control->SelectItem(button);
            const QPoint c = At(button);
            EXPECT_EQ(control->GetButtonAt(c.x(), c.y()), button) << button->Caption();
        }
    }
    control->SelectItem(Button(0, 1)); // Saw
    log.clear();
    for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right})
        Key(key);
    // Saw, Screwdriver, then the first match of the next shown category: headers are no stops.
    EXPECT_EQ(log, (Log{"select:Screwdriver", "select:Säge", "select:Whisk", "select:Spade"}));
    Key(Qt::Key_End);
    EXPECT_EQ(Selected(), "Scissors");
    Key(Qt::Key_Home);
    EXPECT_EQ(Selected(), "Tools");
}

TEST_F(CategoryFilter, ItemsAddedRemovedAndRenamedAppearAndVanishAsTheFilterSays) {
    Type("sc");
    ASSERT_EQ(Shown(), "Tools: Screwdriver | Office: Scissors");
    control->Categories()->Items(2)->Items()->Add()->SetCaption("Scythe");
    Category(0)->Items()->Add()->SetCaption("Pliers");
    Button(0, 0)->SetCaption("Scraper"); // Hammer
    EXPECT_EQ(Shown(), "Tools: Scraper Screwdriver | Garden: Scythe | Office: Scissors");
    Button(0, 2)->SetCaption("Driver");
    Button(1, 2)->SetHint("scoop"); // Whisk
    EXPECT_EQ(Shown(), "Tools: Scraper | Kitchen: Whisk | Garden: Scythe | Office: Scissors");
    control->Categories()->Delete(4);
    control->Categories()->Items(0)->Items()->Delete(0);
    EXPECT_EQ(Shown(), "Kitchen: Whisk | Garden: Scythe");
    // In an update block the end of the block tells.
    TButtonCollection* kitchen = Category(1)->Items();
    kitchen->BeginUpdate();
    kitchen->Items(0)->SetCaption("Scale");
    kitchen->Add()->SetCaption("Scoop");
    kitchen->EndUpdate();
    EXPECT_EQ(Shown(), "Kitchen: Scale Whisk Scoop | Garden: Scythe");
    EXPECT_EQ(control->FilterMatchCount(), 4);
    // The painting and hit testing follow: the last shown button is where it is found.
    TButtonItem* scythe = control->ShownButton(Category(2), 0);
    const QPoint c = At(scythe);
    EXPECT_EQ(control->GetButtonAt(c.x(), c.y()), scythe);
}

// A palette refilled while a filter is typed, with the event loop running inside the
// update block: the categories the last layout placed are gone before the next one.
TEST_F(CategoryFilter, RemovedCategoriesLeaveTheirPlacesWhileTheLayoutWaits) {
    struct Case {
        const char* name;
        std::function<void()> suspend, resume;
    };
    const Case cases[] = {
        {"update block", [this] { control->Categories()->BeginUpdate(); },
         [this] { control->Categories()->EndUpdate(); }},
        {"suppressed updates", [this] { control->SetSuppressUpdates(true); },
         [this] {
             control->SetSuppressUpdates(false);
             control->Categories()->Changed();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control->SetFilterText("");
        control->Categories()->Clear();
        AddCategory("Tools", {"Hammer", "Saw", "Screwdriver", "Drill"});
        AddCategory("Kitchen", {"Knife", "Säge", "Whisk"});
        AddCategory("Garden", {"Äxt", "Spade"});
        AddCategory("Empty", {});
        AddCategory("Office", {"Stapler", "Scissors"});
        Type("s");
        ASSERT_EQ(control->PlacedCount(), 4);
        c.suspend();
        control->Categories()->Delete(2);
        EXPECT_EQ(control->PlacedCount(), 3);
        EXPECT_EQ(Shown(),
                  "Tools: Saw Screwdriver | Kitchen: Säge Whisk | Office: Stapler Scissors");
        Widget()->repaint();
        control->Categories()->Delete(0);
        control->Categories()->Delete(0);
        control->Categories()->Delete(1);
        EXPECT_EQ(control->PlacedCount(), 0);
        Widget()->repaint();
        c.resume();
        EXPECT_EQ(Shown(), "");
        Widget()->repaint();
    }
}

TEST_F(CategoryFilter, EscForgetsASelectionThatWasRemovedMeanwhile) {
    control->SelectItem(Button(4, 0));
    Type("st");
    Category(4)->Items()->Delete(0);
    Key(Qt::Key_Escape);
    EXPECT_EQ(control->SelectedItem(), nullptr);
}

TEST_F(CategoryFilter, WithTheOptionOffCharactersReachOnlyKeyPress) {
    control->SetButtonOptions(control->ButtonOptions() - TCatButtonOptions{boTypeToFilter});
    std::string pressed;
    control->OnKeyPress =
        TKeyPressEvent::FromFunction([&pressed](TObject*, char& key) { pressed += key; });
    Type("sa");
    EXPECT_FALSE(control->Filtering());
    EXPECT_EQ(pressed, "sa");
    EXPECT_EQ(control->PlacedCount(), 5);
}

TEST_F(CategoryFilter, AKeyPressHandlerCanTakeACharacterAway) {
    control->OnKeyPress = TKeyPressEvent::FromFunction([](TObject*, char& key) {
        if (key == 'x') key = 0;
    });
    Type("sxc");
    EXPECT_EQ(control->FilterText(), "sc");
}

TEST_F(CategoryFilter, AHandlerDestroyingTheControlEndsTheFilterSafely) {
    control->SetOnSelectedItemChange(
        TCatButtonEvent::FromFunction([this](TObject*, TButtonItem*) { control.reset(); }));
    Type("s");
    EXPECT_EQ(control, nullptr);
}

TEST_F(CategoryFilter, PaintsTheBarAndMarksTheMatchedPart) {
    Type("aw");
    QImage image(Widget()->size(), QImage::Format_RGB32);
    Widget()->render(&image);
    auto rgb = [](TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    EXPECT_EQ(image.pixel(control->ClientWidth() - 2, 2), rgb(0xE1FFFF)); // clInfoBk
    const TRect saw = control->GetItemRect(Button(0, 1));
    EXPECT_GE(saw.Top, control->FilterBarHeight());
    int marked = 0;
    for (int y = saw.Top; y < saw.Bottom; ++y)
        for (int x = saw.Left; x < saw.Right; ++x)
            marked += image.pixel(x, y) == rgb(TCategoryButtonsEx::FilterMarkColor());
    EXPECT_GT(marked, 20);
}

// Read inside an update block of a button collection, the filter counts the block's
// renames and additions at once; only the repaint waits for the end of the block.
TEST_F(CategoryFilter, AnswersInsideAnUpdateBlockWithItsChangesCounted) {
    Type("s");
    ASSERT_EQ(control->FilterMatchCount(), 7);
    TButtonCollection* kitchen = Category(1)->Items();
    kitchen->BeginUpdate();
    Button(1, 0)->SetCaption("Scale"); // Knife
    EXPECT_EQ(control->FilterMatchCount(), 8);
    EXPECT_EQ(control->ShownButtonCount(Category(1)), 3);
    kitchen->Add()->SetCaption("Sieve");
    kitchen->Add()->SetCaption("Pot");
    EXPECT_EQ(control->FilterMatchCount(), 9);
    EXPECT_EQ(control->TotalButtonCount(), 13);
    EXPECT_EQ(NameOf(control->ShownButton(Category(1), 3)), "Sieve");
    Button(1, 4)->SetCaption("Saucepan"); // Pot, added in this block
    EXPECT_EQ(control->FilterMatchCount(), 10);
    kitchen->EndUpdate();
    EXPECT_EQ(Shown(), "Tools: Saw Screwdriver | Kitchen: Scale Säge Whisk Sieve Saucepan | "
                       "Garden: Spade | Office: Stapler Scissors");
}

TEST_F(CategoryFilter, DownAndUpGoFromMatchToMatch) {
    Type("s"); // Saw Screwdriver | Säge Whisk | Spade | Stapler Scissors, three a row
    log.clear();
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Down);
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Up);
    EXPECT_EQ(log, (Log{"select:Säge", "select:Spade", "select:Stapler", "select:Spade",
                        "select:Whisk", "select:Screwdriver"}));
    EXPECT_EQ(Selected(), "Screwdriver") << "no match before the first row";
}

// The keypad's *, + and - are keys of the key table: they fold and unfold, and type
// nothing into the filter. The main keyboard's keys type those characters.
TEST_F(CategoryFilter, KeypadKeysOfTheKeyTableTypeNothing) {
    auto keypad = [this](Qt::Key key, const QString& text) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(type, key, Qt::KeypadModifier, text);
            QCoreApplication::sendEvent(Widget(), &e);
        }
    };
    control->SelectItem(Category(0));
    keypad(Qt::Key_Minus, "-");
    EXPECT_TRUE(Category(0)->Collapsed());
    keypad(Qt::Key_Plus, "+");
    EXPECT_FALSE(Category(0)->Collapsed());
    keypad(Qt::Key_Asterisk, "*");
    EXPECT_FALSE(control->Filtering());
    Type("s");
    keypad(Qt::Key_Asterisk, "*");
    keypad(Qt::Key_Minus, "-");
    EXPECT_EQ(control->FilterText(), "s");
    Type("-*+");
    EXPECT_EQ(control->FilterText(), "s-*+");
}

// Each category's matches are kept apart from where the category stands: moved, inserted and
// renamed categories keep theirs through narrowing and widening.
TEST_F(CategoryFilter, CategoriesMovedAndAddedKeepTheirMatches) {
    Type("s");
    ASSERT_EQ(Shown(), "Tools: Saw Screwdriver | Kitchen: Säge Whisk | Garden: Spade | "
                       "Office: Stapler Scissors");
    Category(4)->SetIndex(0);                            // Office first
    control->Categories()->Insert(2)->SetCaption("New"); // before Kitchen
    Category(2)->Items()->Add()->SetCaption("Sander");
    EXPECT_EQ(Shown(), "Office: Stapler Scissors | Tools: Saw Screwdriver | New: Sander | "
                       "Kitchen: Säge Whisk | Garden: Spade");
    Type("c");
    EXPECT_EQ(Shown(), "Office: Scissors | Tools: Screwdriver");
    Button(3, 2)->SetCaption("Scoop"); // Whisk, in the moved Kitchen
    EXPECT_EQ(Shown(), "Office: Scissors | Tools: Screwdriver | Kitchen: Scoop");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Shown(), "Office: Stapler Scissors | Tools: Saw Screwdriver | New: Sander | "
                       "Kitchen: Säge Scoop | Garden: Spade");
    EXPECT_EQ(control->FilterMatchCount(), 8);
}

// The results of each shorter text are kept for Backspace: whatever changed while a longer
// text was shown, going back must show what a search finds now.
TEST_F(CategoryFilter, BackspaceShowsWhatASearchFindsAfterChangesBetweenKeys) {
    struct TStep {
        const char* change;
        std::function<void()> apply;
        QString typed; // empty: Backspace
    };
    const TStep steps[] = {
        {"", {}, "s"},
        {"", {}, "c"},
        {"caption", [this] { Button(0, 0)->SetCaption("Scale"); }, "r"}, // Hammer
        {"hint", [this] { Button(1, 2)->SetHint("scrub"); }, ""},        // Whisk
        {"button added", [this] { Category(2)->Items()->Add()->SetCaption("Scythe"); }, ""},
        {"", {}, "c"},
        {"", {}, "r"},
        {"button removed before others", [this] { Category(0)->Items()->Delete(0); }, ""},
        {"category moved", [this] { Category(4)->SetIndex(0); }, ""}, // Office first
        {"category added",
         [this] {
             TButtonCategory* added = control->Categories()->Insert(1);
             added->SetCaption("Farm");
             added->Items()->Add()->SetCaption("Sickle");
         },
         "i"},
        {"update block",
         [this] {
             TButtonCollection* kitchen = Category(3)->Items();
             kitchen->BeginUpdate();
             kitchen->Items(0)->SetCaption("Sieve"); // Knife
             kitchen->Delete(2);                     // Whisk
             kitchen->EndUpdate();
         },
         ""},
    };
    for (const TStep& step : steps) {
        if (step.apply) step.apply();
        if (step.typed.isEmpty())
            Key(Qt::Key_Backspace);
        else
            Type(step.typed);
        const String text = control->FilterText();
        SCOPED_TRACE(std::string(step.change) + ", then \"" + text + "\"");
        int count = 0;
        EXPECT_EQ(Shown(), Searched(text, &count));
        EXPECT_EQ(control->FilterMatchCount(), count);
    }
    EXPECT_EQ(control->FilterText(), "s");

    // Longer than the texts kept for going back: typed to the end and erased again.
    Key(Qt::Key_Escape);
    const QString caption = "Screwdriver with a long handle";
    Button(2, 1)->SetCaption(caption.toStdString()); // Screwdriver
    auto check = [&](int length) {
        const String typed = caption.left(length).toStdString();
        ASSERT_EQ(control->FilterText(), typed);
        ASSERT_EQ(Shown(), Searched(typed)) << typed;
    };
    for (int length = 1; length <= caption.size(); ++length) {
        Type(caption.mid(length - 1, 1));
        check(length);
    }
    for (int length = static_cast<int>(caption.size()) - 1; length > 0; --length) {
        Key(Qt::Key_Backspace);
        check(length);
    }
}
