// Status bar with panels, and page control with tab sheets.
#pragma once

#include "Collections.h"
#include "ExtCtrls.h"

#include <vector>

// ---------------------------------------------------------------------------------------
// Status bar

class TStatusBar;

class TStatusPanel : public TCollectionItem {
    DECLARE_CLASSINFO()
public:
    explicit TStatusPanel(TCollection* collection);
    void Assign(TPersistent* source) override;

    const String& Text() const { return FText; }
    void SetText(const String& value);
    int Width() const { return FWidth; }
    void SetWidth(int value);

private:
    String FText;
    int FWidth = 50;
};

class TStatusPanels : public TCollection {
public:
    explicit TStatusPanels(TStatusBar* bar);
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(int index) const { return ItemAs<TStatusPanel>(index); }

protected:
    void Update(TCollectionItem* item) override;

private:
    TStatusBar* FBar;
};

class TStatusBar : public TCustomControl {
    DECLARE_CLASSINFO()
public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;

    TStatusPanels& Panels() { return *FPanels; }
    const TStatusPanels& Panels() const { return *FPanels; }
    // One text over the whole bar instead of the panels.
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool value);
    const String& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const String& value);

    // Panel index laid out from the left; the last panel reaches the right edge.
    TRect PanelRect(int index) const;

protected:
    void Paint() override;

private:
    std::unique_ptr<TStatusPanels> FPanels;
    bool FSimplePanel = false;
    String FSimpleText;
};

// ---------------------------------------------------------------------------------------
// Page control

class TPageControl;

class TTabSheet : public TCustomControl {
    DECLARE_CLASSINFO()
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;

    // Joining a page control as parent makes the sheet one of its pages.
    void SetParent(TWinControl* parent) override;
    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* value);
    int PageIndex() const;
    void SetCaption(const String& value) override;
    // Kept for descriptions; the page control shows no images.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    int FImageIndex = 0;
};

class TPageControl : public TCustomControl {
    DECLARE_CLASSINFO()
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return FActivePage; }
    // Shows page (one of ours, or none) and hides the one shown before.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    int TabIndex() const { return ActivePageIndex(); }
    void SetTabIndex(int index) { SetActivePageIndex(index); }

    // Geometry: the tab of a page, the page under a point (-1: none) and the area the
    // pages fill.
    TRect TabRect(int index);
    // The selected tab as painted: two pixels higher and wider than its TabRect, down to
    // the page's frame.
    TRect ActiveTabRect();
    int IndexOfTabAt(int x, int y);
    TRect DisplayRect() const;

    void SetBounds(int left, int top, int width, int height) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

    // Fires when the user switches pages.
    TNotifyEvent OnChange;

protected:
    void Paint() override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    TColor PageColor() const;
    void LayoutPages();

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
};

void RegisterComCtrlsClasses();
