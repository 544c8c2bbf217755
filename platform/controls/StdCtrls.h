// StdCtrls: the single-line edit box (TCustomEdit), a window of its own hosted on the
// host toolkit's line edit.
#pragma once

#include "Controls.h"
#include "QalixExport.h"

class TEditWidget;

class QALIX_EXPORT TCustomEdit : public TWinControl {
    DECLARE_CLASSINFO()
public:
    explicit TCustomEdit(TComponent* owner);
    ~TCustomEdit() override;

    // Kept while there is no window; a new window shows it again.
    String Text() const;
    void SetText(const String& value);
    void SelectAll();
    int SelStart() const;
    int SelLength() const;
    // The rectangle the text is laid out and scrolled in (the formatting rectangle), in
    // the edit's client coordinates.
    void SetFormatRect(const TRect& rect);
    // Scrolls the text so that the caret shows.
    void ScrollCaret();
    void SetColor(TColor v) override;

    // Fires when the user changes the text.
    TNotifyEvent OnChange;

    // The dialog-key stage: every key pressed in the edit passes here before KeyDown;
    // setting the key to 0 ends its way.
    virtual void CNKeyDown(unsigned short& key, TShiftState shift);

protected:
    virtual void Change();
    void CreateWnd() override;
    void DestroyWnd() override;
    void FontChanged() override;

private:
    friend class TEditWidget;

    String FText; // while there is no window
    TRect FFormatRect;
    bool FHasFormatRect = false;
    TEditWidget* FEditor = nullptr;
};
