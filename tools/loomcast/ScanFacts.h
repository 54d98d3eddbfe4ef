// What the scanners find in the run's texts, and the cache of it that a run keeps: the facts of
// a component source and of a .glslp text, each found in one pass over the text's lines. The
// stages that scan (ShaderSources, ParameterMetadata) fill them; the run (Run.h) holds them.

#pragma once

#include "Diagnostics.h"
#include "InputRun.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace loomcast {

// A "//! input" or "//! param" directive's name and where the name stands.
struct DirectiveName {
    QString name;
    TextPosition at;
};

// A read of pc.params[N] annotated with a name, «pc.params[1] /* lcd_aperture_x */».
struct AnnotatedRead {
    int slot;
    QString name;
    TextPosition at;
};

// A line shaped like a directive, «//! inptu CRT_LINEARIZED», whose word is no directive but
// within one edit of one, or one in another case: the word, the directive meant ("input" or
// "param") and where the word stands.
struct MisspeltDirective {
    QString word;
    QString meant;
    TextPosition at;
};

// A line that would be a "//! param" directive but for what follows its id, «//! param
// vignette_size // corner radius»: the id, and where what follows it starts.
struct TrailedParam {
    QString id;
    TextPosition at;
};

// What the scanners find in one component source, in one pass over its lines.
struct ComponentFacts {
    QList<DirectiveName> inputs;         // "//! input" names, distinct, in order of appearance
    QList<DirectiveName> params;         // "//! param" ids, likewise
    QMap<int, TextPosition> slotReads;   // each slot N read as pc.params[N], at its first read
    QList<AnnotatedRead> annotatedReads; // each distinct slot and name, at its first read
    bool usesFrameCount = false;
    bool readsHdrOutputActive = false;
    std::optional<MisspeltDirective> misspelt; // the first such line
    QList<TrailedParam> trailedParams;         // every such line, in order
    bool hasCode = false;                      // some line holds code once comments are removed
};

// A «name = value» line: what it sets, where the name stands, and the value, in double quotes or
// not.
struct GlslpSetting {
    QString name;
    TextPosition at;
    QString value;
};

// A value that is read, as written between the quotes and as the float it converts to.
struct ReadValue {
    QString name;
    TextPosition at;
    QString text;
    float value;
};

// What the two readers find in one .glslp text, in one pass over its lines, and where; and, for
// the strict checks, every line that sets a name.
struct GlslpFacts {
    QMap<QString, float> values;
    QStringList listedParameters;
    TextPosition listedAt;             // the parameters= line; line 0 when there is none
    QList<DirectiveName> unreadValues; // «name = …» lines whose value is not read, in order
    QList<ReadValue> readValues;       // the lines whose value is read, in order
    QList<GlslpSetting> settings;      // every «name =» line, in order
};

// What one scanner found in the files it scanned within a run: each file is read once through
// the run's inputs (readRawTextFile()), and only what `scan` found in it is kept, not its text.
template <typename Facts>
class ScanCache {
public:
    template <typename Scan>
    Facts scanned(InputRun& inputs, const QString& path, Scan scan) {
        const auto kept = facts_.constFind(path);
        if (kept != facts_.constEnd())
            return kept.value();
        Facts facts = scan(inputs.readRawTextFile(path));
        facts_.insert(path, facts);
        return facts;
    }

    // The same when something exists at `path` (InputRun::pathExists()), else nothing: a path
    // not looked at before is read at once (InputRun::readRawTextIfExists()).
    template <typename Scan>
    std::optional<Facts> scannedIfExists(InputRun& inputs, const QString& path, Scan scan) {
        const auto kept = facts_.constFind(path);
        if (kept != facts_.constEnd())
            return inputs.pathExists(path) ? std::optional<Facts>(kept.value()) : std::nullopt;
        const std::optional<QString> text = inputs.readRawTextIfExists(path);
        if (!text)
            return std::nullopt;
        Facts facts = scan(*text);
        facts_.insert(path, facts);
        return facts;
    }

private:
    QHash<QString, Facts> facts_;
};

} // namespace loomcast
