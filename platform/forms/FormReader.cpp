// The reader works in two passes: the parser turns the whole text into a tree of
// nodes, so that a syntax error refuses the description before anything exists; the
// builder then creates and configures components from that tree.
#include "FormReader.h"

#include "Classes.h"
#include "Collections.h"
#include "Cursors.h"
#include "Graphics.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace {

// Class names, component names and property paths all match without regard to case.
bool SameText(const String& a, const String& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Null comes back both for a value of another kind and for a null object pointer, so callers need
// one test for the two.
TObject* ObjectIn(const TPropValue& value) {
    const auto* object = std::get_if<TObject*>(&value);
    return object ? *object : nullptr;
}

// Deeper nesting is garbage, and unbounded recursion would overflow the stack.
constexpr int maxNesting = 64;

// ---------------------------------------------------------------------------------------
// Parse tree

struct TItemNode;

// The kinds are purely syntactic, because the parser knows no property types. An Identifier can
// still turn out to be a Boolean, a colour, an enumeration value, a handler or a component name;
// Convert and ReadProp decide by the property.
enum class TValueKind { Integer, Text, Binary, Identifier, Set, Collection };

// Kind tells which of the later fields is filled. A number or a name has no field of its own and
// is read from Token, which also gives errors their line.
struct TValueNode {
    TValueKind Kind = TValueKind::Integer;
    TFormToken Token;                // the first token of the value
    String Text;                     // Text: the joined string pieces; Binary: bytes
    std::vector<TFormToken> Members; // Set
    std::vector<TItemNode> Items;    // Collection
};

// Path holds at least one name once ParseProp returns, and the builder relies on that when it
// calls back() without a test.
struct TPropNode {
    std::vector<TFormToken> Path; // Font.Style is two names
    TValueNode Value;
};

// An item has neither name nor class, only properties. It also closes a cycle: a property holds a
// value, and a value may hold items. std::vector accepts an element type that is still incomplete,
// so the forward declaration is enough for TValueNode.
struct TItemNode {
    std::vector<TPropNode> Props;
};

// Properties and children are stored apart, so their relative order in the text is lost. The
// builder applies the properties of an object before it creates its children.
struct TObjectNode {
    TFormToken Name;
    TFormToken ClassName;
    std::vector<TPropNode> Props;
    std::vector<TObjectNode> Children;
};

// Recursive descent with one token of lookahead. Each Parse method begins with Current() on its
// first token and returns with Current() just past its last one; a new method must keep to this or
// its callers lose their place.
class TParser {
public:
    TParser(const String& text, const String& fileName) : FLexer(text, fileName) {}

    // The text holds exactly one top object, and anything after its closing 'end' is refused.
    TObjectNode ParseDescription() {
        TObjectNode top = ParseObject(0);
        if (!Current().Is(TFormTokenKind::EndOfFile))
            FLexer.Fail("Expected end of file, found", Current());
        return top;
    }

private:
    const TFormToken& Current() const { return FLexer.Current(); }

    // The end of input has its own message, since that token has no text to quote after "found".
    [[noreturn]] void Unexpected(const String& expected) const {
        if (Current().Is(TFormTokenKind::EndOfFile))
            FLexer.Fail("Unexpected end of file", Current());
        FLexer.Fail("Expected " + expected + ", found", Current());
    }

    // Objects and collection items share one count. The top object is at depth 0, so depth 64
    // still passes and depth 65 is refused; an item in a property of an object at depth 3 counts
    // as 4.
    void CheckNesting(int depth) const {
        if (depth > maxNesting) FLexer.Fail("Nesting too deep", Current());
    }

    // The token is copied before Next, because Current() refers to the lexer's own token, which
    // moves on. Keywords are not reserved here: a component may be named 'end'.
    TFormToken TakeIdentifier() {
        if (!Current().Is(TFormTokenKind::Identifier)) Unexpected("a name");
        TFormToken token = Current();
        FLexer.Next();
        return token;
    }

    void TakeSymbol(char symbol) {
        if (!Current().IsSymbol(symbol)) Unexpected(String("'") + symbol + "'");
        FLexer.Next();
    }

    void TakeKeyword(const char* keyword) {
        if (!Current().IsKeyword(keyword)) Unexpected(String("'") + keyword + "'");
        FLexer.Next();
    }

    TObjectNode ParseObject(int depth) {
        CheckNesting(depth);
        TObjectNode node;
        TakeKeyword("object");
        node.Name = TakeIdentifier();
        TakeSymbol(':');
        node.ClassName = TakeIdentifier();
        // The loop needs no test for the end of input: there neither keyword matches, and
        // ParseProp raises the error.
        while (!Current().IsKeyword("end")) {
            if (Current().IsKeyword("object"))
                node.Children.push_back(ParseObject(depth + 1));
            else
                node.Props.push_back(ParseProp(depth));
        }
        FLexer.Next();
        return node;
    }

    TPropNode ParseProp(int depth) {
        TPropNode prop;
        // TakeIdentifier would refuse the token too, but its message would not mention 'end',
        // which is equally valid at this point.
        if (!Current().Is(TFormTokenKind::Identifier)) Unexpected("a property name or 'end'");
        prop.Path.push_back(TakeIdentifier());
        while (Current().IsSymbol('.')) {
            FLexer.Next();
            prop.Path.push_back(TakeIdentifier());
        }
        TakeSymbol('=');
        prop.Value = ParseValue(depth);
        return prop;
    }

    // The token kind selects simple values; '[' and '<' are symbols and are tested after the
    // switch. Depth is passed through only for collections, whose items can hold properties with
    // further collections.
    TValueNode ParseValue(int depth) {
        TValueNode value;
        // This copy must precede every Next, since later errors about the value are reported at
        // this token.
        value.Token = Current();
        switch (Current().Kind) {
        case TFormTokenKind::Integer:
            value.Kind = TValueKind::Integer;
            FLexer.Next();
            return value;
        case TFormTokenKind::Identifier:
            value.Kind = TValueKind::Identifier;
            FLexer.Next();
            return value;
        case TFormTokenKind::Binary:
            value.Kind = TValueKind::Binary;
            value.Text = Current().Value;
            FLexer.Next();
            return value;
        case TFormTokenKind::String:
            value.Kind = TValueKind::Text;
            value.Text = Current().Value;
            FLexer.Next();
            // Long strings continue on the next line after a '+'.
            while (Current().IsSymbol('+')) {
                FLexer.Next();
                if (!Current().Is(TFormTokenKind::String)) Unexpected("a string");
                value.Text += Current().Value;
                FLexer.Next();
            }
            return value;
        default:
            break;
        }
        if (Current().IsSymbol('[')) {
            value.Kind = TValueKind::Set;
            FLexer.Next();
            // An empty set is accepted, but a comma must be followed by another name, so [a,] is
            // refused.
            if (!Current().IsSymbol(']')) {
                value.Members.push_back(TakeIdentifier());
                while (Current().IsSymbol(',')) {
                    FLexer.Next();
                    value.Members.push_back(TakeIdentifier());
                }
            }
            TakeSymbol(']');
            return value;
        }
        if (Current().IsSymbol('<')) {
            value.Kind = TValueKind::Collection;
            FLexer.Next();
            while (Current().IsKeyword("item")) {
                CheckNesting(depth + 1);
                FLexer.Next();
                TItemNode item;
                // As in ParseObject, a missing 'end' stops in ParseProp when the input runs out.
                while (!Current().IsKeyword("end"))
                    item.Props.push_back(ParseProp(depth + 1));
                FLexer.Next();
                value.Items.push_back(std::move(item));
            }
            if (!Current().IsSymbol('>')) Unexpected("'item' or '>'");
            FLexer.Next();
            return value;
        }
        // Unexpected does not return, so this path needs no value.
        Unexpected("a value");
    }

    TFormLexer FLexer;
};

// ---------------------------------------------------------------------------------------
// Building

// The components the reader created, deleted again when the description is refused.
// Free notifications keep the list right when one of them frees another meanwhile.
class TCreatedComponents : public TComponent {
public:
    // No owner is given: the list is a member of the builder and is destroyed with it.
    TCreatedComponents() : TComponent(nullptr) {}
    // After a successful build the components live on, so they must forget this list, or they
    // would later notify a destroyed object.
    ~TCreatedComponents() override {
        for (TComponent* c : FList)
            c->RemoveFreeNotification(this);
    }

    // FNames runs parallel to FList, and every change must touch both. The token is kept so that a
    // failing Loaded can still be reported at the component's line.
    void Add(TComponent* component, const TFormToken& name) {
        FList.push_back(component);
        FNames.push_back(name);
        component->FreeNotification(this);
    }
    int Count() const { return static_cast<int>(FList.size()); }
    TComponent* At(int i) const { return FList[i]; }
    const TFormToken& NameAt(int i) const { return FNames[i]; }

    // Deletion goes from newest to oldest, so contents go before their container. Each entry is
    // removed and its notification cancelled before Free, so the component being freed does not
    // alter the list itself. Others that vanish along with it are dropped by Notification, which
    // is why the loop tests the list afresh each time.
    void DeleteAll() {
        while (!FList.empty()) {
            TComponent* last = FList.back();
            FList.pop_back();
            FNames.pop_back();
            last->RemoveFreeNotification(this);
            Free(last);
        }
    }

protected:
    void Notification(TComponent* component, TOperation operation) override {
        if (operation != opRemove) return;
        auto it = std::find(FList.begin(), FList.end(), component);
        if (it == FList.end()) return;
        // FNames is erased first because the index is computed from the iterator into FList, which
        // the next line invalidates.
        FNames.erase(FNames.begin() + (it - FList.begin()));
        FList.erase(it);
    }

private:
    std::vector<TComponent*> FList;
    std::vector<TFormToken> FNames;
};

// A builder serves one Build call, since the created components and pending references gather in
// its members.
class TBuilder {
public:
    TBuilder(const String& fileName, TComponent* root) : FFileName(fileName), FRoot(root) {}

    void Build(const TObjectNode& top) {
        FRoot->BeginLoading();
        try {
            // The class is compared before the name or any property is applied, so a description
            // of another form changes none of the root's settings.
            if (!SameText(top.ClassName.Text, FRoot->ClassName()))
                Fail("Description is not of class " + FRoot->ClassName(), top.ClassName);
            // The root needs its name before the children are read: ReadChildren checks new names
            // against it, and references may point to it.
            FRoot->SetName(top.Name.Text);
            ReadProps(FRoot, top.Props);
            ReadChildren(FRoot, top.Children);
            // References wait until all components exist, so a property may name a component that
            // appears further down. They are set before Loaded runs, so Loaded can use them.
            ResolveReferences();
            Guarded(top.Name, "Loading failed", [this] { FRoot->Loaded(); });
            // The list is in creation order, so a container is told before the components inside
            // it.
            for (int i = 0; i < FCreated.Count(); ++i)
                Guarded(FCreated.NameAt(i), "Loading failed", [&] { FCreated.At(i)->Loaded(); });
        } catch (...) {
            // The created components are deleted while the root is still marked as loading; only
            // then does its loading state end.
            FCreated.DeleteAll();
            FRoot->TComponent::Loaded(); // ends the loading state only; the form is not done
            throw;
        }
    }

private:
    // Instance is the object that directly holds the property, which may be a part or a collection
    // item rather than a component. It must stay alive until ResolveReferences.
    struct TReference {
        TObject* Instance;
        const TPropInfo* Prop;
        TFormToken Name;
    };

    [[noreturn]] void Fail(const String& what, const TFormToken& token) const {
        throw EReadError(FFileName, token.Line, what, token.Text);
    }

    // Runs host code (constructors, setters, Loaded); its failure refuses the description
    // like any other error, pinned to the token being read.
    template <class F> void Guarded(const TFormToken& token, const String& what, F&& action) const {
        // An EReadError passes unchanged and keeps its own position. Other standard exceptions are
        // wrapped, so a setter failing with "too wide" gives "Cannot set Width (too wide)" at the
        // value's token.
        try {
            action();
        } catch (const EReadError&) {
            throw;
        } catch (const std::exception& e) {
            Fail(what + " (" + e.what() + ")", token);
        }
    }

    // Works depth first: a component is created, named, nested and given its properties before its
    // own children are created.
    void ReadChildren(TComponent* container, const std::vector<TObjectNode>& nodes) {
        for (const TObjectNode& node : nodes) {
            const TClassInfo* info = FindClass(node.ClassName.Text);
            if (!info || !info->Create) Fail("Unknown class", node.ClassName);
            // Everything created here belongs to the root, however deep it is nested, so this
            // lookup makes names unique across the whole form and not just within one container.
            if (FRoot->FindComponent(node.Name.Text) || SameText(node.Name.Text, FRoot->Name()))
                Fail("Duplicate component name", node.Name);
            TComponent* component = nullptr;
            Guarded(node.ClassName, "Cannot create", [&] { component = info->Create(FRoot); });
            // Registration comes directly after creation, because any later step may fail and
            // DeleteAll removes only what is listed.
            FCreated.Add(component, node.Name);
            component->BeginLoading();
            component->SetName(node.Name.Text);
            bool nested = false;
            Guarded(node.Name, "Cannot nest",
                    [&] { nested = component->ClassInfo().NestComponent(component, container); });
            // A component that declines nesting is acceptable directly under the root, where
            // ownership is enough. Inside another container the text would claim a nesting that
            // did not happen.
            if (!nested && container != FRoot)
                Fail("Cannot be nested in " + container->Name(), node.Name);
            ReadProps(component, node.Props);
            ReadChildren(component, node.Children);
        }
    }

    void ReadProps(TObject* instance, const std::vector<TPropNode>& props) {
        // The list covers one instance, so two items may each set Caption. Whole paths are
        // compared: Font.Style and Font.Size can stand together, while Font.Style and font.style
        // are refused as a repeat.
        std::vector<String> assigned;
        for (const TPropNode& prop : props) {
            String path;
            for (const TFormToken& part : prop.Path)
                path += "." + part.Text;
            auto seen = std::find_if(assigned.begin(), assigned.end(),
                                     [&](const String& p) { return SameText(p, path); });
            if (seen != assigned.end()) Fail("Property assigned twice", prop.Path.back());
            assigned.push_back(path);
            ReadProp(instance, prop);
        }
    }

    void ReadProp(TObject* instance, const TPropNode& node) {
        TObject* target = instance;
        // Walks every name but the last. For Font.Style, the first step fetches the object behind
        // Font, and Style is then looked up in that object's class. A single name skips the loop.
        for (size_t i = 0; i + 1 < node.Path.size(); ++i) {
            const TPropInfo* part = target->ClassInfo().FindProp(node.Path[i].Text);
            if (!part) Fail("Unknown property", node.Path[i]);
            if (part->Type != TPropType::Persistent) Fail("Property has no parts", node.Path[i]);
            target = ObjectIn(part->Get(target));
            if (!target) Fail("Property holds no object", node.Path[i]);
        }
        const TFormToken& name = node.Path.back();
        const TPropInfo* prop = target->ClassInfo().FindProp(name.Text);
        if (!prop) Fail("Unknown property", name);
        // Collections are handled before the read-only test, because they are filled in place and
        // need no setter.
        if (prop->Type == TPropType::Collection) {
            ReadCollection(target, *prop, name, node.Value);
            return;
        }
        if (prop->Type == TPropType::Persistent) Fail("Property is set by its parts", name);
        if (prop->ReadOnly()) Fail("Property is read-only", name);
        if (prop->Type == TPropType::Component) {
            if (node.Value.Kind != TValueKind::Identifier)
                Fail("Component name expected for " + prop->Name, node.Value.Token);
            FReferences.push_back({target, prop, node.Value.Token});
            return;
        }
        // Conversion is complete before the setter runs, so a value of the wrong kind leaves the
        // property as it was.
        const TPropValue value = Convert(*prop, node.Value);
        Guarded(node.Value.Token, "Cannot set " + prop->Name, [&] { prop->Set(target, value); });
    }

    TPropValue InRange(const TPropInfo& prop, const TFormToken& token) const {
        // Both bounds are allowed: with a range of 0 to 100, 100 passes and 101 is refused. A
        // property without a range takes any number the lexer accepts.
        if (prop.Range && (token.Number < prop.Range->first || token.Number > prop.Range->second))
            Fail("Number out of range for " + prop.Name, token);
        return token.Number;
    }

    // A number, or a name that stands for one (clBtnFace, crHandPoint).
    template <class V>
    TPropValue NumberOrName(const TPropInfo& prop, const TValueNode& value, const char* what,
                            bool (*identToNumber)(const String&, V&)) const {
        // Only literal numbers are checked against the range; a known name is taken as it is.
        if (value.Kind == TValueKind::Integer) return InRange(prop, value.Token);
        V number{};
        if (value.Kind != TValueKind::Identifier || !identToNumber(value.Token.Text, number))
            Fail(String(what) + " expected for " + prop.Name, value.Token);
        return static_cast<long long>(number);
    }

    // The result must hold the alternative the property type uses: numbers, ordinals and set bits
    // are all long long, while Boolean gives bool.
    TPropValue Convert(const TPropInfo& prop, const TValueNode& value) const {
        const TFormToken& token = value.Token;
        auto expect = [&](TValueKind kind, const char* what) {
            if (value.Kind != kind) Fail(String(what) + " expected for " + prop.Name, token);
        };
        switch (prop.Type) {
        case TPropType::Integer:
            expect(TValueKind::Integer, "Integer");
            return InRange(prop, token);
        case TPropType::Boolean:
            // IsKeyword matches identifiers only, so a quoted 'True' is refused.
            if (token.IsKeyword("True") || token.IsKeyword("False")) return token.IsKeyword("True");
            Fail("True or False expected for " + prop.Name, token);
        case TPropType::String:
            expect(TValueKind::Text, "String");
            return value.Text;
        case TPropType::Data:
            if (value.Kind != TValueKind::Binary && value.Kind != TValueKind::Text)
                Fail("Data expected for " + prop.Name, token);
            return value.Text;
        case TPropType::Color:
            return NumberOrName(prop, value, "Colour", &IdentToColor);
        case TPropType::Cursor:
            return NumberOrName(prop, value, "Cursor", &IdentToCursor);
        case TPropType::Enumeration: {
            expect(TValueKind::Identifier, "Name");
            const int ordinal = prop.Enum ? prop.Enum->IndexOf(token.Text) : -1;
            if (ordinal < 0) Fail("Unknown value of " + prop.Name, token);
            return static_cast<long long>(ordinal);
        }
        case TPropType::Set: {
            expect(TValueKind::Set, "Set");
            long long bits = 0;
            // Each member sets the bit of its ordinal, so members 0 and 2 give 1 + 4 = 5. An empty
            // set gives 0, and a repeated member changes nothing. Ordinals from 32 up are refused.
            for (const TFormToken& member : value.Members) {
                const int bit = prop.Enum ? prop.Enum->IndexOf(member.Text) : -1;
                if (bit < 0 || bit >= 32) Fail("Unknown member of " + prop.Name, member);
                bits |= 1LL << bit;
            }
            return bits;
        }
        case TPropType::Event: {
            expect(TValueKind::Identifier, "Handler name");
            // Handlers are looked up in the root's class and bound to the root, whichever
            // component raises the event.
            const THandlerInfo* handler = FRoot->ClassInfo().FindHandler(token.Text);
            if (!handler) Fail("Unknown handler for " + prop.Name, token);
            if (!prop.EventType || handler->EventType != *prop.EventType)
                Fail("Handler does not fit " + prop.Name, token);
            return TEventValue{handler->Bind(FRoot)};
        }
        // Persistent, Collection and Component properties are dealt with in ReadProp and do not
        // get here.
        default:
            Fail("Cannot read " + prop.Name, token);
        }
    }

    // The listed items replace the existing contents; they are not appended. Items are filled
    // through ReadProps, so they can hold parts, references and further collections.
    void ReadCollection(TObject* target, const TPropInfo& prop, const TFormToken& name,
                        const TValueNode& value) {
        auto* collection = dynamic_cast<TCollection*>(ObjectIn(prop.Get(target)));
        if (!collection) Fail("Property holds no collection", name);
        if (value.Kind != TValueKind::Collection)
            Fail("Collection expected for " + prop.Name, value.Token);
        // From here every way out must call EndUpdate once, or the collection stays in its update
        // state.
        collection->BeginUpdate();
        try {
            Guarded(name, "Cannot clear " + prop.Name, [&] { collection->Clear(); });
            for (const TItemNode& item : value.Items) {
                TCollectionItem* created = nullptr;
                Guarded(name, "Cannot add to " + prop.Name, [&] { created = collection->Add(); });
                ReadProps(created, item.Props);
            }
        } catch (...) {
            try {
                collection->EndUpdate();
            } catch (...) {
                // The first error is the one to report.
            }
            throw;
        }
        // This call stands outside the try block, so a failure in it cannot lead to a second
        // EndUpdate.
        Guarded(name, "Cannot update " + prop.Name, [&] { collection->EndUpdate(); });
    }

    void ResolveReferences() {
        for (const TReference& ref : FReferences) {
            // The root is compared separately because FindComponent is used for the components it
            // owns.
            TComponent* component = SameText(ref.Name.Text, FRoot->Name())
                                        ? FRoot
                                        : FRoot->FindComponent(ref.Name.Text);
            if (!component) Fail("Unknown component for " + ref.Prop->Name, ref.Name);
            Guarded(ref.Name, "Cannot set " + ref.Prop->Name,
                    [&] { ref.Prop->Set(ref.Instance, static_cast<TObject*>(component)); });
            // The setter takes only components of its own class and leaves others unset.
            if (ObjectIn(ref.Prop->Get(ref.Instance)) != component)
                Fail("Component does not fit " + ref.Prop->Name, ref.Name);
        }
    }

    String FFileName;
    TComponent* FRoot;
    TCreatedComponents FCreated;
    std::vector<TReference> FReferences;
};

} // namespace

void ReadComponentFromText(const String& text, const String& fileName, TComponent* root) {
    // The tree holds its own copies of names, values and line numbers, so it stays usable after
    // the temporary parser is gone.
    const TObjectNode top = TParser(text, fileName).ParseDescription();
    TBuilder(fileName, root).Build(top);
}

void ReadComponentFromFile(const String& path, TComponent* root) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw EReadError(path, 0, "Cannot open the file", String());
    std::ostringstream text;
    text << file.rdbuf();
    ReadComponentFromText(text.str(), path, root);
}
