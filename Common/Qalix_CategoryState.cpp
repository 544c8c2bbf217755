// Encoding and checking of saved arrangements. Integers are little-endian; a string is its
// length in bytes followed by its UTF-8 text.
#include "Qalix_CategoryState.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <utility>

namespace {

// Turns an arrangement into bytes and back. EncodeArrangement writes the payload through TWriter,
// and SealArrangement frames it with the header and checksum. DecodeArrangement takes the frame
// apart from the outside in: magic, minimum size, version, length and checksum come first, and
// only then does TReader walk the payload. A change to the order or width of a field must be made
// in the encoder and in ReadCategory or ReadButton alike, since nothing in the bytes names the
// fields.
constexpr std::array<uint8_t, 4> Magic{'Q', 'C', 'B', 'S'};
constexpr uint8_t Version = 1;
// Magic, version and payload length before the payload; the checksum after it.
constexpr size_t HeaderSize = Magic.size() + 1 + 4;
constexpr size_t ChecksumSize = 4;

// Bits of the flags byte. The caption bit also tells the reader whether a text follows, so an
// edited but empty caption stays distinct from none.
enum : uint8_t { CategoryCollapsed = 1, CategoryCaption = 2 };
enum : uint8_t { ButtonCopy = 1, ButtonCaption = 2 };

// Bit by bit, without a table: the mask is all ones when the low bit is set and zero otherwise, so
// the polynomial is applied without a branch.
uint32_t Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

class TWriter {
public:
    explicit TWriter(TCategoryState& out) : FOut(out) {}
    void U8(uint8_t v) { FOut.push_back(v); }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            FOut.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Text(const String& s) {
        U32(static_cast<uint32_t>(s.size()));
        FOut.insert(FOut.end(), s.begin(), s.end());
    }

private:
    // Every write appends at the current end, so bytes inserted directly into the vector between
    // two writes keep their place.
    TCategoryState& FOut;
};

// Reads within [data, end); every read checks that the bytes are there.
class TReader {
public:
    TReader(const uint8_t* data, const uint8_t* end) : FData(data), FEnd(end) {}
    size_t Left() const { return static_cast<size_t>(FEnd - FData); }
    bool U8(uint8_t& v) {
        if (Left() < 1) return false;
        v = *FData++;
        return true;
    }
    bool U32(uint32_t& v) {
        if (Left() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(FData[i]) << (8 * i);
        FData += 4;
        return true;
    }
    // An ID or a count that fits an int.
    bool Int(int& v) {
        uint32_t u;
        // Negative numbers are written as their unsigned form, so -1 arrives as 0xFFFFFFFF and is
        // refused here.
        if (!U32(u) || u > static_cast<uint32_t>(std::numeric_limits<int>::max())) return false;
        v = static_cast<int>(u);
        return true;
    }
    bool Text(String& s) {
        uint32_t size;
        // Comparing with what is left, not adding size to the pointer, keeps a huge length from
        // overflowing. It also precedes the copy, so nothing is allocated for text that is not
        // there.
        if (!U32(size) || size > Left()) return false;
        s.assign(reinterpret_cast<const char*>(FData), size);
        FData += size;
        return true;
    }

private:
    const uint8_t* FData;
    const uint8_t* const FEnd;
};

// The smallest encodings, which bound the counts a payload of some size can hold.
constexpr size_t MinCategorySize = 4 + 1 + 4;
// Home category, home button and flags, with no caption: 9 bytes.
constexpr size_t MinButtonSize = 4 + 4 + 1;

bool ReadButton(TReader& in, TSavedButton& button) {
    uint8_t flags;
    // Unknown flag bits are refused, since they could announce data this reader would not skip.
    if (!in.Int(button.Home.Category) || !in.Int(button.Home.Button) || !in.U8(flags) ||
        (flags & ~(ButtonCopy | ButtonCaption)))
        return false;
    button.Copy = flags & ButtonCopy;
    button.HasCaption = flags & ButtonCaption;
    return !button.HasCaption || in.Text(button.Caption);
}

bool ReadCategory(TReader& in, TSavedCategory& category) {
    uint8_t flags;
    int buttons;
    if (!in.Int(category.ID) || !in.U8(flags) || (flags & ~(CategoryCollapsed | CategoryCaption)))
        return false;
    category.Collapsed = flags & CategoryCollapsed;
    category.HasCaption = flags & CategoryCaption;
    if (category.HasCaption && !in.Text(category.Caption)) return false;
    // Checked before the resize, so that a forged count cannot claim a huge allocation: with 20
    // bytes left, 20 / 9 allows 2 buttons and a count of 3 fails.
    if (!in.Int(buttons) || static_cast<size_t>(buttons) > in.Left() / MinButtonSize) return false;
    category.Buttons.resize(buttons);
    for (TSavedButton& button : category.Buttons)
        if (!ReadButton(in, button)) return false;
    return true;
}

// Each category and each original button once; copies may repeat their original.
bool NamesEachItemOnce(const TSavedArrangement& arrangement) {
    std::set<int> categories;
    std::set<std::pair<int, int>> originals;
    for (const TSavedCategory& category : arrangement.Categories) {
        if (!categories.insert(category.ID).second) return false;
        for (const TSavedButton& button : category.Buttons)
            if (!button.Copy && !originals.emplace(button.Home.Category, button.Home.Button).second)
                return false;
    }
    return true;
}

} // namespace

TCategoryState EncodeArrangement(const TSavedArrangement& arrangement) {
    TCategoryState payload;
    TWriter out(payload);
    out.U32(static_cast<uint32_t>(arrangement.Categories.size()));
    for (const TSavedCategory& category : arrangement.Categories) {
        out.U32(static_cast<uint32_t>(category.ID));
        out.U8((category.Collapsed ? CategoryCollapsed : 0) |
               (category.HasCaption ? CategoryCaption : 0));
        if (category.HasCaption) out.Text(category.Caption);
        out.U32(static_cast<uint32_t>(category.Buttons.size()));
        for (const TSavedButton& button : category.Buttons) {
            out.U32(static_cast<uint32_t>(button.Home.Category));
            out.U32(static_cast<uint32_t>(button.Home.Button));
            out.U8((button.Copy ? ButtonCopy : 0) | (button.HasCaption ? ButtonCaption : 0));
            if (button.HasCaption) out.Text(button.Caption);
        }
    }
    return SealArrangement(payload);
}

TCategoryState SealArrangement(const TCategoryState& payload) {
    TCategoryState state(Magic.begin(), Magic.end());
    TWriter header(state);
    header.U8(Version);
    header.U32(static_cast<uint32_t>(payload.size()));
    state.insert(state.end(), payload.begin(), payload.end());
    // The checksum is computed as the argument, before U32 appends to state, so it covers magic,
    // version, length and payload but not itself.
    header.U32(Crc32(state.data(), state.size()));
    return state;
}

bool DecodeArrangement(const TCategoryState& state, TSavedArrangement& arrangement, String& error) {
    if (state.size() < Magic.size() || !std::equal(Magic.begin(), Magic.end(), state.begin())) {
        error = "not a saved arrangement of a category control";
        return false;
    }
    // From here on the version, length and checksum fields are known to lie within state.
    if (state.size() < HeaderSize + ChecksumSize) {
        error = "the saved arrangement is truncated";
        return false;
    }
    // Tested before length and checksum, so that another version is reported as such and not as
    // damage.
    if (state[Magic.size()] != Version) {
        error = "the saved arrangement has version " + IntToStr(state[Magic.size()]) +
                "; this program reads version " + IntToStr(Version);
        return false;
    }
    TReader header(state.data() + Magic.size() + 1, state.data() + HeaderSize);
    uint32_t payloadSize = 0;
    // Cannot fail: the reader spans exactly the four length bytes.
    header.U32(payloadSize);
    // An arrangement without categories has a 4-byte payload, just the count, so whole is 9 + 4 +
    // 4 = 17.
    const size_t whole = HeaderSize + size_t{payloadSize} + ChecksumSize;
    if (state.size() != whole) {
        error = state.size() < whole ? "the saved arrangement is truncated"
                                     : "the saved arrangement has bytes past its end";
        return false;
    }
    uint32_t checksum = 0;
    TReader(state.data() + whole - ChecksumSize, state.data() + whole).U32(checksum);
    if (checksum != Crc32(state.data(), whole - ChecksumSize)) {
        error = "the saved arrangement is corrupted (its checksum does not match)";
        return false;
    }
    // Filled apart from the caller's arrangement, which stays as it was on every failure.
    TSavedArrangement read;
    TReader in(state.data() + HeaderSize, state.data() + HeaderSize + payloadSize);
    int categories;
    // The && matters: categories has no value when Int fails.
    bool intact =
        in.Int(categories) && static_cast<size_t>(categories) <= in.Left() / MinCategorySize;
    if (intact) {
        read.Categories.resize(categories);
        for (TSavedCategory& category : read.Categories)
            if (!(intact = ReadCategory(in, category))) break;
    }
    // Bytes left over after the last category mean that the counts and the payload length
    // disagree.
    if (!intact || in.Left() != 0 || !NamesEachItemOnce(read)) {
        error = "the saved arrangement is corrupted (its contents do not add up)";
        return false;
    }
    arrangement = std::move(read);
    return true;
}
