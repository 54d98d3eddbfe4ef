// Shader source inspection: where a pass's component source lies, its code without comments,
// and the scanners that read its directives and its reads of the push-constant block.

#pragma once

#include "Diagnostics.h"
#include "FirstPartyPresets.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace loomcast {

struct Run;

// "<shadersDir>/vulkan/components/<shader>.slang", joined with exactly one "/".
QString slangComponentPath(const QString& shadersDir, const QString& shader);

// "<shadersDir>/vulkan/components/<shader>.frag", the component accepted without a Slang
// source; joined like slangComponentPath.
QString fragComponentPath(const QString& shadersDir, const QString& shader);

// Joins a relative path to the shaders directory the way slangComponentPath does: one
// trailing "/" of the directory is dropped unless it is "/", nothing else is normalised.
QString joinShadersPath(const QString& shadersDir, const QString& relativePath);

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

// What the scanners find in one component source, in one pass over its lines.
struct ComponentFacts {
    QList<DirectiveName> inputs;         // "//! input" names, distinct, in order of appearance
    QList<DirectiveName> params;         // "//! param" ids, likewise
    QMap<int, TextPosition> slotReads;   // each slot N read as pc.params[N], at its first read
    QList<AnnotatedRead> annotatedReads; // each distinct slot and name, at its first read
    bool usesFrameCount = false;
    bool readsHdrOutputActive = false;
    std::optional<MisspeltDirective> misspelt; // the first such line
    bool hasCode = false;                      // some line holds code once comments are removed
};

// The code of `text` with comments removed: one entry per line that still holds something other
// than white space.
QStringList codeLines(const QString& text);

// The facts of the component source at `path`, scanned once in the run.
ComponentFacts componentFacts(Run& run, const QString& path);

// True when some pass's Slang source reads pc.frameCount or pc.frameDirection.
bool presetUsesFrameCount(Run& run, const FirstPartyPresetSource::PresetDecl& decl);

} // namespace loomcast
