// Tables that give numbers their names in descriptions (clBtnFace, crHandPoint). Every
// name reads, case-insensitively; the first name of a value is the one written.
#pragma once

#include "Types.h"

#include <cstddef>
#include <strings.h>

template <class V> struct TIdentMapEntry {
    V Value;
    const char* Name;
};

template <class V, std::size_t N>
bool IntToIdent(const TIdentMapEntry<V> (&map)[N], V value, String& ident) {
    for (const TIdentMapEntry<V>& entry : map)
        if (entry.Value == value) {
            ident = entry.Name;
            return true;
        }
    return false;
}

template <class V, std::size_t N>
bool IdentToInt(const TIdentMapEntry<V> (&map)[N], const String& ident, V& value) {
    for (const TIdentMapEntry<V>& entry : map)
        if (strcasecmp(entry.Name, ident.c_str()) == 0) {
            value = entry.Value;
            return true;
        }
    return false;
}
