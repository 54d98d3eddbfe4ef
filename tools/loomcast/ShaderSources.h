#pragma once

#include "FirstPartyPresets.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace loomcast {

// "<shadersDir>/vulkan/components/<shader>.slang", joined with exactly one "/".
QString slangComponentPath(const QString& shadersDir, const QString& shader);

// Joins a relative path to the shaders directory the way slangComponentPath does: one
// trailing "/" of the directory is dropped unless it is "/", nothing else is normalised.
QString joinShadersPath(const QString& shadersDir, const QString& relativePath);

// The code of the file with comments removed: one entry per line that still holds
// something other than white space. A file that cannot be read gives an empty list.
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

} // namespace loomcast
