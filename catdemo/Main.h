// TForm5: the showcase window of catdemo, one tab with two enhanced button groups and
// one with a category buttons control.
#pragma once

#include "Forms.h"

class TButtonCategory;
class TButtonGroupEx;
class TCategoryButtonsEx;
class TImageList;
class TPageControl;
class TTabSheet;

class TForm5 : public TForm {
    DECLARE_CLASSINFO()
public:
    explicit TForm5(TComponent* owner);

    // Components of the description.
    TPageControl* pc = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TButtonGroupEx* bg = nullptr;
    TButtonGroupEx* ButtonGroupEx1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TCategoryButtonsEx* CategoryButtonsEx1 = nullptr;
    TImageList* il = nullptr;
    TImageList* il32 = nullptr;

    void FormCreate(TObject* sender);
    void CategoryButtonsEx1CategoryClicked(TObject* sender, TButtonCategory* category);

protected:
    void Loaded() override;
};

// The description the window is created from.
String MainDescriptionPath();

// Makes the window and every class its description names known to the reader.
void RegisterCatdemoClasses();
