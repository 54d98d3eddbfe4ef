// The catalog a run compiles: the built-in one, or one read from a file (CatalogReader), in the
// same records, so that the stages are handed the presets whichever it is. Also the catalog's
// own rules, which are checked before any preset is compiled.

#pragma once

#include "Diagnostics.h"
#include "FirstPartyPresets.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace loomcast {

// The presets in the order the header lists them, and the shared tables with the names a
// printed catalog writes them under.
struct CatalogView {
    std::span<const FirstPartyPresetSource::PresetDecl> presets;
    std::span<const FirstPartyPresetSource::SharedParams> sharedParams;
    std::span<const FirstPartyPresetSource::SharedPasses> sharedPasses;
};

CatalogView builtInCatalog();

// Letters, digits, '-' and '_', at least one: the names that make paths and identifiers (preset
// names, shaders) and the names of shared lists, which stand bare as keys.
bool isName(std::string_view text);

// The fields of the records, for the places of a file catalog.
enum class CatalogField {
    Record, // the table of the record itself
    Name,
    FeedbackPassIndex,
    Passes,
    Extension,
    VulkanOnly,
    ValueOverrides,
    Shader,
    Alias,
    LinearFilter,
    ScaleSource,
    ScaleX,
    ScaleY,
    AbsoluteWidth,
    AbsoluteHeight,
    WrapMode,
    Params,
    Mipmap,
    CacheByParameters,
    ConstantBlackWhenZero,
    ConstantBlackAlpha,
    ShareConstantBlack,
    Feedback,
    ExtentAlias,
    Id,
    Description,
    DefaultValue,
    Min,
    Max,
    Step,
    Value,
};
static_assert(int(CatalogField::Value) < 32, "CatalogPlaces::key() keeps a field in 5 bits");

// Where the fields of a file catalog's records stand in the file: the value of a field given, or
// the record's own table for one left out. A field whose value was refused is marked, so that no
// rule is checked on the value put in its place. A place set again replaces the one before. The
// places are kept in one array, sorted on the first look-up after a change: a catalog of many
// records has millions of them.
class CatalogPlaces {
public:
    void set(const void* record, CatalogField field, TextPosition at, bool refused = false);
    TextPosition at(const void* record, CatalogField field) const;
    bool refused(const void* record, CatalogField field) const;

private:
    struct Place {
        std::uint64_t key; // the record's address and the field (key())
        TextPosition at;
        std::uint32_t order; // of the setting, to keep the last one set
        bool refused;
    };
    // One number for a record and a field, ordered by the record's address, then the field.
    static std::uint64_t key(const void* record, CatalogField field) {
        return (std::uint64_t(reinterpret_cast<std::uintptr_t>(record)) << 5) |
               std::uint64_t(field);
    }
    const Place* find(const void* record, CatalogField field) const;

    mutable std::vector<Place> places_;
    mutable bool sorted_ = true;
};

// A catalog read from a file: the records and everything they point to. The records point into
// the catalog's own storage, which does not move, so it is neither copied nor moved.
class FileCatalog {
public:
    FileCatalog() = default;
    FileCatalog(const FileCatalog&) = delete;
    FileCatalog& operator=(const FileCatalog&) = delete;

    CatalogView view() const;

    // Storage for the reader: a text that lives as long as the catalog, and arrays that do not
    // move once made.
    const char* keep(std::string text);
    template <typename T>
    std::vector<T>& array();

    std::vector<FirstPartyPresetSource::PresetDecl> presets;
    std::vector<FirstPartyPresetSource::SharedParams> sharedParams;
    std::vector<FirstPartyPresetSource::SharedPasses> sharedPasses;
    CatalogPlaces places;

private:
    std::deque<std::string> texts_;
    std::deque<std::vector<FirstPartyPresetSource::ParamDecl>> params_;
    std::deque<std::vector<FirstPartyPresetSource::PassDecl>> passes_;
    std::deque<std::vector<FirstPartyPresetSource::ValueOverride>> overrides_;
};

template <>
inline std::vector<FirstPartyPresetSource::ParamDecl>& FileCatalog::array() {
    return params_.emplace_back();
}
template <>
inline std::vector<FirstPartyPresetSource::PassDecl>& FileCatalog::array() {
    return passes_.emplace_back();
}
template <>
inline std::vector<FirstPartyPresetSource::ValueOverride>& FileCatalog::array() {
    return overrides_.emplace_back();
}

// One broken rule: where (a line of 0 where no place is known) and what, as one line's text.
struct CatalogFailure {
    TextPosition at;
    QByteArray message;
};

// Every broken rule of the catalog, in the order the checks find them: names and shaders made of
// letters, digits, '-' and '_' with distinct identifier stems, unique names, passes present and
// feedbackPassIndex among them, ids and aliases that are words, parameter ranges and steps, sizes
// and wrap modes, aliases and extent aliases, the constant black and cache combinations, value
// overrides, and ids declared again in the same six fields. `places` gives the places of a file
// catalog; without it every place is unknown.
QList<CatalogFailure> catalogRuleFailures(const CatalogView& catalog,
                                          const CatalogPlaces* places = nullptr);

} // namespace loomcast
