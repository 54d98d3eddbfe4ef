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

namespace {

// Only a preset whose text in the resources is a .glslp preset has one on disk to compare.
bool hasGlslpText(const FirstPartyPresetSource::PresetDecl& decl) {
    return decl.extension && std::strcmp(decl.extension, "glslp") == 0;
}

// The .glslp texts lie directly in the shaders directory, named after the preset.
QString glslpPath(const QString& shadersDir, const FirstPartyPresetSource::PresetDecl& decl) {
    return joinShadersPath(shadersDir,
                           QStringLiteral("%1.glslp").arg(QString::fromUtf8(decl.name)));
}

QMap<QString, float> handAuthoredValues(const FirstPartyPresetSource::PresetDecl& decl) {
    QMap<QString, float> values;
    for (int i = 0; i < decl.valueOverrideCount; ++i)
        values.insert(fromDecl(decl.valueOverrides[i].id), decl.valueOverrides[i].value);
    return values;
}

QStringList sorted(QStringList items) {
    // QString's operator< compares UTF-16 code units: upper case sorts before lower case.
    std::sort(items.begin(), items.end());
    return items;
}

} // namespace

QMap<QString, float> presetValueOverrides(const QString& path) {
    static const QRegularExpression kValueLine(QStringLiteral(R"re(^\s*(\w+)\s*=\s*"([^"]*)")re"));
    QMap<QString, float> values;
    forEachTextLine(path, [&values](const QString& line) {
        const MatchSubject subject(line);
        const QRegularExpressionMatch match = subject.match(kValueLine);
        if (!match.hasMatch())
            return true;
        bool ok = false;
        const float value = match.captured(2).toFloat(&ok);
        // toFloat accepts "inf" and "nan"; such a value would not compile in the manifest.
        if (ok && std::isfinite(value))
            values.insert(match.captured(1), value);
        return true;
    });
    return values;
}

QStringList presetDeclaredParameterList(const QString& path) {
    static const QRegularExpression kParametersLine(
        QStringLiteral(R"re(^\s*parameters\s*=\s*"([^"]*)")re"));
    QStringList parameters;
    forEachTextLine(path, [&parameters](const QString& line) {
        const MatchSubject subject(line);
        const QRegularExpressionMatch match = subject.match(kParametersLine);
        if (!match.hasMatch())
            return true;
        parameters = match.captured(1).split(u';', Qt::SkipEmptyParts);
        return false;
    });
    return parameters;
}

bool collectPresetParameters(const QString& shadersDir,
                             const FirstPartyPresetSource::PresetDecl& decl,
                             QList<PresetParamMeta>& out) {
    out.clear();

    // Where the tuned values come from: the .glslp text on disk, else the hand-authored
    // overrides of a retired text, else nowhere (the defaults).
    QMap<QString, float> values;
    QStringList listedParameters;
    bool checkDrift = false;
    if (hasGlslpText(decl)) {
        const QString path = glslpPath(shadersDir, decl);
        if (pathExists(path)) {
            values = presetValueOverrides(path);
            listedParameters = presetDeclaredParameterList(path);
            checkDrift = true;
        } else {
            values = handAuthoredValues(decl);
            reportNote("preset '%s' has no .glslp source on disk (retired) -- skipping drift "
                       "check, using %d hand-authored value override(s)",
                       declText(decl.name), int(decl.valueOverrideCount));
            // A later diagnostic on standard error must not overtake or outlive this note.
            std::fflush(stdout);
        }
    }

    // One entry per distinct id, from its first declaration in pass order.
    QStringList ownParams;
    for (int p = 0; p < decl.passCount; ++p) {
        const FirstPartyPresetSource::PassDecl& pass = decl.passes[p];
        for (int i = 0; i < pass.paramCount; ++i) {
            const FirstPartyPresetSource::ParamDecl& param = pass.params[i];
            const QString id = fromDecl(param.id);
            if (ownParams.contains(id))
                continue;
            ownParams.append(id);
            PresetParamMeta meta;
            meta.id = id;
            meta.description = fromDecl(param.description);
            meta.defaultValue = param.defaultValue;
            meta.min = param.min;
            meta.max = param.max;
            meta.step = param.step;
            meta.initialValue = values.value(id, param.defaultValue);
            out.append(meta);
        }
    }

    if (!checkDrift)
        return true;

    // The text's parameters= list must name exactly the declared ids, in any order.
    const QStringList declared = sorted(ownParams);
    const QStringList listed = sorted(listedParameters);
    if (declared == listed)
        return true;
    reportError("preset '%s' ownParams union {%s} does not match its .glslp parameters= list {%s}",
                declText(decl.name), local8(declared.join(u';')).constData(),
                local8(listed.join(u';')).constData());
    return false;
}

} // namespace loomcast
