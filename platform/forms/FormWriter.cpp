/*
 * Turns a live component tree into description text that the reader can load again.
 * WriteComponentToText starts one TTextWriter at the root; each object writes its properties and
 * then, recursively, the components it contains, picked from the root's list of owned components.
 * Properties that need writing are turned into text according to their type, with parts flattened
 * into dotted names. The text and the list of written components grow throughout the run, so a
 * writer serves one call. A value that has no textual form raises EWriteError, and the caller gets
 * no partial text.
 */
#include "FormWriter.h"

#include "Classes.h"
#include "Collections.h"
#include "Cursors.h"
#include "Graphics.h"

#include <algorithm>

namespace {

// Longer strings continue on the next line, as the reader joins 'a' + 'b'.
constexpr size_t maxStringPiece = 64;
// Each byte takes two digits, so a full line has 64 digits after its indent.
constexpr size_t binaryBytesPerLine = 32;

// An unset object and a value of another kind both give null, which WriteProps and WriteCollection
// treat as nothing to write.
TObject* ObjectIn(const TPropValue& value) {
    const auto* object = std::get_if<TObject*>(&value);
    return object ? *object : nullptr;
}

long long NumberIn(const TPropValue& value) {
    const auto* number = std::get_if<long long>(&value);
    return number ? *number : 0;
}

// A value by its name where it has one (clBtnFace, crHandPoint), else as a number.
template <class V> String NameOrNumber(long long number, bool (*numberToIdent)(V, String&)) {
    // The number is converted to V first, so the name lookup and the numeric fallback describe the
    // same value.
    String ident;
    const auto typed = static_cast<V>(number);
    return numberToIdent(typed, ident) ? ident : std::to_string(typed);
}

class TTextWriter {
public:
    explicit TTextWriter(TComponent* root) : FRoot(root) {}

    String Write() {
        WriteObject(FRoot, 0);
        return FText;
    }

private:
    static String Indent(int level) { return String(2 * level, ' '); }

    void Line(int level, const String& text) { FText += Indent(level) + text + '\n'; }

    // A component whose container is missing or not owned by the root is written directly under
    // the root, so it is not lost from the text.
    TComponent* ContainerOf(TComponent* component) const {
        TComponent* container = component->ClassInfo().ContainerOf(component);
        return container && container->Owner() == FRoot ? container : FRoot;
    }

    void WriteObject(TComponent* component, int level) {
        // The grammar requires a name after 'object', so an unnamed component cannot be expressed.
        if (component->Name().empty())
            throw EWriteError("Cannot write a " + component->ClassName() + " without a name");
        // Recorded before the children are visited; otherwise a loop leading back here would not
        // be noticed.
        FWritten.push_back(component);
        Line(level, "object " + component->Name() + ": " + component->ClassName());
        WriteProps(component, String(), level + 1);
        // Each level scans the root's full list, since ownership is flat and nesting is known only
        // through ContainerOf. Siblings keep their order in that list.
        for (int i = 0; i < FRoot->ComponentCount(); ++i) {
            TComponent* child = FRoot->Components(i);
            // A parent chain that loops back must not write a component twice.
            if (ContainerOf(child) == component &&
                std::find(FWritten.begin(), FWritten.end(), child) == FWritten.end())
                WriteObject(child, level + 1);
        }
        Line(level, "end");
    }

    // Parts recurse with a longer prefix but the same level: for Font the prefix becomes "Font.",
    // and its Style is written as Font.Style in line with the other properties.
    void WriteProps(const TObject* object, const String& prefix, int level) {
        for (const TPropInfo* prop : object->ClassInfo().AllProps()) {
            if (!prop->IsWritten(object)) continue;
            const String name = prefix + prop->Name;
            switch (prop->Type) {
            case TPropType::Persistent:
                if (const TObject* part = ObjectIn(prop->Get(object)))
                    WriteProps(part, name + ".", level);
                break;
            case TPropType::Collection:
                WriteCollection(*prop, object, name, level);
                break;
            default:
                // Only plain values are skipped when read-only. Parts and collections are written
                // regardless, as the reader fills them in place.
                if (!prop->ReadOnly()) Line(level, name + " = " + ValueText(*prop, object, level));
            }
        }
    }

    void WriteCollection(const TPropInfo& prop, const TObject* object, const String& name,
                         int level) {
        const auto* collection = dynamic_cast<const TCollection*>(ObjectIn(prop.Get(object)));
        if (!collection) return;
        // An empty collection is still written, because reading <> clears whatever the component
        // put there by itself.
        if (collection->Count() == 0) {
            Line(level, name + " = <>");
            return;
        }
        Line(level, name + " = <");
        for (int i = 0; i < collection->Count(); ++i) {
            Line(level + 1, "item");
            WriteProps(collection->Items(i), String(), level + 2);
            // The closing '>' joins the last item's line, so two items finish with "end" and
            // "end>".
            Line(level + 1, i + 1 < collection->Count() ? "end" : "end>");
        }
    }

    String ValueText(const TPropInfo& prop, const TObject* object, int level) const {
        const TPropValue value = prop.Get(object);
        switch (prop.Type) {
        case TPropType::Boolean:
            return std::get<bool>(value) ? "True" : "False";
        case TPropType::String:
            return StringText(std::get<String>(value), level);
        case TPropType::Data:
            return BinaryText(std::get<String>(value), level);
        case TPropType::Color:
            return NameOrNumber<TColor>(NumberIn(value), &ColorToIdent);
        case TPropType::Cursor:
            return NameOrNumber<TCursor>(NumberIn(value), &CursorToIdent);
        case TPropType::Enumeration: {
            const long long ordinal = NumberIn(value);
            // With three names, ordinals 0 to 2 are valid. Anything else is refused, since the
            // reader accepts only names here.
            if (!prop.Enum || ordinal < 0 ||
                ordinal >= static_cast<long long>(prop.Enum->Names.size()))
                throw EWriteError(prop.Name + " holds a value without a name");
            return prop.Enum->Names[ordinal];
        }
        case TPropType::Set:
            return SetText(prop, NumberIn(value));
        case TPropType::Event:
            return HandlerName(prop, object);
        case TPropType::Component:
            return ReferenceName(prop, ObjectIn(value));
        default:
            return std::to_string(NumberIn(value));
        }
    }

    static String StringText(const String& text, int level) {
        String result;
        size_t start = 0;
        // The body runs at least once, so an empty string still yields ''. A plain text of 150
        // bytes is cut into pieces of 64, 64 and 22.
        do {
            size_t end = std::min(text.size(), start + maxStringPiece);
            // Steps back while the next piece would begin with a continuation byte: a three-byte
            // character starting at offset 63 moves the cut from 64 to 63. At least one byte stays
            // in the piece, so malformed text cannot stall the outer loop.
            while (end < text.size() && end > start + 1 &&
                   (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                --end; // keep UTF-8 sequences whole
            if (start > 0) result += " +\n" + Indent(level + 1);
            result += QuotedFormString(text.substr(start, end - start));
            start = end;
        } while (start < text.size());
        return result;
    }

    // Empty data gives {}, and 33 bytes give a line of 32 and a line of one.
    static String BinaryText(const String& bytes, int level) {
        static const char digits[] = "0123456789ABCDEF";
        String result = "{";
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (i % binaryBytesPerLine == 0) result += "\n" + Indent(level + 1);
            // char may be signed, and a negative value would index outside the digit table.
            const auto byte = static_cast<unsigned char>(bytes[i]);
            result += digits[byte >> 4];
            result += digits[byte & 15];
        }
        return result + "}";
    }

    // The reverse of the reader's bit building: 5 gives the names at ordinals 0 and 2, and 0 gives
    // [].
    static String SetText(const TPropInfo& prop, long long bits) {
        String result;
        for (int bit = 0; bit < 32; ++bit) {
            if (!(bits & (1LL << bit))) continue;
            if (!prop.Enum || bit >= static_cast<int>(prop.Enum->Names.size()))
                throw EWriteError(prop.Name + " holds a member without a name");
            result += (result.empty() ? "" : ", ") + prop.Enum->Names[bit];
        }
        return "[" + result + "]";
    }

    // A bound handler does not carry its name, so the name is found by matching the handler's code
    // against those registered by the root's class.
    String HandlerName(const TPropInfo& prop, const TObject* object) const {
        const THandlerInfo* handler =
            prop.EventCode ? FRoot->ClassInfo().FindHandlerByCode(prop.EventCode(object)) : nullptr;
        if (!handler)
            throw EWriteError("The handler of " + prop.Name + " is not registered by " +
                              FRoot->ClassName());
        return handler->Name;
    }

    // The reader resolves names only to the root or to components it owns, so other targets are
    // refused, as is a null one.
    String ReferenceName(const TPropInfo& prop, const TObject* target) const {
        const auto* component = dynamic_cast<const TComponent*>(target);
        if (!component || component->Name().empty() ||
            (component != FRoot && component->Owner() != FRoot))
            throw EWriteError(prop.Name + " refers to a component outside " + FRoot->Name());
        return component->Name();
    }

    TComponent* FRoot;
    String FText;
    std::vector<const TComponent*> FWritten;
};

} // namespace

String WriteComponentToText(TComponent* root) {
    return TTextWriter(root).Write();
}

String QuotedFormString(const String& text) {
    String result;
    bool quoted = false;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool control = byte < 32 || byte == 127;
        if (control == quoted) {
            result += '\'';
            quoted = !quoted;
        }
        if (control)
            result += "#" + std::to_string(byte);
        else
            result += c == '\'' ? String("''") : String(1, c);
    }
    if (quoted) result += '\'';
    // Empty text never opens a quote, so its pair is supplied here.
    return result.empty() ? "''" : result;
}
