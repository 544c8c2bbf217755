// RestoreState under libFuzzer. Every input is given to a freshly built category control
// twice: as it is, and framed as an intact state (valid header and checksum) so that the
// contents are reached. A refusal must leave the control exactly as it was; a state taken
// must save again to one that restores to the same arrangement.
#include "Forms.h"
#include "Program.h"
#include "Qalix_CategoryButtons.h"
#include "Qalix_CategoryState.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Built the same way for every input, with a few moves, a copy and a collapsed category
// already made, so that there is something to keep or replace. Without a window: the
// arrangement is the model's, and many more inputs are tried in the time.
std::unique_ptr<TCategoryButtonsEx> Build() {
    auto control = std::make_unique<TCategoryButtonsEx>(nullptr);
    control->SetButtonOptions(
        TCatButtonOptions{boAllowReorder, boAllowCopyingButtons, boKeyboardReorder});
    for (int c = 0; c < 4; ++c) {
        TButtonCategory* category = control->Categories()->Add();
        category->SetCaption("C" + IntToStr(c));
        for (int b = 0; b < c + 2; ++b)
            category->Items()->Add()->SetCaption("B" + IntToStr(b));
    }
    TButtonCategories* categories = control->Categories();
    control->MoveButton(categories->Items(0)->Items()->Items(0), categories->Items(2), nullptr);
    control->CopyButton(categories->Items(1)->Items()->Items(1), categories->Items(3), nullptr);
    control->MoveCategory(categories->Items(3), categories->Items(0));
    categories->Items(1)->SetCollapsed(true);
    return control;
}

// What a refusal must not change: the state and every caption, in order.
String Fingerprint(const TCategoryButtonsEx& control) {
    String text;
    for (int c = 0; c < control.Categories()->Count(); ++c) {
        const TButtonCategory* category = control.Categories()->Items(c);
        text += category->Caption() + (category->Collapsed() ? "-[" : "[");
        for (int b = 0; b < category->Items()->Count(); ++b)
            text += category->Items()->Items(b)->Caption() + ",";
        text += "]";
    }
    const TCategoryState state = control.SaveState();
    return text + String(state.begin(), state.end());
}

void Restore(const TCategoryState& state) {
    std::unique_ptr<TCategoryButtonsEx> control = Build();
    const String before = Fingerprint(*control);
    String error;
    if (!control->RestoreState(state, &error)) {
        if (error.empty() || Fingerprint(*control) != before) std::abort();
        return;
    }
    const TCategoryState saved = control->SaveState();
    const String restored = Fingerprint(*control);
    std::unique_ptr<TCategoryButtonsEx> again = Build();
    if (!again->RestoreState(saved) || Fingerprint(*again) != restored) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Lives as long as the fuzzing process, which ends through exit().
    static TProgram* program = new TProgram(*argc, *argv);
    (void)program;
    Application->Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TCategoryState input(data, data + size);
    Restore(input);
    Restore(SealArrangement(input));
    return 0;
}
