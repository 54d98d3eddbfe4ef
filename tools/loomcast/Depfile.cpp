// The generator's depfile: the paths the run depended on, as a Make rule.

#include "Depfile.h"

#include "CheckedList.h"
#include "Diagnostics.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace loomcast {

namespace {

// Appends `path` to `text` as a word of the depfile, escaped as GCC escapes it; false when a
// reader would take it for another file or for more than a file name. The set of bytes is
// what Ninja, CMake's Makefile generator and GNU Make all read back unchanged; the forms are
// those Make expands: "~user" at the start of a word, "archive(member)" and "[...]" globs.
// Every path is also the target of an empty rule (as gcc -MP writes), so the forms Make gives a
// target are refused in every path: '%' (a pattern rule) and a special target (".PHONY",
// ".SILENT", ...). A path that ends in a blank is refused: GNU Make 4.3 folds the escaped blank
// into the backslash-newline after it. With CMake's rewrite for Ninja, which writes '#' and '$'
// unescaped, they are refused too.
bool appendWord(QByteArray& text, const QByteArray& path, DepfileReaders readers) {
    static constexpr char kPlain[] = "+,/_.~(){}@!-[]";
    // A special target's shape: a dot, then upper-case letters and '_'.
    const bool special = path.size() > 1 && path.front() == '.' &&
                         std::all_of(path.begin() + 1, path.end(),
                                     [](char c) { return c == '_' || (c >= 'A' && c <= 'Z'); });
    if (path.isEmpty() || path.front() == '~' || path.back() == ' ' ||
        (path.back() == ')' && path.contains('(')) ||
        (path.contains('[') && path.indexOf(']', path.indexOf('[')) >= 0) || special)
        return false;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
            (c >= '0' && c <= '9') || std::memchr(kPlain, c, sizeof kPlain - 1))
            text += c;
        else if (readers == DepfileReaders::CMakeNinja && (c == '#' || c == '$'))
            return false;
        else if (c == ' ' || c == '#')
            text += '\\' + QByteArray(1, c);
        else if (c == '$')
            text += "$$";
        else
            return false;
    }
    return true;
}

} // namespace

bool renderDepfile(const QByteArray& target, const QStringList& inputs, QByteArray& text,
                   DepfileReaders readers, Diagnostic& refusal) {
    QStringList sorted = checkedList(inputs);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const auto refuse = [&](const QByteArray& path) {
        refusal = {{path, {}}, "'" + path + "' cannot be written in a depfile"};
        text.clear();
        return false;
    };
    text.clear();
    if (!appendWord(text, target, readers))
        return refuse(target);
    text += ':';
    QByteArray emptyRules;
    for (const QString& input : sorted) {
        const QByteArray path = QFile::encodeName(input);
        text += " \\\n  ";
        const qsizetype start = text.size();
        if (!appendWord(text, path, readers))
            return refuse(path);
        // An empty rule of its own, so that Make takes a deleted input as made anew.
        emptyRules += '\n' + text.mid(start) + ":\n";
    }
    text += '\n';
    text += emptyRules;
    return true;
}

} // namespace loomcast
