// The description reader under libFuzzer. Any text is read into a window of the class it
// names (windemo's windows, else a plain form, which takes catdemo's controls). A refused text
// raises EReadError and leaves nothing behind; a text that was read is written back, and what was
// written must read again and write back the same.
#include "FormReader.h"
#include "FormWriter.h"
#include "Forms.h"
#include "ImgList.h"
#include "MDIChild.h"
#include "MDIMain.h"
#include "Program.h"
#include "Qalix_ButtonGroup.h"
#include "Qalix_CategoryButtons.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct TFreeForm {
    void operator()(TCustomForm* form) const { Free(form); }
};
using TFormPtr = std::unique_ptr<TCustomForm, TFreeForm>;

// The window class the description's first object names.
TFormPtr NewRoot(const String& text) {
    const size_t colon = text.find(':');
    const size_t end = text.find_first_of(" \t\r\n", colon + 2);
    const String cls = colon == String::npos ? String() : text.substr(colon + 1, end - colon - 1);
    if (cls.find("TfrmMain") != String::npos) return TFormPtr(new TfrmMain(nullptr));
    if (cls.find("TfrmChild") != String::npos) return TFormPtr(new TfrmChild(nullptr));
    return TFormPtr(new TForm(nullptr));
}

// Read, or nothing when the reader refused the text.
TFormPtr Read(const String& text) {
    TFormPtr root = NewRoot(text);
    try {
        ReadComponentFromText(text, "fuzz.form", root.get());
    } catch (const EReadError&) {
        if (root->ComponentCount() != 0) std::abort(); // a refusal leaves nothing behind
        return nullptr;
    }
    return root;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Lives as long as the fuzzing process, which ends through exit().
    static TProgram* program = new TProgram(*argc, *argv);
    (void)program;
    Application->Initialize();
    RegisterWindemoClasses();
    RegisterButtonGroupExClasses();
    RegisterCategoryButtonsClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String text(reinterpret_cast<const char*>(data), size);
    TFormPtr root = Read(text);
    if (!root) return 0;
    String written;
    try {
        written = WriteComponentToText(root.get());
    } catch (const EWriteError&) {
        return 0; // a tree the text cannot express, such as a nameless component
    }
    root.reset();
    TFormPtr again = Read(written);
    if (!again) std::abort(); // what was written must read again
    if (WriteComponentToText(again.get()) != written) std::abort();
    return 0;
}
