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

// The error lines held back while errors are held (holdErrors()).
struct HeldErrors {
    bool holding = false;
    QByteArray lines;
};

HeldErrors& heldErrors() {
    static HeldErrors instance;
    return instance;
}

void report(std::FILE* stream, const char* kind, const Location& where, int systemError,
            const char* format, std::va_list args) {
    const bool gnu = settings().format == ErrorFormat::Gnu;
    QByteArray line;
    if (!gnu) {
        line = "loomcast: ";
    } else if (where.file.isEmpty()) {
        line = QByteArray("loomcast: ") + kind + ": ";
    } else if (where.at.line > 0) {
        line = where.file + ':' + QByteArray::number(where.at.line) + ':' +
               QByteArray::number(where.at.column) + ": " + kind + ": ";
    } else {
        line = where.file + ": " + kind + ": ";
    }
    std::va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size > 0) {
        const qsizetype start = line.size();
        line.resize(start + size + 1);
        std::vsnprintf(line.data() + start, size_t(size) + 1, format, args);
        line.truncate(start + size);
    }
    if (systemError != 0 && gnu)
        line += QByteArray(": ") + reason(systemError);
    // The gnu form is one line, whatever bytes a path holds.
    if (gnu)
        line = escapeControlBytes(line);
    line += '\n';
    if (stream == stderr && heldErrors().holding) {
        heldErrors().lines += line;
        return;
    }
    std::fwrite(line.constData(), 1, size_t(line.size()), stream);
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

void holdErrors() {
    heldErrors().holding = true;
}

void releaseErrors(bool print) {
    HeldErrors& held = heldErrors();
    held.holding = false;
    if (print)
        std::fwrite(held.lines.constData(), 1, size_t(held.lines.size()), stderr);
    held.lines.clear();
}

QByteArray escapeControlBytes(const QByteArray& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            escaped += c;
            continue;
        }
        escaped += '\\';
        if (c == '\n')
            escaped += 'n';
        else if (c == '\t')
            escaped += 't';
        else if (c == '\r')
            escaped += 'r';
        else
            escaped += 'x' + QByteArray(1, kHex[byte >> 4]) + kHex[byte & 0xF];
    }
    return escaped;
}

QByteArray local8(const QString& text) {
    return text.toLocal8Bit();
}

QString fromDecl(const char* text) {
    return text ? QString::fromLatin1(text) : QString();
}

} // namespace loomcast
