// The built-in catalog's view, the storage of a file catalog, and the catalog's rules: every
// check a catalog must pass before its presets are compiled.

#include "Catalog.h"
#include "Diagnostics.h"
#include "ManifestWriter.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>

namespace loomcast {

using namespace FirstPartyPresetSource;

CatalogView builtInCatalog() {
    return {kPresets, kSharedParams, kSharedPasses};
}

void CatalogPlaces::set(const void* record, CatalogField field, TextPosition at, bool refused) {
    places_.push_back({key(record, field), at, std::uint32_t(places_.size()), refused});
    sorted_ = false;
}

const CatalogPlaces::Place* CatalogPlaces::find(const void* record, CatalogField field) const {
    if (!sorted_) {
        // In order of record and field, the last one set of each kept.
        std::sort(places_.begin(), places_.end(), [](const Place& a, const Place& b) {
            return a.key < b.key || (a.key == b.key && a.order < b.order);
        });
        auto kept = places_.begin();
        for (auto it = places_.begin(); it != places_.end(); ++it) {
            if (kept != places_.begin() && (kept - 1)->key == it->key)
                *(kept - 1) = *it;
            else
                *kept++ = *it;
        }
        places_.erase(kept, places_.end());
        sorted_ = true;
    }
    const std::uint64_t wanted = key(record, field);
    const auto found =
        std::lower_bound(places_.cbegin(), places_.cend(), wanted,
                         [](const Place& place, std::uint64_t value) { return place.key < value; });
    return found != places_.cend() && found->key == wanted ? &*found : nullptr;
}

TextPosition CatalogPlaces::at(const void* record, CatalogField field) const {
    if (const Place* found = find(record, field))
        return found->at;
    const Place* table = find(record, CatalogField::Record);
    return table ? table->at : TextPosition();
}

bool CatalogPlaces::refused(const void* record, CatalogField field) const {
    const Place* found = find(record, field);
    return found && found->refused;
}

CatalogView FileCatalog::view() const {
    return {presets, sharedParams, sharedPasses};
}

const char* FileCatalog::keep(std::string text) {
    return texts_.emplace_back(std::move(text)).c_str();
}

bool isName(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

namespace {

using Field = CatalogField;

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Letters, digits and '_', at least one: the names a directive can refer to.
bool isWord(const char* text) {
    if (!text || !*text)
        return false;
    for (; *text; ++text) {
        if (!isWordCharacter(*text))
            return false;
    }
    return true;
}

// The identifier stem the header makes of a preset name.
QByteArray stem(const char* name) {
    return identifierStem(fromDecl(name));
}

bool sameText(const char* a, const char* b) {
    return std::strcmp(declText(a), declText(b)) == 0;
}

class Checker {
public:
    explicit Checker(const CatalogPlaces* places) : places_(places) {}

    QList<CatalogFailure> failures;

    // True when the rule may look at these fields: none of them had its value refused.
    bool usable(const void* record, std::initializer_list<Field> fields) const {
        if (!places_)
            return true;
        for (const Field field : fields) {
            if (places_->refused(record, field))
                return false;
        }
        return true;
    }

    [[gnu::format(printf, 4, 5)]] void fail(const void* record, Field field, const char* format,
                                            ...) {
        std::va_list args;
        va_start(args, format);
        QByteArray message = formatted(format, args);
        va_end(args);
        failures.append(
            {places_ ? places_->at(record, field) : TextPosition(), std::move(message)});
    }

    void checkParam(const ParamDecl& p);
    void checkPass(const PassDecl& d, const QByteArray& context);
    void checkPreset(const PresetDecl& preset, const QSet<QByteArray>& earlierNames,
                     const QHash<QByteArray, QByteArray>& earlierStems);

    std::set<const ParamDecl*> checkedParams;
    std::set<const PassDecl*> checkedPasses;

private:
    const CatalogPlaces* places_;
};

void Checker::checkParam(const ParamDecl& p) {
    if (!checkedParams.insert(&p).second)
        return;
    const char* id = declText(p.id);
    if (usable(&p, {Field::Id})) {
        if (!*id)
            fail(&p, Field::Id, "a parameter's id is empty");
        else if (!isWord(id))
            fail(&p, Field::Id, "parameter id '%s' is not a word (letters, digits and '_')", id);
    }
    if (usable(&p, {Field::Description}) && !*declText(p.description))
        fail(&p, Field::Description, "parameter '%s' has an empty description", id);
    if (!usable(&p, {Field::Min, Field::Max}))
        return;
    if (!(p.min < p.max)) {
        fail(&p, Field::Max, "parameter '%s': max %s is not above min %s", id,
             shortestNumber(p.max).constData(), shortestNumber(p.min).constData());
        return;
    }
    if (usable(&p, {Field::DefaultValue}) && !(p.min <= p.defaultValue && p.defaultValue <= p.max))
        fail(&p, Field::DefaultValue, "parameter '%s': defaultValue %s is outside min %s to max %s",
             id, shortestNumber(p.defaultValue).constData(), shortestNumber(p.min).constData(),
             shortestNumber(p.max).constData());
    if (usable(&p, {Field::Step}) && !(p.step > 0.0f && p.step <= p.max - p.min))
        fail(&p, Field::Step, "parameter '%s': step %s is not above 0 and at most max - min (%s)",
             id, shortestNumber(p.step).constData(), shortestNumber(p.max - p.min).constData());
}

// The rules of a pass on its own; `context` names it ("preset 'x' pass 3 ('shader')").
void Checker::checkPass(const PassDecl& d, const QByteArray& context) {
    for (std::int32_t k = 0; k < d.paramCount; ++k)
        checkParam(d.params[k]);
    if (!checkedPasses.insert(&d).second)
        return;
    const char* at = context.constData();
    const char* shader = declText(d.shader);
    if (usable(&d, {Field::Shader})) {
        if (!*shader)
            fail(&d, Field::Shader, "%s: shader is empty", at);
        else if (!isName(declText(shader)))
            fail(&d, Field::Shader, "%s: shader '%s' may hold only letters, digits, '-' and '_'",
                 at, shader);
    }
    if (usable(&d, {Field::Alias}) && *declText(d.alias) && !isWord(d.alias))
        fail(&d, Field::Alias, "%s: alias '%s' is not a word (letters, digits and '_')", at,
             d.alias);
    if (usable(&d, {Field::ScaleSource}) && (d.scaleSource < 0 || d.scaleSource > 2))
        fail(&d, Field::ScaleSource, "%s: scaleSource %d is not 0, 1 or 2", at, int(d.scaleSource));
    const bool absolute = d.scaleSource == 2;
    if (usable(&d, {Field::ScaleSource, Field::AbsoluteWidth}) && !absolute && d.absoluteWidth != 0)
        fail(&d, Field::AbsoluteWidth, "%s: absoluteWidth %d needs scaleSource \"Absolute\"", at,
             int(d.absoluteWidth));
    if (usable(&d, {Field::ScaleSource, Field::AbsoluteHeight}) && !absolute &&
        d.absoluteHeight != 0)
        fail(&d, Field::AbsoluteHeight, "%s: absoluteHeight %d needs scaleSource \"Absolute\"", at,
             int(d.absoluteHeight));
    if (usable(&d, {Field::WrapMode}) && (d.wrapMode < 0 || d.wrapMode > 2))
        fail(&d, Field::WrapMode, "%s: wrapMode %d is not 0, 1 or 2", at, int(d.wrapMode));

    const bool constantBlack = *declText(d.constantBlackWhenZero) != '\0';
    if (usable(&d, {Field::ConstantBlackAlpha})) {
        if (d.constantBlackAlpha != 0.0f && d.constantBlackAlpha != 1.0f)
            fail(&d, Field::ConstantBlackAlpha, "%s: constantBlackAlpha %s is not 0 or 1", at,
                 shortestNumber(d.constantBlackAlpha).constData());
        else if (!constantBlack && d.constantBlackAlpha != 1.0f &&
                 usable(&d, {Field::ConstantBlackWhenZero}))
            fail(&d, Field::ConstantBlackAlpha,
                 "%s: constantBlackAlpha %s needs a constantBlackWhenZero", at,
                 shortestNumber(d.constantBlackAlpha).constData());
    }
    if (constantBlack && usable(&d, {Field::ConstantBlackWhenZero})) {
        if (d.mipmap && usable(&d, {Field::Mipmap}))
            fail(&d, Field::ConstantBlackWhenZero, "%s: constantBlackWhenZero on a mipmapped pass",
                 at);
        else if (d.cacheByParameters && usable(&d, {Field::CacheByParameters}))
            fail(&d, Field::ConstantBlackWhenZero,
                 "%s: constantBlackWhenZero on a pass cached by parameters", at);
    }
    if (d.shareConstantBlack && usable(&d, {Field::ShareConstantBlack})) {
        if (!constantBlack && usable(&d, {Field::ConstantBlackWhenZero}))
            fail(&d, Field::ShareConstantBlack,
                 "%s: shareConstantBlack needs a "
                 "constantBlackWhenZero",
                 at);
        else if (d.wrapMode != 1 && usable(&d, {Field::WrapMode}))
            fail(&d, Field::ShareConstantBlack, "%s: shareConstantBlack needs wrapMode 1", at);
    }
    if (d.cacheByParameters && !absolute &&
        usable(&d, {Field::CacheByParameters, Field::ScaleSource}))
        fail(&d, Field::CacheByParameters, "%s: cacheByParameters needs scaleSource \"Absolute\"",
             at);
}

void Checker::checkPreset(const PresetDecl& preset, const QSet<QByteArray>& earlierNames,
                          const QHash<QByteArray, QByteArray>& earlierStems) {
    const char* name = declText(preset.name);
    if (usable(&preset, {Field::Name})) {
        if (!*name)
            fail(&preset, Field::Name, "a preset's name is empty");
        else if (!isName(declText(name)))
            fail(&preset, Field::Name,
                 "preset name '%s' may hold only letters, digits, '-' and '_'", name);
        else if (earlierNames.contains(name))
            fail(&preset, Field::Name, "preset name '%s' is taken by an earlier preset", name);
        else if (earlierStems.contains(stem(name)))
            fail(&preset, Field::Name,
                 "preset name '%s' makes the same identifiers as preset '%s' ('-' becomes '_')",
                 name, earlierStems.value(stem(name)).constData());
    }
    if (!usable(&preset, {Field::Passes}))
        return;
    if (preset.passCount <= 0) {
        fail(&preset, Field::Passes, "preset '%s' has no passes", name);
        return;
    }
    std::int32_t feedbackIndex = -1;
    if (usable(&preset, {Field::FeedbackPassIndex})) {
        if (preset.feedbackPassIndex < -1 || preset.feedbackPassIndex >= preset.passCount)
            fail(&preset, Field::FeedbackPassIndex,
                 "preset '%s' feedbackPassIndex %d is not -1 or a pass index (0 to %d)", name,
                 int(preset.feedbackPassIndex), int(preset.passCount - 1));
        else
            feedbackIndex = preset.feedbackPassIndex;
    }

    // The first declaration of each id, which the parameter list takes.
    QHash<QByteArray, const ParamDecl*> declared;
    forEachParamDecl(preset, [&declared](const ParamDecl& p) {
        if (!declared.contains(declText(p.id)))
            declared.insert(declText(p.id), &p);
    });

    QSet<QByteArray> aliases;
    for (std::int32_t i = 0; i < preset.passCount; ++i) {
        const PassDecl& d = preset.passes[i];
        const QByteArray context = QByteArray("preset '") + name + "' pass " +
                                   QByteArray::number(i) + " ('" + declText(d.shader) + "')";
        const char* at = context.constData();
        checkPass(d, context);
        const bool feedback = d.feedback || i == feedbackIndex;
        const char* extent = declText(d.extentAlias);
        if (*extent && usable(&d, {Field::ExtentAlias}) && !aliases.contains(extent))
            fail(&d, Field::ExtentAlias, "%s: extentAlias '%s' is the alias of no earlier pass", at,
                 extent);
        const char* black = declText(d.constantBlackWhenZero);
        if (*black && usable(&d, {Field::ConstantBlackWhenZero})) {
            if (!declared.contains(black))
                fail(&d, Field::ConstantBlackWhenZero,
                     "%s: constantBlackWhenZero '%s' is no parameter of the preset", at, black);
            else if (feedback && usable(&d, {Field::Feedback}))
                fail(&d, Field::ConstantBlackWhenZero,
                     "%s: constantBlackWhenZero on a feedback pass", at);
        }
        if (d.cacheByParameters && feedback &&
            usable(&d, {Field::CacheByParameters, Field::Feedback}))
            fail(&d, Field::CacheByParameters, "%s: cacheByParameters on a feedback pass", at);
        const char* alias = declText(d.alias);
        if (*alias && usable(&d, {Field::Alias})) {
            if (aliases.contains(alias))
                fail(&d, Field::Alias, "%s: alias '%s' is carried by an earlier pass", at, alias);
            aliases.insert(alias);
        }
    }

    // An id declared again must be declared the same way.
    forEachParamDecl(preset, [&](const ParamDecl& p) {
        const ParamDecl* first = declared.value(declText(p.id));
        if (first == &p || !first)
            return;
        const char* id = declText(p.id);
        const auto differs = [&](Field field, const char* what, const QByteArray& now,
                                 const QByteArray& before) {
            fail(&p, field,
                 "preset '%s': parameter '%s' is declared again with another %s (%s, "
                 "first %s)",
                 name, id, what, now.constData(), before.constData());
        };
        if (!usable(&p, {Field::Description, Field::DefaultValue, Field::Min, Field::Max,
                         Field::Step}) ||
            !usable(first,
                    {Field::Description, Field::DefaultValue, Field::Min, Field::Max, Field::Step}))
            return;
        if (!sameText(p.description, first->description))
            differs(Field::Description, "description",
                    QByteArray("'") + declText(p.description) + "'",
                    QByteArray("'") + declText(first->description) + "'");
        else if (p.defaultValue != first->defaultValue)
            differs(Field::DefaultValue, "defaultValue", shortestNumber(p.defaultValue),
                    shortestNumber(first->defaultValue));
        else if (p.min != first->min)
            differs(Field::Min, "min", shortestNumber(p.min), shortestNumber(first->min));
        else if (p.max != first->max)
            differs(Field::Max, "max", shortestNumber(p.max), shortestNumber(first->max));
        else if (p.step != first->step)
            differs(Field::Step, "step", shortestNumber(p.step), shortestNumber(first->step));
    });

    // Value overrides name the preset's parameters, each once, within their range.
    QSet<QByteArray> overridden;
    for (std::int32_t k = 0; k < preset.valueOverrideCount; ++k) {
        const ValueOverride& o = preset.valueOverrides[k];
        const char* id = declText(o.id);
        const ParamDecl* param = declared.value(id);
        if (overridden.contains(id))
            fail(&o, Field::Id, "preset '%s': value override '%s' is given twice", name, id);
        else if (!param)
            fail(&o, Field::Id, "preset '%s': value override '%s' is no parameter of the preset",
                 name, id);
        else if (usable(&o, {Field::Value}) && usable(param, {Field::Min, Field::Max}) &&
                 !(param->min <= o.value && o.value <= param->max))
            fail(&o, Field::Value,
                 "preset '%s': value override '%s' %s is outside min %s to max %s", name, id,
                 shortestNumber(o.value).constData(), shortestNumber(param->min).constData(),
                 shortestNumber(param->max).constData());
        overridden.insert(id);
    }
}

} // namespace

QList<CatalogFailure> catalogRuleFailures(const CatalogView& catalog, const CatalogPlaces* places) {
    Checker checker(places);
    QSet<QByteArray> names;
    QHash<QByteArray, QByteArray> stems;
    for (const PresetDecl& preset : catalog.presets) {
        checker.checkPreset(preset, names, stems);
        const char* name = declText(preset.name);
        if (*name && !names.contains(name)) {
            names.insert(name);
            if (!stems.contains(stem(name)))
                stems.insert(stem(name), name);
        }
    }
    // Shared tables that no preset uses are checked on their own.
    for (const SharedPasses& list : catalog.sharedPasses) {
        for (std::int32_t i = 0; i < list.passCount; ++i) {
            const PassDecl& d = list.passes[i];
            checker.checkPass(d, QByteArray("pass list '") + list.name + "' pass " +
                                     QByteArray::number(i) + " ('" + declText(d.shader) + "')");
        }
    }
    for (const SharedParams& list : catalog.sharedParams) {
        for (std::int32_t k = 0; k < list.paramCount; ++k)
            checker.checkParam(list.params[k]);
    }
    return checker.failures;
}

} // namespace loomcast
