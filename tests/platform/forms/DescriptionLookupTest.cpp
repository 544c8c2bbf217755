#include "DescriptionLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class TWidgetPart : public TComponent {
public:
    using TComponent::TComponent;
};

fs::path ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

} // namespace

// A copy beside the program wins over the source folder; without one the source folder
// answers, whether the file is there or not (the reader reports a missing one).
TEST(DescriptionPathTest, PrefersTheCopyBesideTheProgram) {
    const String name = "DescriptionLookupTest.form";
    const fs::path beside = ProgramFolder() / name;
    fs::remove(beside);
    EXPECT_EQ(DescriptionPath(name, "/nowhere/src"), "/nowhere/src/" + name);

    std::ofstream(beside) << "object F: TForm\nend\n";
    EXPECT_EQ(DescriptionPath(name, "/nowhere/src"), beside.string());
    fs::remove(beside);
}

TEST(BindComponentTest, BindsTheNamedComponentOfTheFieldsClass) {
    TComponent root(nullptr);
    root.SetName("frmMain");
    auto* part = new TWidgetPart(&root);
    part->SetName("part");
    auto* plain = new TComponent(&root);
    plain->SetName("plain");

    TWidgetPart* field = nullptr;
    BindComponent(&root, field, "part");
    EXPECT_EQ(field, part);

    // Missing, or there under another class: the window cannot run, and the message says
    // which description lacks what.
    for (const char* name : {"absent", "plain"}) {
        SCOPED_TRACE(name);
        try {
            BindComponent(&root, field, name);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            EXPECT_EQ(String(error.what()), String("The description of frmMain lacks ") + name);
        }
        EXPECT_EQ(field, nullptr);
    }
}
