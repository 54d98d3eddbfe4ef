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

// What the two readers find in one .glslp text, in one pass over its lines, and where.
struct GlslpFacts {
    QMap<QString, float> values;
    QStringList listedParameters;
    TextPosition listedAt;             // the parameters= line; line 0 when there is none
    QList<DirectiveName> unreadValues; // «name = …» lines whose value is not read, in order
};

GlslpFacts scanGlslp(const QString& text) {
    static const QRegularExpression kValueLine(QStringLiteral(R"re(^\s*(\w+)\s*=\s*"([^"]*)")re"));
    static const QRegularExpression kParametersLine(
        QStringLiteral(R"re(^\s*parameters\s*=\s*"([^"]*)")re"));
    // Any line that sets a name, whether or not its value can be read.
    static const QRegularExpression kAssignment(QStringLiteral(R"re(^\s*(\w+)\s*=)re"));
    GlslpFacts facts;
    int lineNumber = 0;
    for (const QStringView raw : textLines(text)) {
        ++lineNumber;
        if (!raw.contains(u'='))
            continue;
        const RawLine line(raw);
        const MatchSubject subject(line.text());
        bool read = false;
        const QRegularExpressionMatch match = subject.match(kValueLine);
        if (match.hasMatch()) {
            bool ok = false;
            const float value = match.capturedView(2).toFloat(&ok);
            // toFloat accepts "inf" and "nan"; such a value would not compile in the manifest.
            read = ok && std::isfinite(value);
            if (read)
                facts.values.insert(match.captured(1), value);
        }
        if (!read) {
            const QRegularExpressionMatch assignment = subject.match(kAssignment);
            if (assignment.hasMatch())
                facts.unreadValues.append({assignment.captured(1),
                                           {lineNumber, line.column(assignment.capturedStart(1))}});
        }
        // Only the first parameters= line counts.
        if (facts.listedAt.line == 0 && line.text().contains(u"parameters")) {
            const QRegularExpressionMatch list = subject.match(kParametersLine);
            if (list.hasMatch()) {
                facts.listedParameters = list.captured(1).split(u';', Qt::SkipEmptyParts);
                facts.listedAt = {lineNumber, line.column(line.text().indexOf(u"parameters"))};
            }
        }
    }
    return facts;
}

// The facts of the .glslp text at `path`, read once per run.
GlslpFacts glslpFacts(const QString& path) {
    return scannedFile<GlslpFacts>(path, scanGlslp);
}

// Where a preset's initial values come from, and what its drift check compares.
struct TunedValues {
    QMap<QString, float> values;
    bool checkDrift = false;
    QString path;    // the .glslp text, when it is on disk
    GlslpFacts text; // what its readers found in it
};

// The .glslp text on disk, else the hand-authored overrides of a retired text (with the
// retired note), else nothing: the defaults.
TunedValues tunedValues(const QString& shadersDir, const PresetDecl& decl) {
    TunedValues tuned;
    if (!hasGlslpText(decl))
        return tuned;
    const QString path = glslpPath(shadersDir, decl);
    if (pathExists(path)) {
        tuned.text = glslpFacts(path);
        tuned.values = tuned.text.values;
        tuned.checkDrift = true;
        tuned.path = path;
        return tuned;
    }
    tuned.values = handAuthoredValues(decl);
    reportNoteAt(fileLocation(path),
                 "preset '%s' has no .glslp source on disk (retired) -- skipping drift "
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
                     const TunedValues& tuned) {
    const QStringList declared = sorted(ownParams);
    const QStringList listed = sorted(tuned.text.listedParameters);
    if (declared == listed)
        return true;
    reportErrorAt(
        fileLocation(tuned.path, tuned.text.listedAt),
        "preset '%s' ownParams union {%s} does not match its .glslp parameters= list {%s}",
        declText(decl.name), local8(declared.join(u';')).constData(),
        local8(listed.join(u';')).constData());
    return false;
}

// Strict: every line of the text that sets one of the preset's own parameters must give a value
// that is read; one that does not (unquoted, not a number, not finite) would leave the parameter
// at its default without a word.
bool valuesAreRead(const PresetDecl& decl, const QStringList& ownParams, const TunedValues& tuned) {
    for (const DirectiveName& line : tuned.text.unreadValues) {
        if (!ownParams.contains(line.name))
            continue;
        reportErrorAt(fileLocation(tuned.path, line.at),
                      "preset '%s' .glslp value of '%s' is not read: it is not a finite number in "
                      "double quotes (%s)",
                      declText(decl.name), local8(line.name).constData(),
                      local8(tuned.path).constData());
        return false;
    }
    return true;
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

    if (!tuned.checkDrift)
        return true;
    return parametersMatch(decl, ownParams, tuned) &&
           (!diagnosticSettings().strict || valuesAreRead(decl, ownParams, tuned));
}

} // namespace loomcast
