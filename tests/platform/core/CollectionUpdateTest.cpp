// Update blocks opened through the collection base class still run the button group's
// bookkeeping, as the description reader and Clear / Assign open them that way.
#include "ButtonGroup.h"

#include <gtest/gtest.h>

namespace {

TEST(CollectionUpdate, BlockOpenedThroughTheBaseKeepsTheSelectedItem) {
    TButtonGroup group(nullptr);
    group.SetButtonOptions({gboGroupStyle});
    for (int i = 0; i < 3; ++i)
        group.Items()->Add();
    group.SetItemIndex(1);
    TGrpButtonItem* selected = group.Items()->Items(1);

    TCollection& items = *group.Items();
    items.BeginUpdate();
    items.Insert(0);
    items.EndUpdate();

    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(group.Items()->Items(2), selected);
}

} // namespace
