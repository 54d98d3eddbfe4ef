// The one way out for messages: the prefix of the chosen form, the line end, and the conversions
// of declaration texts and run-time strings for a %s.

#include "Diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <locale.h>

namespace loomcast {

namespace {

DiagnosticSettings& settings() {
    static DiagnosticSettings instance;
    return instance;
}

// The system's reason for `error`, untranslated whatever the user's locale, so that the line is
// the same on every machine.
const char* reason(int error) {
    static const locale_t kPosix = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return kPosix ? ::strerror_l(error, kPosix) : std::strerror(error);
}

void report(std::FILE* stream, const char* kind, const Location& where, int systemError,
            const char* format, std::va_list args) {
    if (settings().format == ErrorFormat::Plain) {
        std::fputs("loomcast: ", stream);
    } else if (where.file.isEmpty()) {
        std::fprintf(stream, "loomcast: %s: ", kind);
    } else if (where.at.line > 0) {
        std::fprintf(stream, "%s:%d:%d: %s: ", where.file.constData(), where.at.line,
                     where.at.column, kind);
    } else {
        std::fprintf(stream, "%s: %s: ", where.file.constData(), kind);
    }
    std::vfprintf(stream, format, args);
    if (systemError != 0 && settings().format == ErrorFormat::Gnu)
        std::fprintf(stream, ": %s", reason(systemError));
    std::fputc('\n', stream);
}

} // namespace

void setDiagnosticSettings(const DiagnosticSettings& value) {
    settings() = value;
}

const DiagnosticSettings& diagnosticSettings() {
    return settings();
}

Location fileLocation(const QString& path, TextPosition at) {
    return {local8(path), at};
}

void reportError(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    report(stderr, "error", {}, 0, format, args);
    va_end(args);
}

void reportErrorAt(const Location& where, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    report(stderr, "error", where, 0, format, args);
    va_end(args);
}

void reportSystemErrorAt(const Location& where, int systemError, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    report(stderr, "error", where, systemError, format, args);
    va_end(args);
}

void reportNoteAt(const Location& where, const char* format, ...) {
    if (!settings().notes)
        return;
    std::va_list args;
    va_start(args, format);
    report(stdout, "note", where, 0, format, args);
    va_end(args);
}

void reportUsage() {
    if (settings().format == ErrorFormat::Gnu)
        std::fputs("loomcast: error: ", stderr);
    std::fputs("usage: loomcast --shaders-dir <path> --out <path>\n", stderr);
}

void reportOutOfMemory() {
    std::fputs(settings().format == ErrorFormat::Gnu ? "loomcast: error: out of memory\n"
                                                     : "loomcast: out of memory\n",
               stderr);
}

QByteArray local8(const QString& text) {
    return text.toLocal8Bit();
}

QString fromDecl(const char* text) {
    return text ? QString::fromLatin1(text) : QString();
}

} // namespace loomcast
