// The generator's depfile: the paths the run depended on, as a Make rule.

#include "Depfile.h"

#include "CheckedList.h"
#include "Diagnostics.h"
#include "LinePatterns.h"

#include <QFile>
#include <QLatin1StringView>

#include <algorithm>
#include <array>
#include <string_view>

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
    // The bytes that stand as they are: letters, digits, "+,/_.~(){}@!-[]" and 0x80 up.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0; c < 256; ++c)
            plain[size_t(c)] = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9');
        for (const char c : std::string_view("+,/_.~(){}@!-[]"))
            plain[static_cast<unsigned char>(c)] = true;
        return plain;
    }();
    if (path.isEmpty() || path.front() == '~' || path.back() == ' ' ||
        (path.back() == ')' && path.contains('(')) ||
        (path.contains('[') && path.indexOf(']', path.indexOf('[')) >= 0) ||
        matchSpecialTarget(path))
        return false;
    for (qsizetype i = 0; i < path.size(); ++i) {
        // A run of plain bytes at once, then the byte after it.
        qsizetype end = i;
        while (end < path.size() && kPlain[static_cast<unsigned char>(path[end])])
            ++end;
        text.append(path.constData() + i, end - i);
        if (end == path.size())
            break;
        i = end;
        const char c = path[i];
        if (readers == DepfileReaders::CMakeNinja && (c == '#' || c == '$'))
            return false;
        else if (c == ' ' || c == '#')
            text.append('\\').append(c);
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
