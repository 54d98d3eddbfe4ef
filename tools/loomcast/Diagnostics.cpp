// The one way out for messages: the prefix of the chosen form, the line end, and the conversions
// of declaration texts and run-time strings for a %s.

#include "Diagnostics.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <locale.h>

namespace loomcast {

namespace {

// The system's reason for `error`, untranslated whatever the user's locale, so that the line is
// the same on every machine.
const char* reason(int error) {
    // Made on the first call and kept for the whole run, so later calls reuse one locale object
    // and nothing frees it.
    static const locale_t kPosix = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return kPosix ? ::strerror_l(error, kPosix) : std::strerror(error);
}

} // namespace

QByteArray escapeControlBytes(const QByteArray& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray escaped;
    for (const char c : text) {
        // Plain char may be signed: a byte from 0x80 up would then be negative, count as below
        // 0x20 and index kHex out of range. As unsigned it passes through, so UTF-8 paths stay
        // readable, while 0x1B becomes "\x1B".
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

Diagnostics::Diagnostics(const DiagnosticSettings& settings, Output output)
    : settings_(settings), output_(output) {}

void Diagnostics::put(bool error, const QByteArray& line) {
    // Holding is tested before the output, so a Keep object holds its errors too; notes are never
    // held.
    if (error && holding_) {
        heldLines_ += line;
        return;
    }
    if (output_ == Keep) {
        (error ? keptErrors_ : keptNotes_) += line;
        return;
    }
    std::fwrite(line.constData(), 1, size_t(line.size()), error ? stderr : stdout);
}

// The printf-style members end here. Only the gnu form uses `kind` and `systemError`; in the plain
// form an error and a note start alike.
void Diagnostics::report(bool error, const Location& where, int systemError, const char* format,
                         std::va_list args) {
    const char* kind = error ? "error" : "note";
    const bool gnu = settings_.format == ErrorFormat::Gnu;
    QByteArray place;
    if (!where.file.isEmpty()) {
        place = where.file;
        if (where.at.line > 0)
            place +=
                ':' + QByteArray::number(where.at.line) + ':' + QByteArray::number(where.at.column);
        place += ": ";
    }
    QByteArray line;
    if (!gnu)
        line = "loomcast: " + (where.inPlainForm ? place : QByteArray());
    else if (place.isEmpty())
        line = QByteArray("loomcast: ") + kind + ": ";
    else
        line = place + kind + ": ";
    line += formatted(format, args);
    if (systemError != 0 && gnu)
        line += QByteArray(": ") + reason(systemError);
    // The gnu form is one line, whatever bytes a path holds.
    if (gnu)
        line = escapeControlBytes(line);
    // Added after the escaping, which would turn the line end itself into the two characters "\n".
    line += '\n';
    put(error, line);
}

QByteArray formatted(const char* format, std::va_list args) {
    std::va_list copy;
    // The first vsnprintf only measures, and it uses up the list it is given, so it gets a copy
    // and `args` stays fresh for the second.
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative size, a failed conversion, gives an empty text. QByteArray keeps a byte beyond
    // its size for the terminator, which is where the second call's size + 1 puts its NUL.
    QByteArray text(size > 0 ? size : 0, Qt::Uninitialized);
    if (size > 0)
        std::vsnprintf(text.data(), size_t(size) + 1, format, args);
    return text;
}

QByteArray shortestNumber(float value) {
    char digits[32];
    // to_chars writes no NUL, so the length comes from the end pointer; it also ignores the
    // locale, so the decimal sign is a point everywhere.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return QByteArray(digits, end - digits);
}

Location fileLocation(const QString& path, TextPosition at) {
    return {local8(path), at};
}

void Diagnostics::reportError(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    report(true, {}, 0, format, args);
    va_end(args);
}

void Diagnostics::reportErrorAt(const Location& where, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    report(true, where, 0, format, args);
    va_end(args);
}

void Diagnostics::reportSystemErrorAt(const Location& where, int systemError, const char* format,
                                      ...) {
    std::va_list args;
    va_start(args, format);
    report(true, where, systemError, format, args);
    va_end(args);
}

void Diagnostics::report(const Diagnostic& diagnostic) {
    // Passed through "%s" because the text is already finished: a '%' in a path must not be read
    // as a conversion.
    reportErrorAt(diagnostic.where, "%s", diagnostic.text.constData());
}

void Diagnostics::reportNoteAt(const Location& where, const char* format, ...) {
    if (!settings_.notes)
        return;
    std::va_list args;
    va_start(args, format);
    report(false, where, 0, format, args);
    va_end(args);
}

void Diagnostics::reportUsage(const QByteArray& arguments) {
    // Goes to put() directly, so it is held or kept like any error but not escaped.
    put(true, QByteArray(settings_.format == ErrorFormat::Gnu ? "loomcast: error: " : "") +
                  "usage: loomcast" + arguments + '\n');
}

// Bypasses put(), so neither holding nor Keep applies, and held lines stay held.
void Diagnostics::reportOutOfMemory() {
    // Nothing may be allocated here: the line goes straight to the stream.
    std::fputs(settings_.format == ErrorFormat::Gnu ? "loomcast: error: out of memory\n"
                                                    : "loomcast: out of memory\n",
               stderr);
}

void Diagnostics::reportLibraryMessage(const QString& text) {
    // Stays set even when the line is held and later dropped; nothing in this class clears it.
    libraryMessageReported_ = true;
    reportError("%s", local8(text).constData());
}

void Diagnostics::holdErrors() {
    holding_ = true;
}

void Diagnostics::releaseErrors(bool print) {
    // Must come before put(), which would otherwise append the lines to heldLines_ again.
    holding_ = false;
    const QByteArray lines = std::move(heldLines_);
    heldLines_.clear();
    if (print && !lines.isEmpty())
        put(true, lines);
}

QByteArray local8(const QString& text) {
    return text.toLocal8Bit();
}

// The byte 0xE9 becomes U+00E9, so a character of two UTF-8 bytes comes out as two characters.
QString fromDecl(const char* text) {
    return text ? QString::fromLatin1(text) : QString();
}

} // namespace loomcast
