// Class registry and published-property tables. Form descriptions read and write
// through these tables, so a property's declared default and stored test decide what
// a description holds.
#pragma once

#include "Types.h"

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

class TObject;
class TComponent;

enum class TPropType {
    Integer,     // also 8/16-bit unsigned fields; value: long long
    Boolean,     // value: bool
    String,      // value: String
    Color,       // value: long long (TColor); written by colour name where one exists
    Cursor,      // value: long long (TCursor); written by cursor name where one exists
    Enumeration, // value: long long ordinal; names from Enum
    Set,         // value: long long bit mask; member names from Enum
    Event,       // value: TEventValue; EventType names the TEvent type it holds
    Component,   // reference to another component; value: TObject* (nullptr for none)
    Persistent,  // owned sub-object written as Name.Sub = ...; value: TObject*
    Collection,  // owned TCollection written as < item ... end >; value: TObject*
    Data,        // opaque contents (image data) carried as String
};

// An event handler held as the TEvent<...> of its property; handlers have no value
// equality, so an assigned event never counts as its default.
struct TEventValue {
    std::any Handler;
    friend bool operator==(const TEventValue&, const TEventValue&) { return false; }
};

using TPropValue = std::variant<std::monostate, long long, bool, String, TObject*, TEventValue>;

struct TEnumInfo {
    std::vector<String> Names;             // index = ordinal (or bit position for sets)
    int IndexOf(const String& name) const; // case-insensitive, -1 when unknown
};

struct TPropInfo {
    String Name;
    TPropType Type = TPropType::Integer;
    const TEnumInfo* Enum = nullptr;
    std::optional<std::type_index> EventType; // Event: the TEvent<...> type held
    std::function<TPropValue(const TObject*)> Get;
    std::function<void(TObject*, const TPropValue&)> Set; // empty: read-only
    std::optional<TPropValue> Default; // empty: no declared default, always written
    // Integer and Color: the values the accessor's type can hold, so that a description
    // cannot have a wider number cut down silently.
    std::optional<std::pair<long long, long long>> Range;
    std::function<bool(const TObject*)> StoredTest; // empty: stored
    // For Event properties: the code identity of the current handler (nullptr if none).
    std::function<const void*(const TObject*)> EventCode;

    bool ReadOnly() const { return !Set; }
    // The writer's rule: stored, and differing from the declared default if there is one;
    // without a declared default an empty string or an unassigned reference is not written.
    bool IsWritten(const TObject* instance) const;

    // Fluent modifiers used when building tables.
    TPropInfo&& WithDefault(TPropValue value) &&;
    TPropInfo&& NoDefault() &&;
    TPropInfo&& StoredWhen(std::function<bool(const TObject*)> test) &&;
    TPropInfo&& NeverStored() &&;
};

// A handler a form class offers to descriptions by name ("cmNew").
struct THandlerInfo {
    String Name;
    std::type_index EventType;
    std::function<std::any(TObject* target)> Bind; // returns the TEvent bound to target
    std::function<const void*()> Code;             // code identity of that handler
};

struct TClassInfo {
    String Name;
    const TClassInfo* Parent = nullptr;
    std::function<TComponent*(TComponent* owner)> Create; // empty: not creatable by name
    std::vector<TPropInfo> Props;
    std::vector<THandlerInfo> Handlers;
    // Nesting in descriptions, which the object model does not know: NestIn makes a
    // component join the one its object is nested in (a control takes it as Parent) and
    // says whether that one can hold it; NestedIn names the component it is written
    // inside (nullptr: directly in the root). Classes without them (looked up along the
    // class chain) nest only in the root.
    std::function<bool(TComponent* self, TComponent* container)> NestIn;
    std::function<TComponent*(const TComponent* self)> NestedIn;

    bool InheritsFrom(const TClassInfo& other) const;
    // Own and inherited properties; a derived entry hides an inherited one of that name.
    const TPropInfo* FindProp(const String& name) const;
    std::vector<const TPropInfo*> AllProps() const; // base class first
    const THandlerInfo* FindHandler(const String& name) const;
    const THandlerInfo* FindHandlerByCode(const void* code) const;
    bool NestComponent(TComponent* self, TComponent* container) const;
    TComponent* ContainerOf(const TComponent* self) const;
};

// Registry of creatable classes, by name.
void RegisterClass(const TClassInfo& info);
const TClassInfo* FindClass(const String& name);

// ---------------------------------------------------------------------------------------
// Helpers that build table rows from accessors.

namespace typinfo_detail {
// A set type (TSet<E>) travels as its bit mask.
template <class V>
concept BitSet = requires(const V& v, uint32_t bits) {
    { v.Bits() } -> std::same_as<uint32_t>;
    { V::FromBits(bits) } -> std::same_as<V>;
};

template <class V> TPropValue ToValue(const V& v) {
    if constexpr (BitSet<V>)
        return static_cast<long long>(v.Bits());
    else if constexpr (std::is_same_v<V, bool>)
        return v;
    else if constexpr (std::is_convertible_v<V, String>)
        return String(v);
    else if constexpr (std::is_pointer_v<V>)
        return static_cast<TObject*>(const_cast<std::remove_const_t<std::remove_pointer_t<V>>*>(v));
    else
        return static_cast<long long>(v);
}
template <class V> V FromValue(const TPropValue& value) {
    if constexpr (BitSet<V>)
        return V::FromBits(static_cast<uint32_t>(std::get<long long>(value)));
    else if constexpr (std::is_same_v<V, bool>)
        return std::get<bool>(value);
    else if constexpr (std::is_convertible_v<V, String>)
        return std::get<String>(value);
    else if constexpr (std::is_pointer_v<V>)
        return dynamic_cast<V>(std::get<TObject*>(value));
    else
        return static_cast<V>(std::get<long long>(value));
}
template <class T> using Plain = std::remove_cvref_t<T>;
} // namespace typinfo_detail

// Plain property: Prop<TButtonGroupEx>("TextIndent", TPropType::Integer,
//     &TButtonGroupEx::TextIndent, &TButtonGroupEx::SetTextIndent).WithDefault(5LL)
template <class C, class G, class S>
TPropInfo Prop(const String& name, TPropType type, G (C::*getter)() const, void (C::*setter)(S),
               const TEnumInfo* enumInfo = nullptr) {
    using V = typinfo_detail::Plain<G>;
    TPropInfo p;
    p.Name = name;
    p.Type = type;
    p.Enum = enumInfo;
    if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool> &&
                  sizeof(V) < sizeof(long long))
        p.Range = {std::numeric_limits<V>::min(), std::numeric_limits<V>::max()};
    p.Get = [getter](const TObject* o) {
        return typinfo_detail::ToValue<V>((static_cast<const C*>(o)->*getter)());
    };
    if (setter)
        p.Set = [setter](TObject* o, const TPropValue& v) {
            (static_cast<C*>(o)->*setter)(typinfo_detail::FromValue<typinfo_detail::Plain<S>>(v));
        };
    return p;
}

// Set property, with the value a description leaves out when it has one:
// SetProp<TControl>("Anchors", &TControl::Anchors, &TControl::SetAnchors, kAnchorNames,
//     TAnchors{akLeft, akTop})
template <class C, class G, class S>
TPropInfo SetProp(const String& name, G (C::*getter)() const, void (C::*setter)(S),
                  const TEnumInfo& memberNames,
                  std::optional<typinfo_detail::Plain<G>> byDefault = std::nullopt) {
    TPropInfo p = Prop<C>(name, TPropType::Set, getter, setter, &memberNames);
    if (byDefault) p.Default = typinfo_detail::ToValue(*byDefault);
    return p;
}

// Read-only property (written never; shown for completeness of the table).
template <class C, class G>
TPropInfo ReadOnlyProp(const String& name, TPropType type, G (C::*getter)() const) {
    return Prop<C, G, G>(name, type, getter, nullptr).NeverStored();
}

namespace typinfo_detail {
// An event row from a reader (object -> its event) and a writer (object, new event).
template <class Ev, class Read, class Write>
TPropInfo EventRow(const String& name, Read read, Write write) {
    TPropInfo p;
    p.Name = name;
    p.Type = TPropType::Event;
    p.EventType = std::type_index(typeid(Ev));
    p.Get = [read](const TObject* o) { return TPropValue(TEventValue{std::any(Ev(read(o)))}); };
    p.Set = [write](TObject* o, const TPropValue& v) {
        write(o, std::any_cast<Ev>(std::get<TEventValue>(v).Handler));
    };
    p.EventCode = [read](const TObject* o) { return read(o).Code(); };
    p.StoredTest = [read](const TObject* o) { return read(o).Assigned(); };
    return p;
}
} // namespace typinfo_detail

// Event property: EventProp<TButtonGroupEx>("OnClick", &C::OnClick, &C::SetOnClick)
template <class C, class E, class S>
TPropInfo EventProp(const String& name, E (C::*getter)() const, void (C::*setter)(S)) {
    using Ev = typinfo_detail::Plain<E>;
    return typinfo_detail::EventRow<Ev>(
        name, [getter](const TObject* o) { return (static_cast<const C*>(o)->*getter)(); },
        [setter](TObject* o, Ev event) { (static_cast<C*>(o)->*setter)(std::move(event)); });
}

// Event property held in a public field, as the events of controls and forms are:
// FieldEvent("OnClick", &TControl::OnClick)
template <class C, class E> TPropInfo FieldEvent(const String& name, E C::*field) {
    return typinfo_detail::EventRow<E>(
        name, [field](const TObject* o) -> const E& { return static_cast<const C*>(o)->*field; },
        [field](TObject* o, E event) { static_cast<C*>(o)->*field = std::move(event); });
}

// Handler row for a form class: Handler<&TfrmMain::cmNew, TNotifyEvent>("cmNew")
template <auto Method, class Ev, class C> THandlerInfo HandlerOf(const String& name) {
    return THandlerInfo{
        name, std::type_index(typeid(Ev)),
        [](TObject* target) { return std::any(Ev::template Of<Method>(static_cast<C*>(target))); },
        [] { return Ev::template CodeOf<Method, C>(); }};
}
#define HANDLER(Class, Method, EventType) HandlerOf<&Class::Method, EventType, Class>(#Method)

// In a class body: the class's own table and the virtual that returns the dynamic one.
#define DECLARE_CLASSINFO()                                                                        \
public:                                                                                            \
    static const TClassInfo& StaticClassInfo();                                                    \
    const TClassInfo& ClassInfo() const override {                                                 \
        return StaticClassInfo();                                                                  \
    }
