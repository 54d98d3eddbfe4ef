// Shader source inspection: where a pass's component source lies, its code without comments,
// and the scanners that read its directives and its reads of the push-constant block.

#pragma once

#include "Diagnostics.h"
#include "FirstPartyPresets.h"

#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace loomcast {

// "<shadersDir>/vulkan/components/<shader>.slang", joined with exactly one "/".
QString slangComponentPath(const QString& shadersDir, const QString& shader);

// "<shadersDir>/vulkan/components/<shader>.frag", the component accepted without a Slang
// source; joined like slangComponentPath.
QString fragComponentPath(const QString& shadersDir, const QString& shader);

// Joins a relative path to the shaders directory the way slangComponentPath does: one
// trailing "/" of the directory is dropped unless it is "/", nothing else is normalised.
QString joinShadersPath(const QString& shadersDir, const QString& relativePath);

// The code of the file with comments removed: one entry per line that still holds
// something other than white space. A missing file gives an empty list.
QStringList strippedCodeLines(const QString& path);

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

// The facts of the component source at `path`; within a run, scanned once.
ComponentFacts componentFacts(const QString& path);

// Directive scanners over the raw lines: distinct names in order of first appearance.
QStringList declaredAliasInputs(const QString& path);
QStringList declaredParameterIds(const QString& path);

// Code scanners over the comment-free code lines.
QSet<int> usedParamSlotIndices(const QString& path);
bool sourceUsesFrameCount(const QString& path);
bool sourceReadsHdrOutputActive(const QString& path);

// True when some pass's Slang source reads pc.frameCount or pc.frameDirection.
bool presetUsesFrameCount(const QString& shadersDir,
                          const FirstPartyPresetSource::PresetDecl& decl);

// A line as the pattern library searches it. The library finds no match at all in invalid
// UTF-16, which a UTF-16 file with a stray surrogate decodes to; such a line is searched with
// its unpaired surrogates replaced by U+FFFD, one code unit for one, so that offsets stay.
// The matches refer to the subject: it must outlive them.
class MatchSubject {
public:
    explicit MatchSubject(QStringView line);
    MatchSubject(const MatchSubject&) = delete;
    MatchSubject& operator=(const MatchSubject&) = delete;

    QRegularExpressionMatch match(const QRegularExpression& pattern) const;
    QRegularExpressionMatchIterator globalMatch(const QRegularExpression& pattern) const;

private:
    QString repaired_;
    QStringView view_;
};

// A line as read, and the same line without its carriage returns, which is what the scanners
// search; columns are counted in the line as read. The line must outlive the object.
class RawLine {
public:
    explicit RawLine(QStringView raw);
    RawLine(const RawLine&) = delete;
    RawLine& operator=(const RawLine&) = delete;

    // The line without carriage returns.
    QStringView text() const { return text_; }

    // The column, from 1 in code points of the line as read, of the character at `index` of
    // text().
    int column(qsizetype index) const;

private:
    QStringView raw_;
    QString withoutReturns_;
    QStringView text_;
    // Where the last column asked for stands: in the raw line, in text(), and its column.
    mutable qsizetype cursorRaw_ = 0;
    mutable qsizetype cursorIndex_ = 0;
    mutable int cursorColumn_ = 1;
};

} // namespace loomcast
