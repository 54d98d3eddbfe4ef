// The one way out for messages: the "loomcast: " prefix, the line end, and the conversions of
// declaration texts and run-time strings for a %s.

#include "Diagnostics.h"

#include <cstdarg>
#include <cstdio>

namespace loomcast {

namespace {

void report(std::FILE* stream, const char* format, std::va_list args) {
    std::fputs("loomcast: ", stream);
    std::vfprintf(stream, format, args);
    std::fputc('\n', stream);
}

} // namespace

void reportError(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    report(stderr, format, args);
    va_end(args);
}

void reportNote(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    report(stdout, format, args);
    va_end(args);
}

QByteArray local8(const QString& text) {
    return text.toLocal8Bit();
}

QString fromDecl(const char* text) {
    return text ? QString::fromLatin1(text) : QString();
}

} // namespace loomcast
