// Parameter metadata: reads a preset's .glslp text (its «name = "value"» lines and its
// parameters= list) and collects the preset's user-interface parameters with their initial
// values, checking the declared parameters against the text's list.

#include "ParameterMetadata.h"

#include "Diagnostics.h"
#include "ShaderSources.h"
#include "TextFile.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace loomcast {

using FirstPartyPresetSource::ParamDecl;
using FirstPartyPresetSource::PresetDecl;

namespace {

// Only a preset whose text in the resources is a .glslp preset has one on disk to compare.
bool hasGlslpText(const PresetDecl& decl) {
    return decl.extension && std::strcmp(decl.extension, "glslp") == 0;
}

// The .glslp texts lie directly in the shaders directory, named after the preset.
QString glslpPath(const QString& shadersDir, const PresetDecl& decl) {
    return joinShadersPath(shadersDir,
                           QStringLiteral("%1.glslp").arg(QString::fromUtf8(decl.name)));
}

QMap<QString, float> handAuthoredValues(const PresetDecl& decl) {
    QMap<QString, float> values;
    for (int i = 0; i < decl.valueOverrideCount; ++i)
        values.insert(fromDecl(decl.valueOverrides[i].id), decl.valueOverrides[i].value);
    return values;
}

// Where a preset's initial values come from, and what its drift check compares.
struct TunedValues {
    QMap<QString, float> values;
    QStringList listedParameters;
    bool checkDrift = false;
};

// The .glslp text on disk, else the hand-authored overrides of a retired text (with the
// retired note), else nothing: the defaults.
TunedValues tunedValues(const QString& shadersDir, const PresetDecl& decl) {
    TunedValues tuned;
    if (!hasGlslpText(decl))
        return tuned;
    const QString path = glslpPath(shadersDir, decl);
    if (pathExists(path)) {
        tuned.values = presetValueOverrides(path);
        tuned.listedParameters = presetDeclaredParameterList(path);
        tuned.checkDrift = true;
        return tuned;
    }
    tuned.values = handAuthoredValues(decl);
    reportNote("preset '%s' has no .glslp source on disk (retired) -- skipping drift "
               "check, using %d hand-authored value override(s)",
               declText(decl.name), int(decl.valueOverrideCount));
    // A later diagnostic on standard error must not overtake or outlive this note.
    std::fflush(stdout);
    return tuned;
}

QStringList sorted(QStringList items) {
    // QString's operator< compares UTF-16 code units: upper case sorts before lower case.
    std::sort(items.begin(), items.end());
    return items;
}

// The text's parameters= list must name exactly the declared ids, in any order.
bool parametersMatch(const PresetDecl& decl, const QStringList& ownParams,
                     const QStringList& listedParameters) {
    const QStringList declared = sorted(ownParams);
    const QStringList listed = sorted(listedParameters);
    if (declared == listed)
        return true;
    reportError("preset '%s' ownParams union {%s} does not match its .glslp parameters= list {%s}",
                declText(decl.name), local8(declared.join(u';')).constData(),
                local8(listed.join(u';')).constData());
    return false;
}

} // namespace

namespace {

// What the two readers find in one .glslp text, in one pass over its lines.
struct GlslpFacts {
    QMap<QString, float> values;
    QStringList listedParameters;
};

GlslpFacts scanGlslp(const QString& text) {
    static const QRegularExpression kValueLine(QStringLiteral(R"re(^\s*(\w+)\s*=\s*"([^"]*)")re"));
    static const QRegularExpression kParametersLine(
        QStringLiteral(R"re(^\s*parameters\s*=\s*"([^"]*)")re"));
    GlslpFacts facts;
    bool listed = false;
    for (const QStringView line : textLines(text)) {
        if (!line.contains(u'"'))
            continue;
        const MatchSubject subject(line);
        const QRegularExpressionMatch match = subject.match(kValueLine);
        if (match.hasMatch()) {
            bool ok = false;
            const float value = match.capturedView(2).toFloat(&ok);
            // toFloat accepts "inf" and "nan"; such a value would not compile in the manifest.
            if (ok && std::isfinite(value))
                facts.values.insert(match.captured(1), value);
        }
        // Only the first parameters= line counts.
        if (!listed && line.contains(u"parameters")) {
            const QRegularExpressionMatch list = subject.match(kParametersLine);
            if (list.hasMatch()) {
                facts.listedParameters = list.captured(1).split(u';', Qt::SkipEmptyParts);
                listed = true;
            }
        }
    }
    return facts;
}

// The facts of the .glslp text at `path`, read once per run.
GlslpFacts glslpFacts(const QString& path) {
    return scannedFile<GlslpFacts>(path, scanGlslp);
}

} // namespace

QMap<QString, float> presetValueOverrides(const QString& path) {
    return glslpFacts(path).values;
}

QStringList presetDeclaredParameterList(const QString& path) {
    return glslpFacts(path).listedParameters;
}

bool collectPresetParameters(const QString& shadersDir, const PresetDecl& decl,
                             QList<PresetParamMeta>& out) {
    out.clear();
    const TunedValues tuned = tunedValues(shadersDir, decl);

    // One entry per distinct id, from its first declaration in pass order.
    QStringList ownParams;
    FirstPartyPresetSource::forEachParamDecl(decl, [&](const ParamDecl& param) {
        const QString id = fromDecl(param.id);
        if (ownParams.contains(id))
            return;
        ownParams.append(id);
        PresetParamMeta meta;
        meta.id = id;
        meta.description = fromDecl(param.description);
        meta.defaultValue = param.defaultValue;
        meta.min = param.min;
        meta.max = param.max;
        meta.step = param.step;
        meta.initialValue = tuned.values.value(id, param.defaultValue);
        out.append(meta);
    });

    return !tuned.checkDrift || parametersMatch(decl, ownParams, tuned.listedParameters);
}

} // namespace loomcast
