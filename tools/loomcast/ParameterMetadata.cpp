// Parameter metadata: reads a preset's .glslp text (its «name = "value"» lines and its
// parameters= list) and collects the preset's user-interface parameters with their initial
// values, checking the declared parameters against the text's list.

#include "ParameterMetadata.h"

#include "Catalog.h"
#include "CheckedList.h"
#include "Diagnostics.h"
#include "InputRun.h"
#include "LinePatterns.h"
#include "NearMiss.h"
#include "Run.h"
#include "ShaderSources.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>

namespace loomcast {

using FirstPartyPresetSource::ParamDecl;
using FirstPartyPresetSource::PassDecl;
using FirstPartyPresetSource::PresetDecl;
using FirstPartyPresetSource::ValueOverride;

namespace {

// Only a preset whose text in the resources is a .glslp preset has one on disk to compare.
bool hasGlslpText(const PresetDecl& decl) {
    return decl.extension && std::strcmp(decl.extension, "glslp") == 0;
}

// The .glslp texts lie directly in the shaders directory, named after the preset.
QString glslpPath(const QString& shadersDir, const PresetDecl& decl) {
    return joinShadersPath(shadersDir, QString::fromUtf8(decl.name) + QLatin1StringView(".glslp"));
}

QHash<QString, float> handAuthoredValues(Run& run, const PresetDecl& decl) {
    QHash<QString, float> values;
    for (int i = 0; i < decl.valueOverrideCount; ++i)
        values.insert(run.texts.of(decl.valueOverrides[i].id), decl.valueOverrides[i].value);
    return values;
}

// The value of a «name = value» line from the text after its "=": what stands between the double
// quotes when it opens with one (to the line's end without a closing one), else its first word.
QString settingValue(QStringView rest) {
    rest = rest.trimmed();
    if (rest.startsWith(u'"')) {
        rest = rest.sliced(1);
        const qsizetype close = rest.indexOf(u'"');
        return (close < 0 ? rest : rest.first(close)).toString();
    }
    qsizetype end = 0;
    while (end < rest.size() && !rest[end].isSpace())
        ++end;
    return rest.first(end).toString();
}

// The value of a quoted setting when QStringView::toFloat() reads it and it is finite (toFloat
// also reads "inf" and "nan", which would not compile in the manifest). A text without a digit
// is none, and a plain decimal («-12.5», «0.05», «3»: an optional '-', "0" or digits that do not
// start with 0, then optionally '.' and digits), as nearly every value is, is read at once through
// the double it rounds to first, as toFloat() reads it; it is too short to leave a float's range.
// Anything else is read by toFloat() itself.
std::optional<float> finiteSettingValue(QStringView text) {
    const auto isDigit = [&text](qsizetype i) {
        return i < text.size() && text[i] >= u'0' && text[i] <= u'9';
    };
    const auto byQt = [text]() -> std::optional<float> {
        bool ok = false;
        const float value = text.toFloat(&ok);
        return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
    };
    qsizetype i = 0;
    while (i < text.size() && !isDigit(i))
        ++i;
    if (i == text.size())
        return std::nullopt;
    constexpr qsizetype kPlainMax = 20;
    if (text.size() > kPlainMax)
        return byQt();
    i = text[0] == u'-' ? 1 : 0;
    const qsizetype integer = i;
    if (!isDigit(i))
        return byQt();
    while (isDigit(i))
        ++i;
    if (text[integer] == u'0' && i - integer > 1)
        return byQt();
    if (i < text.size() && text[i] == u'.') {
        const qsizetype point = i++;
        while (isDigit(i))
            ++i;
        if (i == point + 1)
            return byQt();
    }
    if (i != text.size())
        return byQt();
    char digits[kPlainMax];
    for (qsizetype k = 0; k < text.size(); ++k)
        digits[k] = char(text[k].unicode());
    double value = 0;
    const std::from_chars_result read = std::from_chars(digits, digits + text.size(), value);
    if (read.ec != std::errc() || read.ptr != digits + text.size())
        return byQt();
    return float(value);
}

GlslpFacts scanGlslp(const QString& text) {
    GlslpFacts facts;
    int lineNumber = 0;
    const bool returns = indexOfAscii(text, '\r') >= 0;
    forEachTextLine(text, [&](QStringView raw) {
        ++lineNumber;
        if (indexOfAscii(raw, '=') < 0)
            return;
        const RawLine line(raw, returns);
        const QStringView subject = line.text();
        bool read = false;
        if (const std::optional<ValueLine> match = matchValueLine(subject)) {
            const std::optional<float> finite = finiteSettingValue(match->value.in(subject));
            read = finite.has_value();
            if (read) {
                const float value = *finite;
                const QString name = match->name.in(subject).toString();
                facts.values.insert(name, value);
                facts.readValues.append({name,
                                         {lineNumber, line.column(match->name.start)},
                                         match->value.in(subject).toString(),
                                         value});
            }
        }
        // Any line that sets a name, whether or not its value can be read.
        if (const std::optional<Assignment> assignment = matchAssignment(subject)) {
            const QString name = assignment->name.in(subject).toString();
            const TextPosition at{lineNumber, line.column(assignment->name.start)};
            if (!read)
                facts.unreadValues.append({name, at});
            facts.settings.append({name, at, settingValue(subject.sliced(assignment->end))});
        }
        // Only the first parameters= line counts.
        if (facts.listedAt.line == 0) {
            if (const std::optional<Span> list = matchParametersLine(subject)) {
                facts.listedParameters = withUnpairedSurrogatesReplaced(list->in(subject))
                                             .split(u';', Qt::SkipEmptyParts);
                facts.listedAt = {lineNumber, line.column(subject.indexOf(u"parameters"))};
            }
        }
    });
    return facts;
}

// Where a preset's initial values come from, and what its drift check compares.
struct TunedValues {
    QHash<QString, float> values;
    bool checkDrift = false;
    QString path;    // the .glslp text, when it is on disk
    GlslpFacts text; // what its readers found in it
};

// The .glslp text on disk, else the hand-authored overrides of a retired text (with the
// retired note), else nothing: the defaults.
TunedValues tunedValues(Run& run, const PresetDecl& decl) {
    TunedValues tuned;
    if (!hasGlslpText(decl))
        return tuned;
    const QString path = glslpPath(run.shadersDir, decl);
    if (std::optional<GlslpFacts> text =
            run.glslpTexts.scannedIfExists(run.inputs, path, scanGlslp)) {
        tuned.text = std::move(*text);
        for (auto it = tuned.text.values.cbegin(); it != tuned.text.values.cend(); ++it)
            tuned.values.insert(it.key(), it.value());
        tuned.checkDrift = true;
        tuned.path = path;
        return tuned;
    }
    tuned.values = handAuthoredValues(run, decl);
    run.diagnostics.reportNoteAt(
        fileLocation(path),
        "preset '%s' has no .glslp source on disk (retired) -- skipping drift "
        "check, using %d hand-authored value override(s)",
        declText(decl.name), int(decl.valueOverrideCount));
    // A later diagnostic on standard error must not overtake or outlive this note.
    std::fflush(stdout);
    return tuned;
}

QStringList sorted(const QStringList& items) {
    QStringList copy = checkedList(items);
    // QString's operator< compares UTF-16 code units: upper case sorts before lower case.
    std::sort(copy.begin(), copy.end());
    return copy;
}

// What one sorted list holds more often than the other, each item as often as it is in excess.
QStringList excess(const QStringList& items, const QStringList& other) {
    QStringList left;
    qsizetype k = 0;
    for (const QString& item : items) {
        while (k < other.size() && other[k] < item)
            ++k;
        if (k < other.size() && other[k] == item)
            ++k;
        else
            left.append(item);
    }
    return left;
}

// The ids of one side of the drift that the other lacks, each with its near-miss there.
QString namedWithNearMisses(const QStringList& ids, const QStringList& otherSide) {
    QStringList named;
    for (const QString& id : ids) {
        const QString meant = nearestWord(id, otherSide, 2);
        named.append(meant.isEmpty() ? QStringLiteral("'%1'").arg(id)
                                     : QStringLiteral("'%1' (did you mean '%2'?)").arg(id, meant));
    }
    return named.join(QStringLiteral(", "));
}

// The end of the strict drift line: the ids declared but not listed and those listed but not
// declared, each side with near-misses from the other.
QString driftDifference(const QStringList& declared, const QStringList& listed) {
    const QStringList notListed = excess(declared, listed);
    const QStringList notDeclared = excess(listed, declared);
    QString text;
    if (!notListed.isEmpty())
        text += QStringLiteral("; declared but not listed: ") +
                namedWithNearMisses(notListed, notDeclared);
    if (!notDeclared.isEmpty())
        text += QStringLiteral("; listed but not declared: ") +
                namedWithNearMisses(notDeclared, notListed);
    return text;
}

// The text's parameters= list must name exactly the declared ids, in any order.
bool parametersMatch(Diagnostics& diagnostics, const PresetDecl& decl, const QStringList& ownParams,
                     const TunedValues& tuned) {
    const QStringList declared = sorted(ownParams);
    const QStringList listed = sorted(tuned.text.listedParameters);
    if (declared == listed)
        return true;
    const bool strict = diagnostics.settings().strict;
    // Strict: a text without a parameters= line is pointed at as a whole, at its start.
    const TextPosition at =
        strict && tuned.text.listedAt.line == 0 ? TextPosition{1, 1} : tuned.text.listedAt;
    if (strict && diagnostics.settings().format == ErrorFormat::Gnu) {
        diagnostics.reportErrorAt(
            fileLocation(tuned.path, at),
            "preset '%s' ownParams union {%s} does not match its .glslp parameters= "
            "list {%s}%s",
            declText(decl.name), local8(declared.join(u';')).constData(),
            local8(listed.join(u';')).constData(),
            local8(driftDifference(declared, listed)).constData());
        return false;
    }
    diagnostics.reportErrorAt(
        fileLocation(tuned.path, at),
        "preset '%s' ownParams union {%s} does not match its .glslp parameters= list {%s}",
        declText(decl.name), local8(declared.join(u';')).constData(),
        local8(listed.join(u';')).constData());
    return false;
}

// Strict, with a catalog file: the hand-authored value overrides are used only while the .glslp
// text is absent; beside a text on disk they are ignored, and an edit of them would be lost
// without a word. Reported at the first override in the file. The built-in catalog's retired
// presets keep theirs, so that a text put back into the tree revives the preset.
bool overridesUnused(Run& run, const PresetDecl& decl, const TunedValues& tuned) {
    const CatalogPlaces* places = run.catalogPlaces;
    if (decl.valueOverrideCount <= 0 || !places)
        return true;
    run.diagnostics.reportErrorAt(
        places->locate(decl.valueOverrides[0], &ValueOverride::id),
        "preset '%s' has hand-authored value overrides, which are not used while its .glslp "
        "source is on disk (%s)",
        declText(decl.name), local8(tuned.path).constData());
    return false;
}

// Strict: every line of the text that sets one of the preset's own parameters must give a value
// that is read; one that does not (unquoted, not a number, not finite) would leave the parameter
// at its default without a word.
bool valuesAreRead(Diagnostics& diagnostics, const PresetDecl& decl, const QStringList& ownParams,
                   const TunedValues& tuned) {
    for (const DirectiveName& line : tuned.text.unreadValues) {
        if (!ownParams.contains(line.name))
            continue;
        diagnostics.reportErrorAt(
            fileLocation(tuned.path, line.at),
            "preset '%s' .glslp value of '%s' is not read: it is not a finite number in "
            "double quotes (%s)",
            declText(decl.name), local8(line.name).constData(), local8(tuned.path).constData());
        return false;
    }
    return true;
}

// True when `text` is one or more decimal digits.
bool isDecimal(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The names of the format itself that a .glslp text may set: the pass count, the parameter and
// texture lists, and the settings of a pass N (the setting's name followed by N in decimal
// digits).
bool isFormatKey(const QString& name) {
    static constexpr QLatin1StringView kPassSettings[] = {
        QLatin1StringView("shader"),           QLatin1StringView("alias"),
        QLatin1StringView("filter_linear"),    QLatin1StringView("wrap_mode"),
        QLatin1StringView("mipmap_input"),     QLatin1StringView("float_framebuffer"),
        QLatin1StringView("srgb_framebuffer"), QLatin1StringView("frame_count_mod"),
        QLatin1StringView("scale_type"),       QLatin1StringView("scale_type_x"),
        QLatin1StringView("scale_type_y"),     QLatin1StringView("scale"),
        QLatin1StringView("scale_x"),          QLatin1StringView("scale_y"),
    };
    if (name == u"shaders" || name == u"parameters" || name == u"textures")
        return true;
    // No setting's name ends in a digit: the pass number is every digit at the end.
    qsizetype stem = name.size();
    while (stem > 0 && isDecimal(QStringView(name).sliced(stem - 1, 1)))
        --stem;
    if (stem == name.size())
        return false;
    const QStringView setting = QStringView(name).first(stem);
    return std::any_of(std::begin(kPassSettings), std::end(kPassSettings),
                       [&](QLatin1StringView key) { return setting == key; });
}

// The first line that sets `name`, or null.
const GlslpSetting* firstSetting(const GlslpFacts& text, QStringView name) {
    for (const GlslpSetting& setting : text.settings) {
        if (setting.name == name)
            return &setting;
    }
    return nullptr;
}

// Strict: every line that sets a name sets one of the preset's own parameters, a key of the
// format, or a texture that the textures line lists (or its _linear, _wrap_mode or _mipmap);
// anything else, a misspelt id or another preset's parameter, is read by nobody.
bool settingsAreKnown(Diagnostics& diagnostics, const PresetDecl& decl,
                      const QStringList& ownParams, const TunedValues& tuned) {
    QSet<QString> textures;
    if (const GlslpSetting* list = firstSetting(tuned.text, u"textures")) {
        for (const QStringView name : QStringView(list->value).split(u';', Qt::SkipEmptyParts)) {
            const QString texture = name.trimmed().toString();
            for (const char* suffix : {"", "_linear", "_wrap_mode", "_mipmap"})
                textures.insert(texture + QLatin1StringView(suffix));
        }
    }
    for (const GlslpSetting& setting : tuned.text.settings) {
        if (ownParams.contains(setting.name) || isFormatKey(setting.name) ||
            textures.contains(setting.name))
            continue;
        const QString meant = nearestWord(setting.name, ownParams, 2);
        if (!meant.isEmpty()) {
            diagnostics.reportErrorAt(
                fileLocation(tuned.path, setting.at),
                "preset '%s' .glslp sets '%s', which is no parameter of the preset: "
                "did you mean '%s'? (%s)",
                declText(decl.name), local8(setting.name).constData(), local8(meant).constData(),
                local8(tuned.path).constData());
            return false;
        }
        diagnostics.reportErrorAt(
            fileLocation(tuned.path, setting.at),
            "preset '%s' .glslp sets '%s', which is no parameter of the preset, no key "
            "of the format and no texture it lists (%s)",
            declText(decl.name), local8(setting.name).constData(), local8(tuned.path).constData());
        return false;
    }
    return true;
}

// Strict: no name is set by two lines. Which one counts depends on the reader (the last value of
// a parameter, the first parameters= line, ...), so the author's edit of one of them may be the
// one that is not read. Reported at the second line, naming the first.
bool settingsOnce(Diagnostics& diagnostics, const PresetDecl& decl, const TunedValues& tuned) {
    QHash<QString, TextPosition> first;
    for (const GlslpSetting& setting : tuned.text.settings) {
        const auto earlier = first.constFind(setting.name);
        if (earlier == first.constEnd()) {
            first.insert(setting.name, setting.at);
            continue;
        }
        diagnostics.reportErrorAt(fileLocation(tuned.path, setting.at),
                                  "preset '%s' .glslp sets '%s' twice, first at %d:%d (%s)",
                                  declText(decl.name), local8(setting.name).constData(),
                                  earlier->line, earlier->column, local8(tuned.path).constData());
        return false;
    }
    return true;
}

// Strict: every value the text gives one of the preset's own parameters lies within the range
// that the header carries (the first declaration's), its ends included.
bool valuesInRange(Diagnostics& diagnostics, const PresetDecl& decl,
                   const QList<PresetParamMeta>& params, const TunedValues& tuned) {
    for (const ReadValue& line : tuned.text.readValues) {
        const auto meta =
            std::find_if(params.cbegin(), params.cend(),
                         [&](const PresetParamMeta& param) { return param.id == line.name; });
        if (meta == params.cend() || (line.value >= meta->min && line.value <= meta->max))
            continue;
        diagnostics.reportErrorAt(
            fileLocation(tuned.path, line.at),
            "preset '%s' .glslp value \"%s\" of '%s' is outside its range %s to %s (%s)",
            declText(decl.name), local8(line.text).constData(), local8(line.name).constData(),
            shortestNumber(meta->min).constData(), shortestNumber(meta->max).constData(),
            local8(tuned.path).constData());
        return false;
    }
    return true;
}

// A shaderN value names pass N's shader when, its last extension removed, it is the shader's
// name or ends in "/" and the name (a name may hold "/" itself).
bool namesShader(const QString& value, const QString& shader) {
    QStringView file(value);
    const qsizetype dot = file.lastIndexOf(u'.');
    if (dot >= 0 && dot > file.lastIndexOf(u'/'))
        file.truncate(dot);
    return file == shader || (file.endsWith(shader) && file.size() > shader.size() &&
                              file[file.size() - shader.size() - 1] == u'/');
}

// Strict: the text's own pass list, when it has a shaders line, is the catalog's: the count of
// declared passes (the appended final pass is not one), and each pass N's shaderN and aliasN.
// The first line in the text that disagrees is reported.
bool passListMatches(Diagnostics& diagnostics, const PresetDecl& decl, const TunedValues& tuned) {
    const GlslpSetting* count = firstSetting(tuned.text, u"shaders");
    if (!count)
        return true;
    const QString path = tuned.path;
    bool ok = false;
    if (!isDecimal(count->value) || count->value.toInt(&ok) != decl.passCount || !ok) {
        diagnostics.reportErrorAt(
            fileLocation(path, count->at),
            "preset '%s' .glslp shaders = \"%s\" does not match the %d passes the "
            "catalog declares for it (%s)",
            declText(decl.name), local8(count->value).constData(), int(decl.passCount),
            local8(path).constData());
        return false;
    }
    // Each pass's first disagreement, and of those the one that comes first in the text.
    enum class Fault { None, NoShader, Shader, NoAlias, Alias };
    Fault fault = Fault::None;
    std::int32_t faultPass = 0;
    const GlslpSetting* faultLine = nullptr;
    TextPosition faultAt;
    const auto consider = [&](Fault kind, std::int32_t pass, const GlslpSetting* line,
                              TextPosition at) {
        if (fault == Fault::None || comesBefore(at, faultAt)) {
            fault = kind;
            faultPass = pass;
            faultLine = line;
            faultAt = at;
        }
    };
    for (std::int32_t n = 0; n < decl.passCount; ++n) {
        const QString shader = fromDecl(decl.passes[n].shader);
        const QString alias = fromDecl(decl.passes[n].alias);
        const GlslpSetting* shaderLine =
            firstSetting(tuned.text, QStringLiteral("shader%1").arg(n));
        const GlslpSetting* aliasLine = firstSetting(tuned.text, QStringLiteral("alias%1").arg(n));
        if (!shaderLine)
            consider(Fault::NoShader, n, nullptr, count->at);
        else if (!namesShader(shaderLine->value, shader))
            consider(Fault::Shader, n, shaderLine, shaderLine->at);
        if (aliasLine && aliasLine->value != alias)
            consider(Fault::Alias, n, aliasLine, aliasLine->at);
        else if (!aliasLine && !alias.isEmpty())
            consider(Fault::NoAlias, n, nullptr, shaderLine ? shaderLine->at : count->at);
    }
    const Location where = fileLocation(path, faultAt);
    const PassDecl* pass = fault == Fault::None ? nullptr : &decl.passes[faultPass];
    switch (fault) {
    case Fault::None:
        return true;
    case Fault::NoShader:
        diagnostics.reportErrorAt(where,
                                  "preset '%s' .glslp has no shader%d line for pass %d ('%s') (%s)",
                                  declText(decl.name), int(faultPass), int(faultPass),
                                  declText(pass->shader), local8(path).constData());
        break;
    case Fault::Shader:
        diagnostics.reportErrorAt(
            where, "preset '%s' .glslp shader%d = \"%s\" is not pass %d's shader '%s' (%s)",
            declText(decl.name), int(faultPass), local8(faultLine->value).constData(),
            int(faultPass), declText(pass->shader), local8(path).constData());
        break;
    case Fault::NoAlias:
        diagnostics.reportErrorAt(
            where, "preset '%s' .glslp has no alias%d line for pass %d's alias '%s' (%s)",
            declText(decl.name), int(faultPass), int(faultPass), declText(pass->alias),
            local8(path).constData());
        break;
    case Fault::Alias:
        diagnostics.reportErrorAt(
            where, "preset '%s' .glslp alias%d = \"%s\" is not pass %d's alias '%s' (%s)",
            declText(decl.name), int(faultPass), local8(faultLine->value).constData(),
            int(faultPass), declText(pass->alias), local8(path).constData());
        break;
    }
    return false;
}

} // namespace

GlslpFacts glslpFacts(Run& run, const QString& path) {
    return run.glslpTexts.scanned(run.inputs, path, scanGlslp);
}

bool collectPresetParameters(Run& run, const PresetDecl& decl, QList<PresetParamMeta>& out) {
    Diagnostics& diagnostics = run.diagnostics;
    out.clear();
    const TunedValues tuned = tunedValues(run, decl);

    // One entry per distinct id, from its first declaration in pass order.
    QStringList ownParams;
    QSet<QString> seen;
    FirstPartyPresetSource::forEachParamDecl(decl, [&](const ParamDecl& param) {
        const QString id = run.texts.of(param.id);
        const qsizetype before = seen.size();
        seen.insert(id);
        if (seen.size() == before)
            return;
        ownParams.append(id);
        PresetParamMeta meta;
        meta.id = id;
        meta.description = run.texts.of(param.description);
        meta.defaultValue = param.defaultValue;
        meta.min = param.min;
        meta.max = param.max;
        meta.step = param.step;
        meta.initialValue = tuned.values.value(id, param.defaultValue);
        out.append(meta);
    });

    const bool strict = diagnostics.settings().strict;
    // Strict: a retired text without hand-authored values leaves every parameter at its default.
    if (strict && !tuned.checkDrift && hasGlslpText(decl) && !ownParams.isEmpty() &&
        decl.valueOverrideCount <= 0) {
        // At the preset's name in a catalog file, which names the text.
        const QString path = glslpPath(run.shadersDir, decl);
        diagnostics.reportErrorAt(
            run.catalogPlaces ? run.catalogPlaces->locate(decl, &PresetDecl::name)
                              : fileLocation(path),
            "preset '%s' has no .glslp source on disk and no hand-authored value "
            "overrides, so every parameter would start at its default (%s)",
            declText(decl.name), local8(path).constData());
        return false;
    }
    if (!tuned.checkDrift)
        return true;
    return parametersMatch(run.diagnostics, decl, ownParams, tuned) &&
           (!strict || (overridesUnused(run, decl, tuned) &&
                        valuesAreRead(run.diagnostics, decl, ownParams, tuned) &&
                        settingsAreKnown(run.diagnostics, decl, ownParams, tuned) &&
                        valuesInRange(run.diagnostics, decl, out, tuned) &&
                        passListMatches(run.diagnostics, decl, tuned) &&
                        settingsOnce(run.diagnostics, decl, tuned)));
}

} // namespace loomcast
