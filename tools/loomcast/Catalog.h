// The catalog a run compiles: the built-in one, or one read from a file (CatalogReader), in the
// same records, so that the stages are handed the presets whichever it is. Also the catalog's
// own rules, which are checked before any preset is compiled.

#pragma once

#include "Diagnostics.h"
#include "FirstPartyPresets.h"

#include <QByteArray>
#include <QList>
#include <QSet>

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
// names, shaders) and the names of shared lists, which stand bare as keys. The same as a regular
// expression, for the catalog's schema; and the words ids and aliases are (letters, digits and
// '_').
bool isName(std::string_view text);
inline constexpr const char* kNamePattern = "^[A-Za-z0-9_-]+$";
inline constexpr const char* kWordPattern = "^[A-Za-z0-9_]+$";

// Where the records of a file catalog and their fields stand in the file: the value of a field
// given, or the record's own table for one left out. A field is named by the address of the
// member that holds it (fieldAddress()). A field whose value was refused is marked, so that no
// rule is checked on the value put in its place. A place set again replaces the one before.
// `file` is the catalog's path, as it is printed. The places are kept in two arrays, each sorted
// on its first look-up after a change: a catalog of many records has millions of them.
class CatalogPlaces {
public:
    QByteArray file;

    void setRecord(const void* record, TextPosition at);
    void setField(const void* field, TextPosition at, bool refused = false);

    // The place of `field` of `record`, or of the record when the field has none.
    TextPosition at(const void* record, const void* field) const;
    bool refused(const void* field) const;

    // The same for the member `member` of `record`.
    template <typename Record, typename Member>
    TextPosition at(const Record& record, Member Record::*member) const {
        return at(&record, &(record.*member));
    }
    template <typename Record, typename Member>
    bool refused(const Record& record, Member Record::*member) const {
        return refused(&(record.*member));
    }

    // The place of `member` of `record` as a diagnostic's location, which the plain form names
    // too, as it names the catalog's other places.
    template <typename Record, typename Member>
    Location locate(const Record& record, Member Record::*member) const {
        return {file, at(record, member), true};
    }

private:
    struct Place {
        const void* address; // the record's, or the field's member
        TextPosition at;
        std::uint32_t order; // of the setting, to keep the last one set
        bool refused;
    };
    // The place set last at `address` among `places`, sorted first when `sorted` is not.
    static const Place* find(std::vector<Place>& places, bool& sorted, const void* address);

    mutable std::vector<Place> records_;
    mutable std::vector<Place> fields_;
    mutable bool recordsSorted_ = true;
    mutable bool fieldsSorted_ = true;
    bool anyRefused_ = false; // a field was set refused: most files have none
};

// A catalog read from a file: the records and everything they point to. The records point into
// the catalog's own storage, which does not move, so it is neither copied nor moved.
class FileCatalog {
public:
    FileCatalog() = default;
    FileCatalog(const FileCatalog&) = delete;
    FileCatalog& operator=(const FileCatalog&) = delete;

    CatalogView view() const;

    // Storage for the reader: a text that lives as long as the catalog, held once however many
    // records give it (so that they share it, as the built-in records share theirs), and arrays
    // that do not move once made.
    const char* keep(std::string_view text);
    template <typename T>
    std::vector<T>& array();

    std::vector<FirstPartyPresetSource::PresetDecl> presets;
    std::vector<FirstPartyPresetSource::SharedParams> sharedParams;
    std::vector<FirstPartyPresetSource::SharedPasses> sharedPasses;
    CatalogPlaces places;

private:
    std::deque<std::string> texts_;
    QSet<QByteArrayView> textsHeld_; // of texts_, which do not move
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

// Every broken rule of the catalog, in the order the checks find them: names and shaders made of
// letters, digits, '-' and '_' with distinct identifier stems, unique names, an extension of the
// two, passes present and feedbackPassIndex among them, ids and aliases that are words, parameter
// ranges and steps, sizes and wrap modes, aliases and extent aliases, the constant black and cache
// combinations, value overrides, and ids declared again in the same six fields. A name that refers
// to nothing names its near miss; a rule broken by two declarations is reported at the later one
// in the file and names the earlier one's place. `places` gives the file and the places of a file
// catalog, where each line points (in the plain form too); without it every line points at no
// file.
QList<Diagnostic> catalogRuleFailures(const CatalogView& catalog,
                                      const CatalogPlaces* places = nullptr);

} // namespace loomcast
