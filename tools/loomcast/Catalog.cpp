// The built-in catalog's view, the storage of a file catalog, and the catalog's rules: every
// check a catalog must pass before its presets are compiled.

#include "Catalog.h"
#include "CatalogFields.h"
#include "Diagnostics.h"
#include "ManifestWriter.h"
#include "NearMiss.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

namespace loomcast {

using namespace FirstPartyPresetSource;

// Hands out the compiled-in tables as a catalog, stores the texts and source positions of one read
// from a file, and judges either kind by the same rules. CatalogPlaces is keyed by the addresses
// of records and fields, so those records must stay where they are from the moment their places
// are set until the check is over. catalogRuleFailures drives one Checker over the presets in
// order, then over the shared tables, and the Checker remembers by address what it has already
// judged. A broken rule is added to a list rather than ending the run, and a field whose value was
// refused keeps quiet the rules that ask about it. With no places given, as for the built-in
// tables, nothing counts as refused and positions stay at their default.
CatalogView builtInCatalog() {
    return {kPresets, kSharedParams, kSharedPasses};
}

// Only appends and marks the table unsorted; find() sorts and merges on the next lookup. The
// running number in each entry tells apart two entries for one address.
void CatalogPlaces::setRecord(const void* record, TextPosition at) {
    records_.push_back({record, at, std::uint32_t(records_.size()), false});
    recordsSorted_ = false;
}

// The refused flag belongs to the entry, so when several entries for one field are merged, the
// flag of the entry that is kept decides. anyRefused_ is never cleared here; it only tells
// refused() whether a search is worth making.
void CatalogPlaces::setField(const void* field, TextPosition at, bool refused) {
    fields_.push_back({field, at, std::uint32_t(fields_.size()), refused});
    fieldsSorted_ = false;
    anyRefused_ = anyRefused_ || refused;
}

// Sorts on first use after a change, then answers by binary search. The lookups are const yet may
// reorder and shrink the vectors here. The pointer returned points into the vector, so it must not
// be held across a later setRecord or setField.
const CatalogPlaces::Place* CatalogPlaces::find(std::vector<Place>& places, bool& sorted,
                                                const void* address) {
    // std::less gives a total order even for pointers into unrelated objects, where a plain <
    // promises none. The order number breaks ties because std::sort does not keep equal elements
    // in sequence.
    const auto before = [](const Place& a, const Place& b) {
        return std::less<const void*>()(a.address, b.address) ||
               (a.address == b.address && a.order < b.order);
    };
    if (!sorted) {
        // In order of address, the last one set at each kept.
        std::sort(places.begin(), places.end(), before);
        // Compacts in place: an entry with the same address as the last kept one overwrites it,
        // otherwise it is appended. Entries (A,0), (A,3), (B,1) become (A,3), (B,1), since the
        // higher order number sorts last within an address.
        auto kept = places.begin();
        for (auto it = places.begin(); it != places.end(); ++it) {
            if (kept != places.begin() && (kept - 1)->address == it->address)
                *(kept - 1) = *it;
            else
                *kept++ = *it;
        }
        places.erase(kept, places.end());
        sorted = true;
    }
    // lower_bound gives the first address not below the wanted one, which may be a different
    // address or the end, hence the two tests that follow.
    const auto found = std::lower_bound(places.cbegin(), places.cend(), address,
                                        [](const Place& place, const void* value) {
                                            return std::less<const void*>()(place.address, value);
                                        });
    return found != places.cend() && found->address == address ? &*found : nullptr;
}

// Falls back from the field to its record, so a rule broken by a field that has no place of its
// own is still reported at the record's table. With neither known, the default position is
// returned.
TextPosition CatalogPlaces::at(const void* record, const void* field) const {
    if (const Place* found = find(fields_, fieldsSorted_, field))
        return found->at;
    const Place* table = find(records_, recordsSorted_, record);
    return table ? table->at : TextPosition();
}

// Looks at the field alone, without falling back to its record. A field that was never given a
// place counts as not refused.
bool CatalogPlaces::refused(const void* field) const {
    if (!anyRefused_)
        return false;
    const Place* found = find(fields_, fieldsSorted_, field);
    return found && found->refused;
}

CatalogView FileCatalog::view() const {
    return {presets, sharedParams, sharedPasses};
}

// Stores each distinct text once and returns the same pointer for equal texts. The pointer lasts
// as long as the string held in texts_. Texts are compared over their full length, so one with a
// zero byte inside is kept whole, though a reader of the C string stops at that byte.
const char* FileCatalog::keep(std::string_view text) {
    const QByteArrayView key(text.data(), qsizetype(text.size()));
    const auto held = textsHeld_.constFind(key);
    // The key found views a kept std::string, so its data ends in a zero byte even though the
    // argument's need not.
    if (held != textsHeld_.constEnd())
        return held->data();
    const std::string& kept = texts_.emplace_back(text);
    // The key must view the kept copy and not the argument, whose characters may be gone after the
    // call. For the same reason the strings in texts_ must not move or change while textsHeld_
    // refers to them.
    textsHeld_.insert(QByteArrayView(kept.data(), qsizetype(kept.size())));
    return kept.c_str();
}

// The characters are compared as ASCII ranges, so the locale has no say and the bytes of a
// non-ASCII letter are refused. '-' is allowed here but not in isWord: "crt-soft" is a name and
// not a word.
bool isName(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

namespace {

// The extensions of a preset's text in the application's resources.
constexpr const char* kExtensions[] = {"glslp", "glsl"};

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Letters, digits and '_', at least one: the names a directive can refer to.
bool isWord(const char* text) {
    // Null is treated like an empty text: neither is a word. A leading digit is accepted, so "2x"
    // passes.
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

// A field's value as a message shows it: a text in single quotes, a number in its shortest form.
template <typename Record>
QByteArray shownValue(const Record& record, const Field<Record>& field) {
    // The variant holds which kind of member pointer the field has, and if constexpr compiles just
    // the branch that fits it. The last branch takes what is left, members with a count, and shows
    // the size alone, for example "3 records".
    return std::visit(
        [&record](const auto& m) -> QByteArray {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, const char * Record::*>)
                return QByteArray("'") + declText(record.*m) + "'";
            else if constexpr (std::is_same_v<M, float Record::*>)
                return shortestNumber(record.*m);
            else if constexpr (std::is_same_v<M, bool Record::*>)
                return record.*m ? "true" : "false";
            else if constexpr (std::is_same_v<M, std::int32_t Record::*>)
                return QByteArray::number(record.*m);
            else if constexpr (std::is_same_v<M, ChoiceField<Record>>)
                return QByteArray::number(record.*m.member);
            else
                return QByteArray::number(record.*m.count) + " records";
        },
        field.member);
}

// What a pass's lines name it by ("preset 'x' pass 3 ('shader')"), made only when a line needs
// it: most catalogs break no rule.
class PassContext {
public:
    // Keeps the pointers without copying the texts, so the owner's name and the shader must
    // outlive the context.
    PassContext(const char* kind, const char* owner, std::int32_t index, const char* shader)
        : kind_(kind), owner_(owner), index_(index), shader_(shader) {}

    const char* text() const {
        // A null QByteArray means "not built yet". The built text is never empty, so this runs at
        // most once per context, and the pointer returned lasts as long as the context does.
        if (text_.isNull())
            text_ = QByteArray(kind_) + " '" + owner_ + "' pass " + QByteArray::number(index_) +
                    " ('" + declText(shader_) + "')";
        return text_.constData();
    }

private:
    const char* kind_;
    const char* owner_;
    std::int32_t index_;
    const char* shader_;
    mutable QByteArray text_;
};

// The words of `texts` as a list, for a near miss among them.
QStringList wordList(const std::vector<const char*>& texts) {
    QStringList words;
    for (const char* text : texts)
        words.append(fromDecl(text));
    return words;
}

// Collects the failures of one run over a catalog. The two sets of checked records must live as
// long as that run, because they are what stops a table shared by several presets from being
// reported again for each of them.
class Checker {
public:
    explicit Checker(const CatalogPlaces* places) : places_(places) {}

    QList<Diagnostic> failures;

    // True when the rule may look at these fields of `record`: none of them had its value
    // refused.
    template <typename Record, typename... Members>
    bool usable(const Record& record, Members Record::*... members) const {
        // The fold is true as soon as one of the members was refused. A rule that compares two
        // fields names both here, so a single refused value silences it instead of giving a second
        // message about the same mistake.
        return !places_ || !(places_->refused(record, members) || ...);
    }

    // The same for a field of the record's table.
    template <typename Record>
    bool usable(const Record& record, const Field<Record>& field) const {
        return !places_ || !places_->refused(fieldAddress(record, field.member));
    }
    template <typename Record>
    TextPosition placeOf(const Record& record, const Field<Record>& field) const {
        return places_ ? places_->at(&record, fieldAddress(record, field.member)) : TextPosition();
    }

    // The place of `member` of `record`, where a rule it breaks is reported.
    template <typename Record, typename Member>
    TextPosition placeOf(const Record& record, Member Record::*member) const {
        return places_ ? places_->at(record, member) : TextPosition();
    }

    // " at <line>:<column>" of a place in the file, where a line names a second place; nothing
    // for the built-in catalog, which has no places.
    QByteArray atPlace(TextPosition at) const {
        return places_ ? " at " + QByteArray::number(at.line) + ':' + QByteArray::number(at.column)
                       : QByteArray();
    }

    // Keeps a broken rule.
    [[gnu::format(printf, 3, 4)]] void fail(TextPosition at, const char* format, ...) {
        // The format attribute counts the implicit this as argument 1, which makes the format
        // number 3 and the values number 4. The message is built before returning, so callers may
        // pass constData() of temporaries, which live until the end of the calling expression.
        std::va_list args;
        va_start(args, format);
        QByteArray message = formatted(format, args);
        va_end(args);
        failures.append({{places_ ? places_->file : QByteArray(), at, true}, std::move(message)});
    }

    void checkParam(const ParamDecl& p);
    void checkPass(const PassDecl& d, const PassContext& context);
    void checkPreset(const PresetDecl& preset,
                     const QHash<QByteArray, const PresetDecl*>& earlierNames,
                     const QHash<QByteArray, const PresetDecl*>& earlierStems);

    // Keyed by address, not by content: one record reached twice is checked once, while two equal
    // records in different tables are each checked.
    QSet<const ParamDecl*> checkedParams;
    QSet<const PassDecl*> checkedPasses;

private:
    const CatalogPlaces* places_;
};

// Judges a parameter by itself. Whether declarations of the same id agree with each other is left
// to checkPreset, which sees them together.
void Checker::checkParam(const ParamDecl& p) {
    if (checkedParams.contains(&p))
        return;
    checkedParams.insert(&p);
    const char* id = declText(p.id);
    if (usable(p, &ParamDecl::id)) {
        if (!*id)
            fail(placeOf(p, &ParamDecl::id), "a parameter's id is empty");
        else if (!isWord(id))
            fail(placeOf(p, &ParamDecl::id),
                 "parameter id '%s' is not a word (letters, digits and '_')", id);
    }
    if (usable(p, &ParamDecl::description) && !*declText(p.description))
        fail(placeOf(p, &ParamDecl::description), "parameter '%s' has an empty description", id);
    // Both the default and the step are measured against the range, so neither is checked when one
    // of its ends was refused.
    if (!usable(p, &ParamDecl::min, &ParamDecl::max))
        return;
    // Written as a negated comparison so that NaN at either end fails too. An empty or reversed
    // range ends the check, as the rules below would otherwise report a default or step for a
    // fault of the range.
    if (!(p.min < p.max)) {
        fail(placeOf(p, &ParamDecl::max), "parameter '%s': max %s is not above min %s", id,
             shortestNumber(p.max).constData(), shortestNumber(p.min).constData());
        return;
    }
    if (usable(p, &ParamDecl::defaultValue) &&
        !(p.min <= p.defaultValue && p.defaultValue <= p.max))
        fail(placeOf(p, &ParamDecl::defaultValue),
             "parameter '%s': defaultValue %s is outside min %s to max %s", id,
             shortestNumber(p.defaultValue).constData(), shortestNumber(p.min).constData(),
             shortestNumber(p.max).constData());
    // The step may equal the whole range but not exceed it: with min 0 and max 1, a step of 1
    // passes, while 0, 1.5 and NaN fail.
    if (usable(p, &ParamDecl::step) && !(p.step > 0.0f && p.step <= p.max - p.min))
        fail(placeOf(p, &ParamDecl::step),
             "parameter '%s': step %s is not above 0 and at most max - min (%s)", id,
             shortestNumber(p.step).constData(), shortestNumber(p.max - p.min).constData());
}

// The rules of a pass on its own; `context` names it.
void Checker::checkPass(const PassDecl& d, const PassContext& context) {
    // The parameters go first, so their failures stand before those of the pass.
    for (std::int32_t k = 0; k < d.paramCount; ++k)
        checkParam(d.params[k]);
    // A pass used by several presets is judged under the context it is first met with, so its
    // messages name that first preset and the index there.
    if (checkedPasses.contains(&d))
        return;
    checkedPasses.insert(&d);
    const char* shader = declText(d.shader);
    if (usable(d, &PassDecl::shader)) {
        if (!*shader)
            fail(placeOf(d, &PassDecl::shader), "%s: shader is empty", context.text());
        else if (!isName(declText(shader)))
            fail(placeOf(d, &PassDecl::shader),
                 "%s: shader '%s' may hold only letters, digits, '-' and '_'", context.text(),
                 shader);
    }
    if (usable(d, &PassDecl::alias) && *declText(d.alias) && !isWord(d.alias))
        fail(placeOf(d, &PassDecl::alias), "%s: alias '%s' is not a word (letters, digits and '_')",
             context.text(), d.alias);
    if (usable(d, &PassDecl::scaleSource) && (d.scaleSource < 0 || d.scaleSource > 2))
        fail(placeOf(d, &PassDecl::scaleSource), "%s: scaleSource %d is not 0, 1 or 2",
             context.text(), int(d.scaleSource));
    // Means nothing when scaleSource is out of range or was refused. That is why the rules that
    // use it for another field also ask whether scaleSource is usable.
    const bool absolute = d.scaleSource == 2;
    if (usable(d, &PassDecl::scaleSource, &PassDecl::absoluteWidth) && !absolute &&
        d.absoluteWidth != 0)
        fail(placeOf(d, &PassDecl::absoluteWidth),
             "%s: absoluteWidth %d needs scaleSource \"Absolute\"", context.text(),
             int(d.absoluteWidth));
    if (usable(d, &PassDecl::scaleSource, &PassDecl::absoluteHeight) && !absolute &&
        d.absoluteHeight != 0)
        fail(placeOf(d, &PassDecl::absoluteHeight),
             "%s: absoluteHeight %d needs scaleSource \"Absolute\"", context.text(),
             int(d.absoluteHeight));
    if (usable(d, &PassDecl::wrapMode) && (d.wrapMode < 0 || d.wrapMode > 2))
        fail(placeOf(d, &PassDecl::wrapMode), "%s: wrapMode %d is not 0, 1 or 2", context.text(),
             int(d.wrapMode));

    // An empty text counts as no constantBlackWhenZero at all, the same as a null one.
    const bool constantBlack = *declText(d.constantBlackWhenZero) != '\0';
    if (usable(d, &PassDecl::constantBlackAlpha)) {
        // Values other than 0 and 1 are caught first, so the second rule can only meet 0. An alpha
        // of 0.5 gets the first message, an alpha of 0 without a constantBlackWhenZero gets the
        // second, and an alpha of 1 passes with or without one.
        if (d.constantBlackAlpha != 0.0f && d.constantBlackAlpha != 1.0f)
            fail(placeOf(d, &PassDecl::constantBlackAlpha),
                 "%s: constantBlackAlpha %s is not 0 or 1", context.text(),
                 shortestNumber(d.constantBlackAlpha).constData());
        else if (!constantBlack && d.constantBlackAlpha != 1.0f &&
                 usable(d, &PassDecl::constantBlackWhenZero))
            fail(placeOf(d, &PassDecl::constantBlackAlpha),
                 "%s: constantBlackAlpha %s needs a constantBlackWhenZero", context.text(),
                 shortestNumber(d.constantBlackAlpha).constData());
    }
    // At most one of these two conflicts is reported, the mipmap first. The conflict with feedback
    // is checked in checkPreset, because a pass can also become a feedback pass through the
    // preset's feedbackPassIndex.
    if (constantBlack && usable(d, &PassDecl::constantBlackWhenZero)) {
        if (d.mipmap && usable(d, &PassDecl::mipmap))
            fail(placeOf(d, &PassDecl::constantBlackWhenZero),
                 "%s: constantBlackWhenZero on a mipmapped pass", context.text());
        else if (d.cacheByParameters && usable(d, &PassDecl::cacheByParameters))
            fail(placeOf(d, &PassDecl::constantBlackWhenZero),
                 "%s: constantBlackWhenZero on a pass cached by parameters", context.text());
    }
    if (d.shareConstantBlack && usable(d, &PassDecl::shareConstantBlack)) {
        if (!constantBlack && usable(d, &PassDecl::constantBlackWhenZero))
            fail(placeOf(d, &PassDecl::shareConstantBlack),
                 "%s: shareConstantBlack needs a "
                 "constantBlackWhenZero",
                 context.text());
        else if (d.wrapMode != 1 && usable(d, &PassDecl::wrapMode))
            fail(placeOf(d, &PassDecl::shareConstantBlack),
                 "%s: shareConstantBlack needs wrapMode 1", context.text());
    }
    if (d.cacheByParameters && !absolute &&
        usable(d, &PassDecl::cacheByParameters, &PassDecl::scaleSource))
        fail(placeOf(d, &PassDecl::cacheByParameters),
             "%s: cacheByParameters needs scaleSource \"Absolute\"", context.text());
}

// The two maps must hold only presets that come before this one, so a clash is reported on the
// later preset and points back to the earlier. The order inside matters too: parameters are
// gathered before the passes and overrides that refer to them are judged.
void Checker::checkPreset(const PresetDecl& preset,
                          const QHash<QByteArray, const PresetDecl*>& earlierNames,
                          const QHash<QByteArray, const PresetDecl*>& earlierStems) {
    const char* name = declText(preset.name);
    // One message at most for a name. Equal names also have equal stems, so the name is looked up
    // before the stem; the stem rule is then left with pairs such as 'a-b' and 'a_b'.
    if (usable(preset, &PresetDecl::name)) {
        if (!*name)
            fail(placeOf(preset, &PresetDecl::name), "a preset's name is empty");
        else if (!isName(declText(name)))
            fail(placeOf(preset, &PresetDecl::name),
                 "preset name '%s' may hold only letters, digits, '-' and '_'", name);
        else if (const PresetDecl* earlier = earlierNames.value(name))
            fail(placeOf(preset, &PresetDecl::name),
                 "preset name '%s' is taken by an earlier preset%s", name,
                 atPlace(placeOf(*earlier, &PresetDecl::name)).constData());
        else if (const PresetDecl* earlier = earlierStems.value(stem(name)))
            fail(placeOf(preset, &PresetDecl::name),
                 "preset name '%s' makes the same identifiers as preset '%s'%s ('-' becomes '_')",
                 name, declText(earlier->name),
                 atPlace(placeOf(*earlier, &PresetDecl::name)).constData());
    }
    // The extension makes the header's resource path of the preset's text.
    const char* extension = declText(preset.extension);
    // The comparison is exact, case included: "GLSLP" is refused.
    if (usable(preset, &PresetDecl::extension) &&
        std::none_of(
            std::begin(kExtensions), std::end(kExtensions),
            [extension](const char* known) { return std::strcmp(extension, known) == 0; })) {
        QStringList known;
        for (const char* k : kExtensions)
            known.append(QLatin1StringView(k));
        fail(placeOf(preset, &PresetDecl::extension),
             "preset '%s' extension '%s' is not \"glslp\" or \"glsl\"%s", name, extension,
             didYouMean(fromDecl(extension), known).constData());
    }
    // Without a usable pass table the check stops here, and the value overrides go unchecked as
    // well. Otherwise each reference to a parameter or alias could be reported as unknown because
    // of this one fault.
    if (!usable(preset, &PresetDecl::passes))
        return;
    if (preset.passCount <= 0) {
        fail(placeOf(preset, &PresetDecl::passes), "preset '%s' has no passes", name);
        return;
    }
    // Stays -1, meaning no pass, when the index is refused or out of range, so a bad index is not
    // also reported through the feedback rules. With 3 passes, -1 to 2 are accepted and 3 is
    // reported with the range 0 to 2.
    std::int32_t feedbackIndex = -1;
    if (usable(preset, &PresetDecl::feedbackPassIndex)) {
        if (preset.feedbackPassIndex < -1 || preset.feedbackPassIndex >= preset.passCount)
            fail(placeOf(preset, &PresetDecl::feedbackPassIndex),
                 "preset '%s' feedbackPassIndex %d is not -1 or a pass index (0 to %d)", name,
                 int(preset.feedbackPassIndex), int(preset.passCount - 1));
        else
            feedbackIndex = preset.feedbackPassIndex;
    }

    // The first declaration of each id, which the parameter list takes; the ids in that order.
    QHash<QByteArrayView, const ParamDecl*> declared;
    // A hash has no order of its own, so the ids are listed beside it to offer near misses in
    // order of declaration.
    std::vector<const char*> ids;
    forEachParamDecl(preset, [&](const ParamDecl& p) {
        const char* id = declText(p.id);
        // Tested before inserting because QHash::insert would replace the first declaration with
        // the later one.
        if (!declared.contains(id)) {
            declared.insert(id, &p);
            ids.push_back(id);
        }
    });

    // The aliases of the passes checked so far, each with its first pass; and in pass order.
    QHash<QByteArrayView, const PassDecl*> aliases;
    std::vector<const char*> aliasOrder;
    // Passes are taken in order, and a pass's own alias is entered last. An extentAlias can
    // therefore refer neither to its own pass nor to a later one: if pass 1 has both alias and
    // extentAlias "blur", it fails unless pass 0 carries "blur".
    for (std::int32_t i = 0; i < preset.passCount; ++i) {
        const PassDecl& d = preset.passes[i];
        const PassContext context("preset", name, i, d.shader);
        checkPass(d, context);
        // A pass is a feedback pass by its own flag or by the preset's index; the rules below
        // treat both alike.
        const bool feedback = d.feedback || i == feedbackIndex;
        const char* extent = declText(d.extentAlias);
        if (*extent && usable(d, &PassDecl::extentAlias) && !aliases.contains(extent))
            fail(placeOf(d, &PassDecl::extentAlias),
                 "%s: extentAlias '%s' is the alias of no earlier pass%s", context.text(), extent,
                 didYouMean(fromDecl(extent), wordList(aliasOrder)).constData());
        const char* black = declText(d.constantBlackWhenZero);
        // The parameter must exist somewhere in the preset, not necessarily on this pass, since
        // the ids were gathered from the whole preset beforehand.
        if (*black && usable(d, &PassDecl::constantBlackWhenZero)) {
            if (!declared.contains(black))
                fail(placeOf(d, &PassDecl::constantBlackWhenZero),
                     "%s: constantBlackWhenZero '%s' is no parameter of the preset%s",
                     context.text(), black, didYouMean(fromDecl(black), wordList(ids)).constData());
            else if (feedback && usable(d, &PassDecl::feedback))
                fail(placeOf(d, &PassDecl::constantBlackWhenZero),
                     "%s: constantBlackWhenZero on a feedback pass", context.text());
        }
        if (d.cacheByParameters && feedback &&
            usable(d, &PassDecl::cacheByParameters, &PassDecl::feedback))
            fail(placeOf(d, &PassDecl::cacheByParameters),
                 "%s: cacheByParameters on a feedback pass", context.text());
        const char* alias = declText(d.alias);
        if (*alias && usable(d, &PassDecl::alias)) {
            // A repeated alias is reported but does not replace the first holder, so a third pass
            // with the same alias is also pointed to the first.
            if (const PassDecl* earlier = aliases.value(alias)) {
                fail(placeOf(d, &PassDecl::alias), "%s: alias '%s' is carried by an earlier pass%s",
                     context.text(), alias,
                     atPlace(placeOf(*earlier, &PassDecl::alias)).constData());
            } else {
                aliases.insert(alias, &d);
                aliasOrder.push_back(alias);
            }
        }
    }

    // An id declared again must be declared the same way: the first field that differs is named,
    // at the later of the two declarations in the file, with the earlier one's place.
    static_assert(std::string_view(RecordFields<ParamDecl>::kFields[0].key) == "id");
    // Skips the id, which is equal by construction because the first declaration is looked up by
    // it. The assertion above guards this: were the id not the first field, another field would go
    // uncompared here.
    const auto repeated = std::span(RecordFields<ParamDecl>::kFields).subspan(1);
    forEachParamDecl(preset, [&](const ParamDecl& p) {
        const ParamDecl* first = declared.value(declText(p.id));
        // The same record can be reached more than once, and the first declaration meets itself in
        // this walk; neither is a repetition.
        if (first == &p || !first)
            return;
        // One refused field on either side drops the whole comparison, since the difference found
        // could come from that field.
        for (const Field<ParamDecl>& field : repeated) {
            if (!usable(p, field) || !usable(*first, field))
                return;
        }
        const Field<ParamDecl>* field = firstDifference(p, *first);
        if (!field)
            return;
        const bool inFileOrder = !comesBefore(placeOf(p, *field), placeOf(*first, *field));
        const ParamDecl& earlier = inFileOrder ? *first : p;
        const ParamDecl& later = inFileOrder ? p : *first;
        fail(placeOf(later, *field),
             "preset '%s': parameter '%s' is declared again with another %s (%s, first %s%s)", name,
             declText(p.id), field->key, shownValue(later, *field).constData(),
             shownValue(earlier, *field).constData(),
             atPlace(placeOf(earlier, *field)).constData());
    });

    // Value overrides name the preset's parameters, each once, within their range.
    QSet<QByteArrayView> overridden;
    // The chain gives one message per override. A repeat is tested before an unknown id, so an
    // unknown id given twice is reported once as no parameter and once as given twice. The range
    // is that of the first declaration, ends included: with min 0 and max 2, an override of 2
    // passes and 2.5 fails.
    for (std::int32_t k = 0; k < preset.valueOverrideCount; ++k) {
        const ValueOverride& o = preset.valueOverrides[k];
        const char* id = declText(o.id);
        const ParamDecl* param = declared.value(id);
        if (overridden.contains(id))
            fail(placeOf(o, &ValueOverride::id), "preset '%s': value override '%s' is given twice",
                 name, id);
        else if (!param)
            fail(placeOf(o, &ValueOverride::id),
                 "preset '%s': value override '%s' is no parameter of the preset%s", name, id,
                 didYouMean(fromDecl(id), wordList(ids)).constData());
        else if (usable(o, &ValueOverride::value) &&
                 usable(*param, &ParamDecl::min, &ParamDecl::max) &&
                 !(param->min <= o.value && o.value <= param->max))
            fail(placeOf(o, &ValueOverride::value),
                 "preset '%s': value override '%s' %s is outside min %s to max %s", name, id,
                 shortestNumber(o.value).constData(), shortestNumber(param->min).constData(),
                 shortestNumber(param->max).constData());
        // Entered whatever the outcome above, so a repeat is noticed even when the first one was
        // itself at fault.
        overridden.insert(id);
    }
}

} // namespace

// Returns the failures in the order they were found, not sorted by position; an empty list means
// that no rule was found broken. places may be null, and if given must match the records of this
// catalog, since lookups go by address.
QList<Diagnostic> catalogRuleFailures(const CatalogView& catalog, const CatalogPlaces* places) {
    Checker checker(places);
    // The earlier presets by name and by identifier stem, each with the first that took it.
    QHash<QByteArray, const PresetDecl*> names;
    QHash<QByteArray, const PresetDecl*> stems;
    for (const PresetDecl& preset : catalog.presets) {
        // Must come before the preset enters the maps, or it would clash with its own name.
        checker.checkPreset(preset, names, stems);
        const char* name = declText(preset.name);
        // A preset that failed still enters its name, and the first holder stays. After 'a-b', a
        // preset 'a_b' fails on its stem but takes the name 'a_b', so a third preset 'a_b' is told
        // that its name is taken by the second.
        if (*name && !names.contains(name)) {
            names.insert(name, &preset);
            if (!stems.contains(stem(name)))
                stems.insert(stem(name), &preset);
        }
    }
    // Shared tables that no preset uses are checked on their own.
    for (const SharedPasses& list : catalog.sharedPasses) {
        // Runs after the presets on purpose: passes they reached are already marked as checked,
        // and their messages name the preset instead of the list. The references between passes,
        // such as extentAlias, are not judged here, as they need a preset.
        for (std::int32_t i = 0; i < list.count; ++i) {
            const PassDecl& d = list.items[i];
            checker.checkPass(d, PassContext("pass list", list.name, i, d.shader));
        }
    }
    // Comes last for the same reason: parameters already met through a preset or a pass list are
    // skipped by checkParam.
    for (const SharedParams& list : catalog.sharedParams) {
        for (std::int32_t k = 0; k < list.count; ++k)
            checker.checkParam(list.items[k]);
    }
    return checker.failures;
}

} // namespace loomcast
