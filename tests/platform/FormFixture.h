// Small classes with one published property of every kind, for the description reader
// and writer tests. TBox stands in for a control: boxes nest in boxes and in the form.
#pragma once

#include "Classes.h"
#include "Collections.h"
#include "Graphics.h"

namespace formfixture {

enum TBoxStyle { bxFlat, bxRaised, bxSunken };
enum class TBoxOption { boxShowCaptions, boxGroupStyle, boxFullSize };
using TBoxOptions = TSet<TBoxOption>;
using enum TBoxOption;
using TMeasureEvent = TEvent<TObject*, int&>;

class TBoxItem : public TCollectionItem {
    DECLARE_CLASSINFO()
public:
    explicit TBoxItem(TCollection* collection);

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { FCaption = value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    // Stands for an action link: a linked caption comes from elsewhere, so it is not stored.
    bool CaptionLinked() const { return FCaptionLinked; }
    void SetCaptionLinked(bool value) { FCaptionLinked = value; }
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent value) { FOnClick = value; }
    TCollection* SubItems() const { return FSubItems.get(); }

private:
    String FCaption;
    int FImageIndex = -1;
    bool FCaptionLinked = false;
    TNotifyEvent FOnClick;
    std::unique_ptr<TCollection> FSubItems;
};

// A non-visual component: holds data and cannot contain nested objects.
class TPictureStore : public TComponent {
    DECLARE_CLASSINFO()
public:
    using TComponent::TComponent;
    const String& Data() const { return FData; }
    void SetData(const String& value) { FData = value; }

private:
    String FData;
};

class TBox : public TComponent {
    DECLARE_CLASSINFO()
public:
    explicit TBox(TComponent* owner);
    ~TBox() override;
    static int LiveCount();

    TComponent* Parent() const { return FParent; }
    int Width() const { return FWidth; }
    void SetWidth(int value); // negative widths raise EConvertError
    uint8_t Indent() const { return FIndent; }
    void SetIndent(uint8_t value) { FIndent = value; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { FCaption = value; }
    TBoxStyle Style() const { return FStyle; }
    void SetStyle(TBoxStyle value) { FStyle = value; }
    TBoxOptions Options() const { return FOptions; }
    void SetOptions(TBoxOptions value) { FOptions = value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    TColor RegularColor() const { return FRegularColor; }
    void SetRegularColor(TColor value) { FRegularColor = value; }
    TColor GradientColor() const { return FGradientColor; }
    void SetGradientColor(TColor value) { FGradientColor = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    TFont* Font() const { return FFont.get(); }
    TCollection* Items() const { return FItems.get(); }
    TBox* Buddy() const { return FBuddy; }
    void SetBuddy(TBox* value) { FBuddy = value; }
    TPictureStore* Pictures() const { return FPictures; }
    void SetPictures(TPictureStore* value) { FPictures = value; }
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent value) { FOnClick = value; }
    TMeasureEvent OnMeasure() const { return FOnMeasure; }
    void SetOnMeasure(TMeasureEvent value) { FOnMeasure = value; }

    void Loaded() override;

    // What the loading protocol looked like from inside.
    bool WidthSetWhileLoading = false;
    bool BuddyKnownAtLoaded = false;
    int LoadedCalls = 0;

private:
    TComponent* FParent = nullptr;
    int FWidth = 100;
    uint8_t FIndent = 5;
    String FCaption;
    TBoxStyle FStyle = bxFlat;
    TBoxOptions FOptions{boxShowCaptions};
    TColor FColor = clWindow;
    TColor FRegularColor = 0xDBE1E2; // computed at construction on the real controls
    TColor FGradientColor = clNone;
    bool FVisible = true;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TCollection> FItems;
    TBox* FBuddy = nullptr;
    TPictureStore* FPictures = nullptr;
    TNotifyEvent FOnClick;
    TMeasureEvent FOnMeasure;
};

// The root: a form class with handlers descriptions can name.
class TFixtureForm : public TComponent {
    DECLARE_CLASSINFO()
public:
    using TComponent::TComponent;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { FCaption = value; }
    TNotifyEvent OnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent value) { FOnCreate = value; }

    void FormCreate(TObject*) { ++Created; }
    void BoxClick(TObject* sender) { ClickedBy = sender; }
    void BoxMeasure(TObject*, int& size) { size = 42; }

    void Loaded() override;

    int Created = 0;
    TObject* ClickedBy = nullptr;
    std::vector<String> LoadOrder; // filled by Loaded of the form and its boxes

private:
    String FCaption;
    TNotifyEvent FOnCreate;
};

// Registers TBox and TPictureStore by name; safe to call more than once.
void RegisterFixtureClasses();

} // namespace formfixture
