/*
 * Moves a component from one image list to another with ReplaceImageList and checks that changes
 * and destruction are reported by the current list alone. TImagesUser logs both kinds of message,
 * so the test can compare who sent them and in what order.
 */
#include "ImageListLink.h"

#include "ImgList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stands for a control with an Images property: it records the lists it is told go.
class TImagesUser : public TComponent {
public:
    TImagesUser() : TComponent(nullptr) {
        link.OnChange = TNotifyEvent::FromFunction([this](TObject* sender) {
            changedBy.push_back(static_cast<TCustomImageList*>(sender));
        });
    }
    // Detaches from the current list while the link still exists; images must be null or a living
    // list here.
    ~TImagesUser() override { ReplaceImageList(this, images, &link, nullptr); }

    TCustomImageList* images = nullptr;
    TChangeLink link;
    std::vector<TCustomImageList*> changedBy;
    std::vector<TComponent*> removed;

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == opRemove) removed.push_back(component);
    }
};

} // namespace

TEST(ImageListLink, ChangesAndDestructionReachTheOwnerFromTheCurrentListOnly) {
    TImagesUser user;
    // The lists have no owner, so the test deletes them itself.
    auto* first = new TImageList(nullptr);
    auto* second = new TImageList(nullptr);

    EXPECT_TRUE(ReplaceImageList(&user, user.images, &user.link, first));
    // Setting the same list again reports no change, and the single entry below shows that the
    // link was not registered twice.
    EXPECT_FALSE(ReplaceImageList(&user, user.images, &user.link, first));
    first->Change();
    EXPECT_EQ(user.changedBy, std::vector<TCustomImageList*>{first});

    EXPECT_TRUE(ReplaceImageList(&user, user.images, &user.link, second));
    EXPECT_EQ(user.images, second);
    first->Change();
    second->Change();
    EXPECT_EQ(user.changedBy, (std::vector<TCustomImageList*>{first, second}));

    delete first; // no longer referred to: the owner hears nothing
    EXPECT_TRUE(user.removed.empty());
    delete second;
    EXPECT_EQ(user.removed, std::vector<TComponent*>{second});
    // Otherwise the destructor would pass the deleted list to ReplaceImageList.
    user.images = nullptr; // as the owner's Notification does
}
