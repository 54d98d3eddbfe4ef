// The generator's depfile: the paths the run depended on, as a Make rule.

#include "Depfile.h"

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
bool appendWord(QByteArray& text, const QByteArray& path, bool isTarget) {
    static constexpr char kPlain[] = "+,/_.~(){}@!-[]";
    if (path.isEmpty() || path.front() == '~' || (path.back() == ')' && path.contains('(')) ||
        (path.contains('[') && path.indexOf(']', path.indexOf('[')) >= 0))
        return false;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
            (c >= '0' && c <= '9') || std::memchr(kPlain, c, sizeof kPlain - 1) ||
            (c == '%' && !isTarget))
            text += c;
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

bool renderDepfile(const QByteArray& target, const QStringList& inputs, QByteArray& text) {
    QStringList sorted = inputs;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const auto refuse = [&text](const QByteArray& path) {
        reportErrorAt({path, {}}, "'%s' cannot be written in a depfile", path.constData());
        text.clear();
        return false;
    };
    text.clear();
    if (!appendWord(text, target, true))
        return refuse(target);
    text += ':';
    for (const QString& input : sorted) {
        const QByteArray path = QFile::encodeName(input);
        text += " \\\n  ";
        if (!appendWord(text, path, false))
            return refuse(path);
    }
    text += '\n';
    return true;
}

} // namespace loomcast
