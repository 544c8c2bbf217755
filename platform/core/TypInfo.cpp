/*
 * Answers questions about the class tables by walking from a class up through Parent, so the most
 * derived match is met first and wins. Name lookups ignore case. The registry stores the address
 * of each registered TClassInfo, not a copy, so that object must outlive its use. Found rows are
 * likewise pointers into the tables' own vectors, which must not change while those pointers are
 * held.
 */
#include "TypInfo.h"

#include <map>
#include <strings.h>

namespace {
bool SameText(const String& a, const String& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Built on first use, so classes can register during static initialisation whatever the order of
// the units.
std::map<String, const TClassInfo*>& Registry() {
    static std::map<String, const TClassInfo*> registry;
    return registry;
}

String Lower(String s) {
    // The unsigned cast keeps bytes above 127 from reaching tolower as negative values, which it
    // does not accept.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

int TEnumInfo::IndexOf(const String& name) const {
    for (size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], name)) return static_cast<int>(i);
    return -1;
}

// The order matters: StoredTest can veto any row, an event that passes is written, and a declared
// Default then decides alone. With Default 5, a value of 5 is left out and 0 is written.
bool TPropInfo::IsWritten(const TObject* instance) const {
    if (StoredTest && !StoredTest(instance)) return false;
    if (Type == TPropType::Event) return true;
    const TPropValue value = Get(instance);
    if (Default) return value != *Default;
    if (const auto* text = std::get_if<String>(&value)) return !text->empty();
    if (Type == TPropType::Component) return std::get<TObject*>(value) != nullptr;
    return true;
}

// Returns the same temporary it was called on, so the end of a modifier chain must be moved or
// copied into a row.
TPropInfo&& TPropInfo::WithDefault(TPropValue value) && {
    Default = std::move(value);
    return std::move(*this);
}

TPropInfo&& TPropInfo::NoDefault() && {
    Default.reset();
    return std::move(*this);
}

// Replaces an earlier test rather than adding to it, including the Assigned test of an event row.
TPropInfo&& TPropInfo::StoredWhen(std::function<bool(const TObject*)> test) && {
    StoredTest = std::move(test);
    return std::move(*this);
}

TPropInfo&& TPropInfo::NeverStored() && {
    StoredTest = [](const TObject*) { return false; };
    return std::move(*this);
}

// Compares table addresses, not names; a class counts as inheriting from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c == &other) return true;
    return false;
}

const TPropInfo* TClassInfo::FindProp(const String& name) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const TPropInfo& p : c->Props)
            if (SameText(p.Name, name)) return &p;
    return nullptr;
}

std::vector<const TPropInfo*> TClassInfo::AllProps() const {
    std::vector<const TClassInfo*> chain;
    // Inserting at the front turns the derived-to-base walk into base-first order.
    for (const TClassInfo* c = this; c; c = c->Parent)
        chain.insert(chain.begin(), c);
    std::vector<const TPropInfo*> result;
    for (const TClassInfo* c : chain)
        for (const TPropInfo& p : c->Props) {
            if (FindProp(p.Name) != &p)
                continue; // hidden by a derived redeclaration, listed at its own place
            result.push_back(&p);
        }
    return result;
}

const THandlerInfo* TClassInfo::FindHandler(const String& name) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const THandlerInfo& h : c->Handlers)
            if (SameText(h.Name, name)) return &h;
    return nullptr;
}

const THandlerInfo* TClassInfo::FindHandlerByCode(const void* code) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const THandlerInfo& h : c->Handlers)
            if (h.Code() == code) return &h;
    return nullptr;
}

// The nearest class with a NestIn decides alone: its false is final and no ancestor is asked.
bool TClassInfo::NestComponent(TComponent* self, TComponent* container) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c->NestIn) return c->NestIn(self, container);
    return false;
}

TComponent* TClassInfo::ContainerOf(const TComponent* self) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c->NestedIn) return c->NestedIn(self);
    return nullptr;
}

void RegisterClass(const TClassInfo& info) {
    // A later class whose name differs at most in case replaces the earlier one.
    Registry()[Lower(info.Name)] = &info;
}

const TClassInfo* FindClass(const String& name) {
    auto it = Registry().find(Lower(name));
    return it == Registry().end() ? nullptr : it->second;
}
