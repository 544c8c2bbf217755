// TfrmChild: the document window of windemo. Its panel counts the activations; a file
// name, when given, becomes its caption. Closing it frees it.
#pragma once

#include "Forms.h"

class TPanel;

class TfrmChild : public TForm {
    DECLARE_CLASSINFO()
public:
    explicit TfrmChild(TComponent* owner);

    TPanel* Panel1 = nullptr;
    int ActCount = 0;

    const String& Filename() const { return FFilename; }
    // Stores the name and shows its last component as the caption.
    void SetFilename(const String& value);

    void FormCreate(TObject* sender);
    void FormActivate(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);

protected:
    void Loaded() override;

private:
    String FFilename;
};

// A child window of owner, created from its description and shown.
TfrmChild* CreateChildWindow(TComponent* owner);

void RegisterMDIChildClasses();
