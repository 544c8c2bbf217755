/*
 * Raises the library's formatted exceptions and supplies small text and file helpers; the error
 * routines build their messages through Format.
 */
#include "SysUtils.h"

#include <cstdarg>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

void AssertionFailure(const String& message, const String& unit, int line) {
    throw EAssertionFailed(Format("%s (%s, line %d)", message.c_str(), unit.c_str(), line));
}

void ListIndexError(int index) {
    throw EListError(Format("List index out of bounds (%d)", index));
}

String IntToStr(long long value) {
    return std::to_string(value);
}

String Format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    // The measuring pass uses up its argument list, so it runs on a copy and leaves args intact
    // for the pass that writes.
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    // The extra byte holds the terminator; a failed or empty format yields an empty string.
    std::vector<char> buffer(size > 0 ? size + 1 : 1);
    std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
    va_end(args);
    return String(buffer.data(), size > 0 ? size : 0);
}

bool FileExists(const String& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

String ExtractFileName(const String& path) {
    const auto pos = path.find_last_of("/\\:");
    return pos == String::npos ? path : path.substr(pos + 1);
}
