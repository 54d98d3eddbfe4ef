// The generator's depfile: the paths its stages touched, as a Make rule.

#include "Depfile.h"

#include "OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace loomcast {

namespace {

struct Recorder {
    bool enabled = false;
    QSet<QString> seen;     // every path handed in, so each is looked at once
    QSet<QString> recorded; // what exists of them, and their directories
};

Recorder& recorder() {
    static Recorder instance;
    return instance;
}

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

void setRecordingInputs(bool enabled) {
    Recorder& r = recorder();
    r.enabled = enabled;
    r.seen.clear();
    r.recorded.clear();
}

void recordInput(const QString& path) {
    Recorder& r = recorder();
    if (!r.enabled || path.isEmpty() || r.seen.contains(path))
        return;
    r.seen.insert(path);
    const QFileInfo info(path);
    if (info.exists())
        r.recorded.insert(path);
    // The directory that holds the path: its time stamp changes when an entry appears or
    // disappears. When it is missing itself, its nearest existing ancestor changes instead.
    QString dir = info.path();
    while (!QFileInfo::exists(dir)) {
        const QString parent = QFileInfo(dir).path();
        if (parent == dir)
            return;
        dir = parent;
    }
    r.recorded.insert(dir);
}

QStringList recordedInputs() {
    QStringList inputs(recorder().recorded.cbegin(), recorder().recorded.cend());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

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

bool writeDepfile(const QByteArray& path, const QByteArray& target) {
    return writeOutputFile(path, renderDepfile(target, recordedInputs()));
}

} // namespace loomcast
