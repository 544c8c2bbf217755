/*
 * Checks how actions and action lists pass through the text description of a form: reading builds
 * them, writing gives the same nesting back, and nesting in the wrong place is refused.
 * ReadActionsForm registers the classes and fills a fresh TActionsForm, which the first two tests
 * query by component name. The third feeds it bad texts and inspects the EReadError. The form
 * counts calls of its one handler, so a test can tell that the name in the text was bound to a
 * real method.
 */
#include "ActnList.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "FormWriter.h"
#include "Forms.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TActionsForm : public TForm {
    DECLARE_CLASSINFO()
public:
    using TForm::TForm;
    void wacCloseExecute(TObject*) { ++closed; }
    int closed = 0;
};

const TClassInfo& TActionsForm::StaticClassInfo() {
    // The handler entry is what ties the text wacCloseExecute to the method; the OnExecute line in
    // the description relies on it.
    static const TClassInfo info{"TActionsForm",
                                 &TForm::StaticClassInfo(),
                                 [](TComponent* owner) { return new TActionsForm(owner); },
                                 {},
                                 {HANDLER(TActionsForm, wacCloseExecute, TNotifyEvent)}};
    return info;
}

// Two actions sit inside the list and wacLoose directly in the form, so one text covers actions
// with and without a list.
const char* const actionsDescription = R"(object frmMain: TActionsForm
  object WinActionList: TActionList
    object wacTitle: TAction
      Caption = '<none>'
      ImageIndex = 0
    end
    object wacClose: TAction
      Caption = 'Close'
      ImageIndex = 4
      Tag = 2
      OnExecute = wacCloseExecute
    end
  end
  object wacLoose: TAction
    AutoCheck = True
  end
end
)";

std::unique_ptr<TActionsForm> ReadActionsForm(const String& text) {
    // Registration comes first because the text names its classes and the reader has to find them.
    // A read error passes to the caller, and the unique_ptr frees the form on the way.
    RegisterFormsClasses();
    RegisterActionClasses();
    auto form = std::make_unique<TActionsForm>(nullptr);
    ReadComponentFromText(text, "Actions.dfm", form.get());
    return form;
}

} // namespace

TEST(ActionListForms, ActionsNestedInAListJoinItAndStayOwnedByTheForm) {
    auto form = ReadActionsForm(actionsDescription);
    auto* list = As<TActionList>(form->FindComponent("WinActionList"));
    auto* title = As<TAction>(form->FindComponent("wacTitle"));
    auto* close = As<TAction>(form->FindComponent("wacClose"));
    auto* loose = As<TAction>(form->FindComponent("wacLoose"));
    ASSERT_TRUE(list && title && close && loose);

    ASSERT_EQ(list->ActionCount(), 2);
    EXPECT_EQ(list->Actions(0), title);
    EXPECT_EQ(list->Actions(1), close);
    EXPECT_EQ(close->ActionList(), list);
    EXPECT_EQ(close->Index(), 1);
    EXPECT_EQ(close->Owner(), form.get());
    EXPECT_EQ(loose->ActionList(), nullptr);
    EXPECT_TRUE(loose->AutoCheck());

    EXPECT_EQ(close->Caption(), "Close");
    EXPECT_EQ(close->Tag(), 2);
    close->Execute();
    EXPECT_EQ(form->closed, 1);

    // The list goes first; its actions stay with the form.
    delete list;
    // The list is gone but close is still used, which works only because the form owns the actions
    // and the dying list clears their link to it.
    EXPECT_EQ(close->ActionList(), nullptr);
    EXPECT_EQ(form->FindComponent("wacClose"), close);
}

TEST(ActionListForms, WrittenFormKeepsTheActionsInsideTheirList) {
    auto form = ReadActionsForm(actionsDescription);
    const String text = WriteComponentToText(form.get());
    EXPECT_NE(text.find("  object WinActionList: TActionList\n"
                        "    object wacTitle: TAction\n"),
              String::npos)
        << text;
    // The end at two spaces closes the list, so wacLoose is written beside it, not inside.
    EXPECT_NE(text.find("  end\n  object wacLoose: TAction\n"), String::npos) << text;

    auto copy = ReadActionsForm(text);
    EXPECT_EQ(WriteComponentToText(copy.get()), text);
    auto* list = As<TActionList>(copy->FindComponent("WinActionList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ActionCount(), 2);
}

TEST(ActionListForms, ActionsAndListsNestOnlyWhereTheyBelong) {
    const struct {
        const char* Name;
        const char* Text;
        const char* Token;
    } refused[] = {
        {"action in a panel",
         "object F: TActionsForm\n object p: TPanel\n  object a: TAction\n  end\n end\nend\n", "a"},
        {"panel in an action list",
         "object F: TActionsForm\n object l: TActionList\n  object p: TPanel\n  end\n end\nend\n",
         "p"},
        {"action in an action",
         "object F: TActionsForm\n object l: TActionList\n  object a: TAction\n"
         "   object b: TAction\n   end\n  end\n end\nend\n",
         "b"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Name);
        try {
            ReadActionsForm(c.Text);
            ADD_FAILURE() << "accepted";
        } catch (const EReadError& e) {
            // The token is the name of the object that is out of place: in the last case b, since
            // a itself is allowed in the list.
            EXPECT_EQ(e.Token, c.Token);
            EXPECT_NE(String(e.what()).find("Cannot be nested in"), String::npos) << e.what();
        }
    }
}
