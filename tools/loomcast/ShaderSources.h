// Shader source inspection: where a pass's component source lies, its code without comments,
// and the scanners that read its directives and its reads of the push-constant block.

#pragma once

#include "Diagnostics.h"
#include "FirstPartyPresets.h"
#include "ScanFacts.h"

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

// The same two paths in the run's shaders directory, the directory joined once in the run.
QString slangComponentPath(Run& run, const QString& shader);
QString fragComponentPath(Run& run, const QString& shader);

// Joins a relative path to the shaders directory the way slangComponentPath does: one
// trailing "/" of the directory is dropped unless it is "/", nothing else is normalised.
QString joinShadersPath(const QString& shadersDir, const QString& relativePath);

// The code of `text` with comments removed: one entry per line that still holds something other
// than white space.
QStringList codeLines(const QString& text);

// The facts of the component source at `path`, scanned once in the run.
ComponentFacts componentFacts(Run& run, const QString& path);

// The same when something exists at `path`, else nothing; the path's first look is its read.
std::optional<ComponentFacts> existingComponentFacts(Run& run, const QString& path);

// True when some pass's Slang source reads pc.frameCount or pc.frameDirection.
bool presetUsesFrameCount(Run& run, const FirstPartyPresetSource::PresetDecl& decl);

} // namespace loomcast
