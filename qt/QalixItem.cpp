/*
 * Reads the item through a shared guard, so a handle without one gives null.
 */
#include "QalixItem.h"

#include "Collections.h"
#include "ObjectGuard.h"

QalixItem::QalixItem(TCollectionItem* item)
    : m_guard(item ? std::make_shared<TObjectGuard<TCollectionItem>>(item) : nullptr) {}

TCollectionItem* QalixItem::item() const {
    return m_guard ? m_guard->Get() : nullptr;
}
