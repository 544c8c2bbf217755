// Exceptions and the run-time library routines the programs use.
#pragma once

#include "QalixExport.h"
#include "Types.h"

#include <stdexcept>

class QALIX_EXPORT Exception : public std::runtime_error {
public:
    explicit Exception(const String& message) : std::runtime_error(message) {}
    String Message() const { return what(); }
};

class QALIX_EXPORT EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};
class QALIX_EXPORT EListError : public Exception {
public:
    using Exception::Exception;
};
class QALIX_EXPORT EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Raises EAssertionFailed formatted as "%s (%s, line %d)".
[[noreturn]] void AssertionFailure(const String& message, const String& unit, int line);

// "List index out of bounds (%d)"
[[noreturn]] void ListIndexError(int index);

String IntToStr(long long value);
// printf-style formatting of the "%d" / "%s" patterns the programs use.
String Format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
bool FileExists(const String& path);
// The part after the last path delimiter: '/', '\\' or a drive colon.
String ExtractFileName(const String& path);
