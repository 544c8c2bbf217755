// A handle to one item of a Qalix widget: a button or a category. It stays valid while the
// item exists, whatever moves around it, and reads as invalid once the item is gone,
// instead of pointing at freed memory. Copies refer to the same item.
#pragma once

#include "QalixExport.h"

#include <memory>

class TCollectionItem;
template <class T> class TObjectGuard;

class QALIX_EXPORT QalixItem {
public:
    QalixItem() = default; // refers to nothing

    // False for a default handle and once the item is gone.
    bool isValid() const { return item() != nullptr; }
    // The engine's item, null once it is gone.
    TCollectionItem* item() const;

    // Handles to the same item are equal; so are two to nothing.
    friend bool operator==(const QalixItem& a, const QalixItem& b) { return a.item() == b.item(); }

    // For the widgets, which hand handles out.
    explicit QalixItem(TCollectionItem* item);

private:
    std::shared_ptr<TObjectGuard<TCollectionItem>> m_guard;
};
