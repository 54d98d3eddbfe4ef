// Writes a catalog as TOML, one block per record, in the layout docs/catalog.md shows.

#include "CatalogWriter.h"

#include "CatalogFields.h"

#include <QList>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace loomcast {

using namespace FirstPartyPresetSource;

namespace {

// Builds a TOML basic string. A null text comes out as "", since declText() turns it into an empty
// one before the loop dereferences it.
QByteArray quoted(const char* text) {
    QByteArray out = "\"";
    for (const char* c = declText(text); *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (*c == '"' || *c == '\\') {
            out += '\\';
            out += *c;
        } else if (u < 0x20 || u >= 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(u));
            out += escape;
        } else {
            out += *c;
        }
    }
    return out + '"';
}

// A number in its shortest form that reads back as the same float; -0 as a float, since TOML's
// integer -0 is 0.
QByteArray tomlNumber(float value) {
    return value == 0.0f && std::signbit(value) ? QByteArray("-0.0") : shortestNumber(value);
}

// A key as it may stand bare, or quoted.
QByteArray tomlKey(const char* text) {
    const char* c = declText(text);
    return isName(c) ? QByteArray(c) : quoted(c);
}

// The name of the shared list `items` is, or null.
template <typename Item>
const char* sharedName(std::span<const SharedList<Item>> shared, const Item* items,
                       std::int32_t count) {
    for (const SharedList<Item>& list : shared) {
        if (list.items == items && list.count == count && count > 0)
            return list.name;
    }
    return nullptr;
}

const char* sharedName(const CatalogView& catalog, const ParamDecl* items, std::int32_t count) {
    return sharedName(catalog.sharedParams, items, count);
}
const char* sharedName(const CatalogView& catalog, const PassDecl* items, std::int32_t count) {
    return sharedName(catalog.sharedPasses, items, count);
}

// A field's value as TOML writes it, and whether it is written: a required field always, any
// other where it differs from its default. A list is written by writeList().
template <typename Record>
std::optional<QByteArray> scalarValue(const Record& record, const Field<Record>& field) {
    static const Record kDefault{};
    return std::visit(
        [&](const auto& m) -> std::optional<QByteArray> {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, const char * Record::*>) {
                if (field.required || std::strcmp(declText(record.*m), declText(kDefault.*m)) != 0)
                    return quoted(record.*m);
            } else if constexpr (std::is_same_v<M, bool Record::*>) {
                if (field.required || record.*m != kDefault.*m)
                    return QByteArray(record.*m ? "true" : "false");
            } else if constexpr (std::is_same_v<M, std::int32_t Record::*>) {
                if (field.required || record.*m != kDefault.*m)
                    return QByteArray::number(record.*m);
            } else if constexpr (std::is_same_v<M, float Record::*>) {
                // By their bits: -0 is not the default 0.
                if (field.required || std::bit_cast<std::uint32_t>(record.*m) !=
                                          std::bit_cast<std::uint32_t>(kDefault.*m))
                    return tomlNumber(record.*m);
            } else if constexpr (std::is_same_v<M, ChoiceField<Record>>) {
                const std::int32_t index = record.*m.member;
                // A value beyond the names is the default's, as the compiler reads it.
                if (index != kDefault.*m.member && index >= 0 && size_t(index) < m.names.size())
                    return '"' + QByteArray(m.names[size_t(index)]) + '"';
            }
            return std::nullopt;
        },
        field.member);
}

// The rows of a parameter list, one inline table a line, columns aligned; a column is left out
// where no row writes its field.
void writeParamRows(QByteArray& out, const ParamDecl* params, std::int32_t count) {
    const auto& fields = RecordFields<ParamDecl>::kFields;
    constexpr size_t kColumns = std::size(RecordFields<ParamDecl>::kFields);
    std::vector<std::array<QByteArray, kColumns>> rows;
    std::array<qsizetype, kColumns> width{};
    for (std::int32_t k = 0; k < count; ++k) {
        std::array<QByteArray, kColumns>& cells = rows.emplace_back();
        for (size_t c = 0; c < kColumns; ++c) {
            if (const std::optional<QByteArray> value = scalarValue(params[k], fields[c]))
                cells[c] = QByteArray(fields[c].key) + " = " + *value;
        }
    }
    std::vector<size_t> shown;
    for (size_t c = 0; c < kColumns; ++c) {
        for (const auto& cells : rows)
            width[c] = std::max(width[c], cells[c].size());
        if (width[c] > 0)
            shown.push_back(c);
    }
    for (const auto& cells : rows) {
        out += "  {";
        for (size_t s = 0; s < shown.size(); ++s) {
            const size_t c = shown[s];
            const bool last = s + 1 == shown.size();
            const QByteArray cell = cells[c].isEmpty() || last ? cells[c] : cells[c] + ',';
            out += ' ' + cell.leftJustified(width[c] + (last ? 0 : 1), ' ');
        }
        out += " },\n";
    }
}

template <typename Record>
void writeFields(QByteArray& out, const CatalogView& catalog, const Record& record,
                 const QByteArray& table);

// A list field: the name of its shared list, or the list itself (parameters inline, passes as
// tables of their own under `table`, value overrides as one table of ids and values).
template <typename Record, typename Item>
void writeList(QByteArray& out, const CatalogView& catalog, const Field<Record>& field,
               const Item* items, std::int32_t count, const QByteArray& table) {
    const QByteArray key = field.key;
    if constexpr (std::is_same_v<Item, ValueOverride>) {
        if (count <= 0)
            return;
        out += "\n[" + table + '.' + key + "]\n";
        for (std::int32_t k = 0; k < count; ++k)
            out += tomlKey(items[k].id) + " = " + tomlNumber(items[k].value) + '\n';
    } else {
        if (const char* name = sharedName(catalog, items, count)) {
            out += key + " = " + quoted(name) + '\n';
        } else if (count <= 0) {
            if (field.required)
                out += key + " = []\n";
        } else if constexpr (std::is_same_v<Item, ParamDecl>) {
            out += key + " = [\n";
            writeParamRows(out, items, count);
            out += "]\n";
        } else {
            for (std::int32_t i = 0; i < count; ++i) {
                out += "\n[[" + table + '.' + key + "]]\n";
                writeFields(out, catalog, items[i], table + '.' + key);
            }
        }
    }
}

// The keys of a record, in the order of its table; `table` is the name of the record's table
// ("presets"), under which its own tables go.
template <typename Record>
void writeFields(QByteArray& out, const CatalogView& catalog, const Record& record,
                 const QByteArray& table) {
    for (const Field<Record>& field : RecordFields<Record>::kFields) {
        std::visit(
            [&](const auto& m) {
                using M = std::decay_t<decltype(m)>;
                if constexpr (std::is_member_object_pointer_v<M> ||
                              std::is_same_v<M, ChoiceField<Record>>) {
                    if (const std::optional<QByteArray> value = scalarValue(record, field))
                        out += QByteArray(field.key) + " = " + *value + '\n';
                } else {
                    writeList(out, catalog, field, record.*m.items, record.*m.count, table);
                }
            },
            field.member);
    }
}

// A list written as tables of its own must come after every key of its record's table, which
// would otherwise fall into the last of them.
template <typename Record>
constexpr bool tablesLast() {
    bool table = false;
    for (const Field<Record>& field : RecordFields<Record>::kFields) {
        const bool own = std::holds_alternative<ListField<Record, PassDecl>>(field.member) ||
                         std::holds_alternative<ListField<Record, ValueOverride>>(field.member);
        if (table && !own)
            return false;
        table = table || own;
    }
    return true;
}
static_assert(tablesLast<PresetDecl>() && tablesLast<PassDecl>());

} // namespace

QByteArray renderCatalog(const CatalogView& catalog) {
    QByteArray out =
        "# loomcast's preset catalog (docs/catalog.md): the parameter and pass lists that several\n"
        "# records share, then the presets in the order of the generated header.\n";
    for (auto it = std::rbegin(kTopLevelFields); it != std::rend(kTopLevelFields); ++it) {
        const TopLevelField& field = *it;
        switch (field.kind) {
        case TopLevelKind::ParamLists:
            if (catalog.sharedParams.empty())
                break;
            out += "\n[" + QByteArray(field.key) + "]\n";
            for (const SharedParams& list : catalog.sharedParams) {
                if (list.count <= 0) {
                    out += tomlKey(list.name) + " = []\n";
                    continue;
                }
                out += tomlKey(list.name) + " = [\n";
                writeParamRows(out, list.items, list.count);
                out += "]\n";
            }
            break;
        case TopLevelKind::PassLists:
            // An empty pass list is left out: no preset can use it.
            for (const SharedPasses& list : catalog.sharedPasses) {
                const QByteArray table = field.key + ('.' + tomlKey(list.name));
                for (std::int32_t i = 0; i < list.count; ++i) {
                    out += "\n[[" + table + "]]\n";
                    writeFields(out, catalog, list.items[i], table);
                }
            }
            break;
        case TopLevelKind::Presets:
            for (const PresetDecl& preset : catalog.presets) {
                out += "\n[[" + QByteArray(field.key) + "]]\n";
                writeFields(out, catalog, preset, field.key);
            }
            break;
        }
    }
    return out;
}

} // namespace loomcast
