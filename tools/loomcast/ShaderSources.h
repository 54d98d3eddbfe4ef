// Shader source inspection: where a pass's component source lies, its code without comments,
// and the scanners that read its directives and its reads of the push-constant block.

#pragma once

#include "FirstPartyPresets.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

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

} // namespace loomcast
