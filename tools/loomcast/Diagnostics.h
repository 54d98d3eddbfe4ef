// The diagnostics of a run: the form and settings the command line chose, where a line points,
// and the Diagnostics object every line of the generator goes through.

#pragma once

#include <QByteArray>
#include <QString>

#include <cstdarg>

namespace loomcast {

// How failures are printed: "plain" is "loomcast: <text>"; "gnu" is the form compilers use,
// "<file>:<line>:<column>: error: <text>", "<file>: error: <text>" where no line applies, or
// "loomcast: error: <text>" where no file of the user's does. The gnu form writes every control
// byte (below 0x20, and 0x7F) as "\n", "\t", "\r" or "\xNN" (two upper-case hexadecimal
// digits), so that a line stays one whatever a path holds; the plain form prints paths as they
// are.
enum class ErrorFormat { Plain, Gnu };

// What the command line says about diagnostics; the driver takes them into the run's
// Diagnostics before any stage runs.
struct DiagnosticSettings {
    ErrorFormat format = ErrorFormat::Plain;
    bool notes = true;   // the retired-preset notes are printed
    bool strict = false; // the strict checks (--strict on): the slips a shader author makes
};

// A place in a text as an editor shows it: line and column from 1, the column in code points of
// the raw line (before comments and carriage returns are removed).
struct TextPosition {
    int line = 0;
    int column = 0;
};

// True when `a` comes before `b` in a text; an unknown place (line 0) comes after every known one.
inline bool comesBefore(const TextPosition& a, const TextPosition& b) {
    if ((a.line == 0) != (b.line == 0))
        return b.line == 0;
    return a.line < b.line || (a.line == b.line && a.column < b.column);
}

// Where a diagnostic points: a file of the user's, as the bytes to print, and a place in it when
// one applies; an empty file points at none. The plain form names the place only for a file
// whose lines say nothing of where they are (a catalog file's): "loomcast: <file>:<line>:
// <column>: <text>", "loomcast: <file>: <text>".
struct Location {
    QByteArray file;
    TextPosition at;
    bool inPlainForm = false;
};

// `text` with every control byte (below 0x20, and 0x7F) written as "\n", "\t", "\r" or "\xNN"
// (two upper-case hexadecimal digits), so that it stays on one line.
QByteArray escapeControlBytes(const QByteArray& text);

// The text `format` makes of `args`, as printf makes it, of any length.
QByteArray formatted(const char* format, std::va_list args);

// The shortest text that reads back as the same 32-bit float (std::to_chars: 1, 0.5, 0.02), as
// messages and the printed catalog write a number.
QByteArray shortestNumber(float value);

// The location of a path made at run time, in the local 8-bit encoding.
Location fileLocation(const QString& path, TextPosition at = {});

// A failure found by a step that leaves the printing to its caller (ninja's `err`): where it
// points and its text, without the prefix of the form. Every failure that is not printed where it
// is found travels as one, to Diagnostics::report(); only a read that fails within a reader that
// cannot return a failure travels otherwise (ReadFailure, InputRun.h).
struct Diagnostic {
    Location where;
    QByteArray text;
};

// The run's way out for messages: every message goes through one of these, which add the prefix
// of the chosen form and end the line. Errors go to standard error, the note to standard output;
// a Diagnostics made with Keep keeps both instead, for a caller that shows them itself.
class Diagnostics {
public:
    enum Output { Print, Keep };
    explicit Diagnostics(const DiagnosticSettings& settings = {}, Output output = Print);

    const DiagnosticSettings& settings() const { return settings_; }
    void setSettings(const DiagnosticSettings& settings) { settings_ = settings; }

    // `systemError`, an errno value other than 0, adds the system's reason in the gnu form
    // (": Permission denied"), which the plain form does not carry.
    [[gnu::format(printf, 2, 3)]] void reportError(const char* format, ...);
    [[gnu::format(printf, 3, 4)]] void reportErrorAt(const Location& where, const char* format,
                                                     ...);
    [[gnu::format(printf, 4, 5)]] void reportSystemErrorAt(const Location& where, int systemError,
                                                           const char* format, ...);
    void report(const Diagnostic& diagnostic);

    // The one informational note, unless notes are switched off: "loomcast: <text>", or
    // "<file>: note: <text>" in the gnu form.
    [[gnu::format(printf, 3, 4)]] void reportNoteAt(const Location& where, const char* format, ...);

    // The usage line, "usage: loomcast" and `arguments`, and the line for exhausted memory,
    // which allocates nothing.
    void reportUsage(const QByteArray& arguments);
    void reportOutOfMemory();

    // A message of a library (Qt's) that the run did not expect, as an error line; the run then
    // writes nothing (OutputRun::writeOutputs()).
    void reportLibraryMessage(const QString& text);
    bool libraryMessageReported() const { return libraryMessageReported_; }

    // While errors are held, the error lines are kept instead of printed; releaseErrors() ends
    // that and prints them, or drops them (a line that names the real cause takes their place).
    void holdErrors();
    void releaseErrors(bool print);

    // Keep: the error lines and the note lines given out so far.
    const QByteArray& keptErrors() const { return keptErrors_; }
    const QByteArray& keptNotes() const { return keptNotes_; }

private:
    void report(bool error, const Location& where, int systemError, const char* format,
                std::va_list args);
    void put(bool error, const QByteArray& line);

    DiagnosticSettings settings_;
    Output output_;
    bool holding_ = false;
    bool libraryMessageReported_ = false;
    QByteArray heldLines_;
    QByteArray keptErrors_;
    QByteArray keptNotes_;
};

// A string made at run time (path, id, alias), in the local 8-bit encoding, for a %s.
QByteArray local8(const QString& text);

// A declaration text as a string: each byte one Latin-1 character; null reads as "".
QString fromDecl(const char* text);

// A declaration text for a %s: printed unconverted; null prints as "".
inline const char* declText(const char* text) {
    return text ? text : "";
}

} // namespace loomcast
