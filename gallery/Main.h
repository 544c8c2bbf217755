// TfrmGallery: the gallery's MDI frame window. A window bar runs along the top, a palette
// of about 500 buttons in 30 categories along the left (type to filter, drag or Alt+arrows
// to reorder, Ctrl+drag or Alt+Shift+arrows to copy, Ctrl+Z to undo; its arrangement is
// kept in the settings file between runs), a status bar counts what the filter shows,
// and the MDI area holds note windows whose button groups wrap their captions.
#pragma once

#include "Forms.h"

class TButtonItem;
class TCategoryButtonsEx;
class TMDIButtonGroup;
class TStatusBar;

class TfrmGallery : public TForm {
    DECLARE_CLASSINFO()
public:
    explicit TfrmGallery(TComponent* owner);

    // Components of the description.
    TMDIButtonGroup* bar = nullptr;
    TCategoryButtonsEx* palette = nullptr;
    TStatusBar* status = nullptr;

    void FormCreate(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void paletteFilterChange(TObject* sender);
    void paletteButtonClicked(TObject* sender, TButtonItem* button);
    void paletteCopyButton(TObject* sender, TButtonItem* source, TButtonItem* copy);

protected:
    void Loaded() override;

private:
    void FillPalette();
    void RestoreArrangement();
    void OpenNotes(const String& caption);
    void ShowCounts();
};

// The gallery's description of that name (see DescriptionPath).
String GalleryDescriptionPath(const String& fileName);

// Makes the window and every class its descriptions name known to the reader.
void RegisterGalleryClasses();
