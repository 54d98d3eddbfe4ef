// The generator's depfile: the paths the run depended on, as a Make rule.

#include "Depfile.h"

#include <QFile>

#include <algorithm>

namespace loomcast {

namespace {

// A path for the depfile: a blank, '#' and '$' mean something to Make.
QByteArray escaped(const QByteArray& path) {
    QByteArray text;
    for (const char c : path) {
        if (c == ' ' || c == '\t' || c == '#')
            text += '\\';
        else if (c == '$')
            text += '$';
        text += c;
    }
    return text;
}

} // namespace

QByteArray renderDepfile(const QByteArray& target, const QStringList& inputs) {
    QStringList sorted = inputs;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QByteArray text = escaped(target) + ':';
    for (const QString& input : sorted)
        text += " \\\n  " + escaped(QFile::encodeName(input));
    return text + '\n';
}

QByteArray renderDepfile(const QString& target, const QStringList& inputs) {
    return renderDepfile(QFile::encodeName(target), inputs);
}

} // namespace loomcast
