// The fields of the catalog's records, one table per record: the key a catalog file writes, the
// member it fills, its kind (the member's type), whether it is required, and what it means. The
// reader, the writer, the equality of records, the rules' places and the schema all work from
// these rows, in their order, which is the order a printed catalog writes the keys in; a field's
// default is its member's default (FirstPartyPresets.h).

#pragma once

#include "FirstPartyPresets.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

namespace loomcast {

using FirstPartyPresetSource::ParamDecl;
using FirstPartyPresetSource::PassDecl;
using FirstPartyPresetSource::PresetDecl;
using FirstPartyPresetSource::ValueOverride;

// A field that holds a list: the member that points at its records and the one that counts them.
// A list of parameters or passes is written as the name of a shared list or inline; the value
// overrides as a table from id to value.
template <typename Record, typename Item>
struct ListField {
    const Item* Record::*items;
    std::int32_t Record::*count;
};

// A field that holds one of `names`, kept as its index.
template <typename Record>
struct ChoiceField {
    std::int32_t Record::*member;
    std::span<const char* const> names;
};

// The member a field fills: a text, a boolean, an integer, a number, a choice or a list.
template <typename Record>
using FieldMember = std::variant<const char * Record::*, bool Record::*, std::int32_t Record::*,
                                 float Record::*, ChoiceField<Record>, ListField<Record, ParamDecl>,
                                 ListField<Record, PassDecl>, ListField<Record, ValueOverride>>;

template <typename Record>
struct Field {
    const char* key;
    FieldMember<Record> member;
    bool required;
    const char* description; // one line, for the schema
};

// The table of each record, with the words its messages use ("a pass has no 'shader'", "no pass
// list named 'x' (passLists)").
template <typename Record>
struct RecordFields;

inline constexpr const char* kScaleSourceNames[] = {"Source", "Viewport", "Absolute"};

template <>
struct RecordFields<ParamDecl> {
    static constexpr const char* kNoun = "parameter";
    static constexpr const char* kPlural = "parameters";
    static constexpr const char* kListsKey = "paramLists";
    static constexpr const char* kDescription =
        "A user-interface parameter that a pass declares; all six keys are required.";
    static constexpr Field<ParamDecl> kFields[] = {
        {"id", &ParamDecl::id, true,
         "The id the shaders' //! param lines and the .glslp text name: letters, digits and _."},
        {"description", &ParamDecl::description, true, "The user-interface label, not empty."},
        {"defaultValue", &ParamDecl::defaultValue, true, "The default, within min to max."},
        {"min", &ParamDecl::min, true, "The smallest value offered; below max."},
        {"max", &ParamDecl::max, true, "The largest value offered; above min."},
        {"step", &ParamDecl::step, true, "The user-interface step: above 0 and at most max - min."},
    };
};

template <>
struct RecordFields<PassDecl> {
    static constexpr const char* kNoun = "pass";
    static constexpr const char* kPlural = "passes";
    static constexpr const char* kListsKey = "passLists";
    static constexpr const char* kDescription = "One full-screen pass, in execution order.";
    static constexpr Field<PassDecl> kFields[] = {
        {"shader", &PassDecl::shader, true,
         "The component: vulkan/components/<shader>.slang (or .frag); letters, digits, - and _."},
        {"alias", &PassDecl::alias, false,
         "A name later passes sample (//! input) or size by (extentAlias); unique in the preset."},
        {"linearFilter", &PassDecl::linearFilter, false,
         "Linear rather than nearest filtering when the output is sampled."},
        {"scaleSource", ChoiceField<PassDecl>{&PassDecl::scaleSource, kScaleSourceNames}, false,
         "What the target size derives from."},
        {"scaleX", &PassDecl::scaleX, false, "The horizontal scale factor."},
        {"scaleY", &PassDecl::scaleY, false, "The vertical scale factor."},
        {"absoluteWidth", &PassDecl::absoluteWidth, false,
         "The width in pixels; only with scaleSource \"Absolute\"."},
        {"absoluteHeight", &PassDecl::absoluteHeight, false,
         "The height in pixels; only with scaleSource \"Absolute\"."},
        {"wrapMode", &PassDecl::wrapMode, false, "0, 1 or 2, passed to the application unchanged."},
        {"params", ListField<PassDecl, ParamDecl>{&PassDecl::params, &PassDecl::paramCount}, false,
         "The parameters this pass declares: the name of a list of paramLists, or an array."},
        {"mipmap", &PassDecl::mipmap, false, "The output is mipmapped."},
        {"cacheByParameters", &PassDecl::cacheByParameters, false,
         "The output depends on the parameters alone; only on an \"Absolute\" pass that is not "
         "a feedback pass."},
        {"constantBlackWhenZero", &PassDecl::constantBlackWhenZero, false,
         "The id of a parameter of the preset whose 0 makes the output constant black."},
        {"constantBlackAlpha", &PassDecl::constantBlackAlpha, false,
         "The alpha of that black, 0 or 1; 1 without constantBlackWhenZero."},
        {"shareConstantBlack", &PassDecl::shareConstantBlack, false,
         "The black may be shared; needs constantBlackWhenZero and wrapMode 1."},
        {"feedback", &PassDecl::feedback, false, "The pass keeps and samples its previous frame."},
        {"extentAlias", &PassDecl::extentAlias, false,
         "The alias of an earlier pass whose output size is this pass's size reference."},
    };
};

template <>
struct RecordFields<PresetDecl> {
    static constexpr const char* kNoun = "preset";
    static constexpr const char* kDescription = "One preset, in the order of the generated header.";
    static constexpr Field<PresetDecl> kFields[] = {
        {"name", &PresetDecl::name, true,
         "The preset's name: letters, digits, - and _; it names <name>.glslp and the header's "
         "arrays."},
        {"feedbackPassIndex", &PresetDecl::feedbackPassIndex, false,
         "The pass whose output survives to the next frame, -1 for none."},
        {"extension", &PresetDecl::extension, false,
         "\"glslp\" for a preset text in the .glslp format, \"glsl\" for a plain shader text."},
        {"vulkanOnly", &PresetDecl::vulkanOnly, false,
         "The application ships no text for the preset and renders only the header's graph."},
        {"passes", ListField<PresetDecl, PassDecl>{&PresetDecl::passes, &PresetDecl::passCount},
         true, "The passes in execution order: the name of a list of passLists, or an array."},
        {"valueOverrides",
         ListField<PresetDecl, ValueOverride>{&PresetDecl::valueOverrides,
                                              &PresetDecl::valueOverrideCount},
         false, "The tuned initial values used while the preset's .glslp is absent: id = value."},
    };
};

// The number of members of a record, an aggregate of scalars and pointers: the most initializers
// its braces take. A place that must still name every member of a record by hand asserts it, so
// that a member added without that place fails the build.
namespace detail {
struct AnyValue {
    template <typename T>
    constexpr operator T() const; // only named in unevaluated braces
};
} // namespace detail

template <typename Record, typename... Given>
constexpr std::size_t memberCount() {
    if constexpr (requires { Record{Given{}..., detail::AnyValue{}}; })
        return memberCount<Record, Given..., detail::AnyValue>();
    else
        return sizeof...(Given);
}

// The members a record's table fills: one a field, two a list (its records and their count).
template <typename Record>
constexpr std::size_t membersOfFields() {
    std::size_t count = 0;
    for (const Field<Record>& field : RecordFields<Record>::kFields) {
        count += std::visit(
            [](const auto& m) -> std::size_t {
                return std::is_member_object_pointer_v<std::decay_t<decltype(m)>> ||
                               std::is_same_v<std::decay_t<decltype(m)>, ChoiceField<Record>>
                           ? 1
                           : 2;
            },
            field.member);
    }
    return count;
}

// Every member of a record has its row.
static_assert(memberCount<ParamDecl>() == membersOfFields<ParamDecl>());
static_assert(memberCount<PassDecl>() == membersOfFields<PassDecl>());
static_assert(memberCount<PresetDecl>() == membersOfFields<PresetDecl>());

// The catalog's top-level keys: the presets, then the lists they name, then the lists those name.
// A catalog is read and printed from the last of them up, so that a list is read before the
// records that name it.
enum class TopLevelKind { Presets, PassLists, ParamLists };

struct TopLevelField {
    const char* key;
    TopLevelKind kind;
    bool required;
    const char* description;
};

inline constexpr TopLevelField kTopLevelFields[] = {
    {"presets", TopLevelKind::Presets, true,
     "The presets, in the order of the generated header; at least one."},
    {"passLists", TopLevelKind::PassLists, false,
     "Pass lists that several presets share, by name."},
    {"paramLists", TopLevelKind::ParamLists, false,
     "Parameter lists that several passes share, by name."},
};

// The address of the member that holds `field` in `record`, which names the field in the places
// of a file catalog (CatalogPlaces).
template <typename Record>
const void* fieldAddress(const Record& record, const FieldMember<Record>& member) {
    return std::visit(
        [&record](const auto& m) -> const void* {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_member_object_pointer_v<M>)
                return &(record.*m);
            else if constexpr (std::is_same_v<M, ChoiceField<Record>>)
                return &(record.*m.member);
            else
                return &(record.*m.items);
        },
        member);
}

// The first field, in table order, in which two records differ, or null: texts by their content
// (null reads as ""), lists by their records, a value override by its id and value.
template <typename Record>
const Field<Record>* firstDifference(const Record& a, const Record& b);

namespace detail {

inline bool sameText(const char* a, const char* b) {
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}

template <typename Item>
bool sameItems(const Item* a, std::int32_t aCount, const Item* b, std::int32_t bCount) {
    if (aCount != bCount)
        return false;
    for (std::int32_t k = 0; k < aCount; ++k) {
        if constexpr (std::is_same_v<Item, ValueOverride>) {
            if (!sameText(a[k].id, b[k].id) || a[k].value != b[k].value)
                return false;
        } else if (firstDifference(a[k], b[k])) {
            return false;
        }
    }
    return true;
}

} // namespace detail

template <typename Record>
const Field<Record>* firstDifference(const Record& a, const Record& b) {
    for (const Field<Record>& field : RecordFields<Record>::kFields) {
        const bool same = std::visit(
            [&a, &b](const auto& m) {
                using M = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<M, const char * Record::*>)
                    return detail::sameText(a.*m, b.*m);
                else if constexpr (std::is_member_object_pointer_v<M>)
                    return a.*m == b.*m;
                else if constexpr (std::is_same_v<M, ChoiceField<Record>>)
                    return a.*m.member == b.*m.member;
                else
                    return detail::sameItems(a.*m.items, a.*m.count, b.*m.items, b.*m.count);
            },
            field.member);
        if (!same)
            return &field;
    }
    return nullptr;
}

} // namespace loomcast
