// TfrmGallery: the palette's filling, its counts in the status bar, and the note windows
// the window bar lists.
#include "Main.h"

#include "ComCtrls.h"
#include "DescriptionLookup.h"
#include "Qalix_ButtonGroup.h"
#include "Qalix_CategoryButtons.h"
#include "Qalix_MDIButtonGroup.h"
#include "SettingsFile.h"
#include "SysUtils.h"

#include <iterator>

namespace {

// The palette's arrangement in the gallery's settings file.
TSettingsFile Settings() {
    // Saving and restoring both open the store through here, so the two names cannot drift apart
    // between them.
    return TSettingsFile("Qalix", "gallery");
}
constexpr const char* ArrangementKey = "palette/arrangement";

// One category per tool; its buttons are the tool's variants.
struct TToolKind {
    const char* Category;
    const char* Tool;
};
// Row order matters: FillPalette derives a category's button count and its collapsed state from
// the row's position.
constexpr TToolKind ToolKinds[] = {
    {"Selection", "Marquee"}, {"Painting", "Pencil"},    {"Brushes", "Brush"},
    {"Erasing", "Eraser"},    {"Fill", "Bucket"},        {"Shapes", "Rectangle"},
    {"Lines", "Line"},        {"Text", "Text box"},      {"Typography", "Font"},
    {"Colour", "Swatch"},     {"Gradients", "Gradient"}, {"Filters", "Filter"},
    {"Blur", "Blur"},         {"Sharpen", "Sharpen"},    {"Distort", "Warp"},
    {"Light", "Lamp"},        {"Layers", "Layer"},       {"Masks", "Mask"},
    {"Transform", "Rotate"},  {"Crop", "Crop"},          {"Measure", "Ruler"},
    {"Guides", "Guide"},      {"View", "Split view"},    {"Zoom", "Zoom"},
    {"Navigation", "Hand"},   {"Export", "Export"},      {"Import", "Import"},
    {"Printing", "Print"},    {"Scripting", "Script"},   {"Übergänge", "Übergang"},
};
// FillPalette reads up to index 16, so the list needs at least the 17 entries it has.
constexpr const char* Variants[] = {"Soft",   "Hard",   "Round",   "Square",   "Fine",    "Wide",
                                    "Dotted", "Dashed", "Curved",  "Smooth",   "Light",   "Heavy",
                                    "Rough",  "Quick",  "Precise", "Mirrored", "Straight"};

} // namespace

TfrmGallery::TfrmGallery(TComponent* owner) : TForm(owner) {}

// The base class finishes loading first, then the three fields are bound to components by name.
// The names must match those in the description, and the form's other methods use the fields
// without testing them for null.
void TfrmGallery::Loaded() {
    TForm::Loaded();
    BindComponent(this, bar, "bar");
    BindComponent(this, palette, "palette");
    BindComponent(this, status, "status");
}

// The order counts. The palette must be full before a saved arrangement is applied to it, and
// ShowCounts comes before RestoreArrangement so that a message about a refused arrangement stays
// in the status bar instead of being overwritten.
void TfrmGallery::FormCreate(TObject*) {
    FillPalette();
    OpenNotes("Wrapped captions");
    OpenNotes("Window bar");
    ShowCounts();
    RestoreArrangement();
}

// The palette is built the same way on every start, so the arrangement the user left
// applies to it; one that cannot be read leaves the palette as built.
void TfrmGallery::RestoreArrangement() {
    const TCategoryState state = Settings().ReadBytes(ArrangementKey);
    String error;
    // Empty bytes mean there is nothing to restore and pass without a message; the status bar
    // speaks up only when RestoreState refuses bytes that were there.
    if (!state.empty() && !palette->RestoreState(state, &error))
        status->SetSimpleText("The palette's saved arrangement was not used: " + error + ".");
}

// Writes under the key that RestoreArrangement reads at the next start. The close action is left
// as it came.
void TfrmGallery::FormClose(TObject*, TCloseAction&) {
    Settings().WriteBytes(ArrangementKey, palette->SaveState());
}

// 30 categories of 16 or 17 buttons: 495 in all. Every third category after the first
// few starts collapsed, so the filter's expanding and Esc's restoring show.
void TfrmGallery::FillPalette() {
    TButtonCategories* categories = palette->Categories();
    // Brackets the whole filling as one update, so each BeginUpdate needs its EndUpdate below.
    categories->BeginUpdate();
    int index = 0;
    for (const TToolKind& kind : ToolKinds) {
        TButtonCategory* category = categories->Add();
        category->SetCaption(kind.Category);
        // Even positions get 16 buttons and odd ones 17, so the last variant, "Straight", appears
        // in odd categories only.
        const int count = 16 + index % 2;
        for (int v = 0; v < count; ++v) {
            TButtonItem* button = category->Items()->Add();
            button->SetCaption(String(Variants[v]) + " " + kind.Tool);
            button->SetHint(String(kind.Category) + ": " + Variants[v] + " " + kind.Tool);
        }
        // Positions 6, 9, 12 and so on up to 27 start collapsed, eight in all; 0 and 3 are
        // multiples of three too but stay open.
        category->SetCollapsed(index > 3 && index % 3 == 0);
        ++index;
    }
    categories->EndUpdate();
}

// Side by side in the MDI area, so the window bar has two windows to switch between.
void TfrmGallery::OpenNotes(const String& caption) {
    TForm* notes = CreateForm<TForm>(this, GalleryDescriptionPath("Notes.form"));
    // The count is taken after the new window is made, hence the minus one. With no other child
    // windows the first lands at 8, 8 and the second at 308, 48, directly to the right of the
    // first and 40 pixels lower.
    const int column = MDIChildCount() - 1;
    notes->SetBounds(8 + column * 300, 8 + column * 40, 300, 420);
    notes->SetCaption(caption);
    bar->AddButton(notes, -1, caption);
}

// Rebuilds the whole line from the palette's present state, so it can be called after any change
// to the filter or the buttons.
void TfrmGallery::ShowCounts() {
    const int total = palette->TotalButtonCount();
    if (palette->Filtering())
        status->SetSimpleText(Format("Filter \"%s\": %d of %d buttons",
                                     palette->FilterText().c_str(), palette->FilterMatchCount(),
                                     total));
    else
        status->SetSimpleText(Format("%d buttons in %d categories. Type to filter, drag or "
                                     "Alt+arrows to move, Ctrl+drag to copy, Ctrl+Z to undo.",
                                     total, palette->Categories()->Count()));
}

void TfrmGallery::paletteFilterChange(TObject*) {
    ShowCounts();
}

void TfrmGallery::paletteButtonClicked(TObject*, TButtonItem* button) {
    status->SetSimpleText("Clicked: " + button->Caption());
}

void TfrmGallery::paletteCopyButton(TObject*, TButtonItem*, TButtonItem* copy) {
    // Only the copy is renamed, never the source: a copy captioned "Soft Pencil" becomes "Soft
    // Pencil (copy)". The counts are then shown anew, since the palette has gained a button.
    copy->SetCaption(copy->Caption() + " (copy)");
    ShowCounts();
}

const TClassInfo& TfrmGallery::StaticClassInfo() {
    using C = TfrmGallery;
    // Built once, at the first call, and linked to TForm's info as its parent. The event type
    // given for a handler has to agree with the method's signature in the header.
    static const TClassInfo info{"TfrmGallery",
                                 &TForm::StaticClassInfo(),
                                 {},
                                 {},
                                 {HANDLER(C, FormCreate, TNotifyEvent),
                                  HANDLER(C, FormClose, TCloseEvent),
                                  HANDLER(C, paletteFilterChange, TNotifyEvent),
                                  HANDLER(C, paletteButtonClicked, TCatButtonEvent),
                                  HANDLER(C, paletteCopyButton, TCatButtonCopyEvent)}};
    return info;
}

String GalleryDescriptionPath(const String& fileName) {
    return DescriptionPath(fileName, PROGRAM_SOURCE_DIR);
}

// main calls this before it creates the form, because the reader must know a class before a
// description can name it.
void RegisterGalleryClasses() {
    RegisterFormsClasses();
    RegisterComCtrlsClasses();
    RegisterButtonGroupExClasses();
    RegisterMDIButtonGroupClasses();
    RegisterCategoryButtonsClasses();
    RegisterClass(TfrmGallery::StaticClassInfo());
}
