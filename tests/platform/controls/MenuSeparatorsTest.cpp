#include "Menus.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

TMenuItem* AddItem(TComponent* owner, TMenuItem* parent, const String& caption) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

// The picture of one entry of a menu laid out at its preferred size.
QImage EntryPicture(QMenu* menu, QAction* entry) {
    menu->resize(menu->sizeHint());
    return menu->grab(menu->actionGeometry(entry)).toImage();
}

} // namespace

// A caption of "-" must look exactly like the host's own separator, whatever the style
// does with a separator's text, in pop-up menus and in the sub-menus of a main menu.
TEST(MenuSeparators, LineDrawsAsTheHostsSeparatorWithoutText) {
    QMenu reference;
    reference.addAction("Open");
    QAction* referenceLine = reference.addSeparator();
    reference.addAction("Close");
    const QImage expected = EntryPicture(&reference, referenceLine);

    TComponent owner(nullptr);
    auto* popup = new TPopupMenu(&owner);
    auto* mainMenu = new TMainMenu(&owner);
    TMenuItem* file = AddItem(&owner, mainMenu->Items(), "&File");
    for (TMenuItem* parent : {popup->Items(), file}) {
        AddItem(&owner, parent, "Open");
        TMenuItem* line = AddItem(&owner, parent, "-");
        AddItem(&owner, parent, "Close");
        QAction* host = line->HostAction();
        EXPECT_TRUE(host->isSeparator());
        EXPECT_TRUE(host->text().isEmpty());
        EXPECT_EQ(EntryPicture(parent->HostMenu(), host), expected);

        // An item can stop and start being a line.
        line->SetCaption("Print");
        EXPECT_FALSE(host->isSeparator());
        EXPECT_EQ(host->text(), "Print");
        line->SetCaption("-");
        EXPECT_TRUE(host->isSeparator());
        EXPECT_TRUE(host->text().isEmpty());
    }
}
