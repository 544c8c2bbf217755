// The byte form of a category control's saved arrangement. It begins with a magic and a
// version, ends with a CRC-32 of all before it, and between them holds its length and then
// the categories in order, each with its ID, collapsed state, edited caption and buttons.
// Decoding checks everything before anything is applied.
#pragma once

#include "Qalix_CategoryButtons.h"
#include "Qalix_CategoryMarks.h"

#include <vector>

struct TSavedButton {
    TButtonHome Home;
    bool Copy = false;
    bool HasCaption = false;
    String Caption;
};

struct TSavedCategory {
    int ID = -1;
    bool Collapsed = false;
    bool HasCaption = false;
    String Caption;
    std::vector<TSavedButton> Buttons;
};

struct TSavedArrangement {
    std::vector<TSavedCategory> Categories;
};

TCategoryState EncodeArrangement(const TSavedArrangement& arrangement);
// A payload framed as a state: magic, version and length before it, checksum after.
TCategoryState SealArrangement(const TCategoryState& payload);
// False with the reason in error for anything that is not a whole, intact state of a
// version this program reads, or that names a category or an original button twice.
bool DecodeArrangement(const TCategoryState& state, TSavedArrangement& arrangement, String& error);
