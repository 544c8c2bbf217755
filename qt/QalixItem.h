// A handle to one item of a Qalix widget: a button or a category. It stays valid while the
// item exists, whatever moves around it, and reads as invalid once the item is gone,
// instead of pointing at freed memory. Copies refer to the same item.
#pragma once

#include <memory>

class TCollectionItem;
template <class T> class TObjectGuard;

class QalixItem {
public:
    QalixItem() = default; // refers to nothing

    bool isValid() const { return item() != nullptr; }
    // The engine's item, null once it is gone.
    TCollectionItem* item() const;

    friend bool operator==(const QalixItem& a, const QalixItem& b) { return a.item() == b.item(); }

    // For the widgets, which hand handles out.
    explicit QalixItem(TCollectionItem* item);

private:
    std::shared_ptr<TObjectGuard<TCollectionItem>> m_guard;
};
