// Reads a catalog file: TOML, parsed by toml++ (header-only, in this unit alone, without
// exceptions), into the catalog's records. Keys are the field names of the records; the tables
// are walked in the file's order (toml++ keeps a table's keys sorted), every failure is kept with
// its place, and the first one in the file is the one reported.

#include "CatalogReader.h"

#include "CatalogFields.h"
#include "CatalogText.h"
#include "InputRun.h"
#include "NearMiss.h"
#include "Run.h"
#include "Toml.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace loomcast {

using namespace FirstPartyPresetSource;

namespace {

// toml++ counts lines and columns from 1. As the input is ASCII alone, a column is also a byte
// offset in its line plus one, which textOf() depends on.
TextPosition positionOf(const toml::source_position& at) {
    return {int(at.line), int(at.column)};
}

// A value's type as the messages name it.
const char* typeName(const toml::node& node) {
    using Type = toml::node_type;
    // clang-format off
    static constexpr std::pair<Type, const char*> kNames[] = {
        {Type::string, "a string"},  {Type::integer, "an integer"}, {Type::floating_point, "a float"},
        {Type::boolean, "a boolean"}, {Type::array, "an array"},    {Type::table, "a table"},
        {Type::date, "a date"},      {Type::time, "a time"},        {Type::date_time, "a date-time"},
    };
    // clang-format on
    for (const auto& [type, name] : kNames) {
        if (node.type() == type)
            return name;
    }
    return "no value";
}

bool isPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// A key of a table and its value.
struct Entry {
    // A view into the parsed table's key, as `value` is a pointer to its node: an entry is usable
    // only while the parsed tree lives.
    std::string_view key;
    TextPosition at; // the key's
    const toml::node* value;
};

// The entries of `table` in the order of the file; of two at one place, in the table's order,
// which is the keys' (a sort that needs no buffer of its own, as a stable one does).
std::vector<Entry> entriesInFileOrder(const toml::table& table) {
    std::vector<Entry> entries;
    entries.reserve(table.size());
    for (const auto& [key, value] : table)
        entries.push_back({key.str(), positionOf(key.source().begin), &value});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return comesBefore(a.at, b.at) || (!comesBefore(b.at, a.at) && a.key < b.key);
    });
    return entries;
}

class Reader {
public:
    Reader(const QByteArray& bytes, FileCatalog& catalog) : bytes_(bytes), catalog_(catalog) {
        // lineStarts_[n - 1] is the offset of the first byte of line n. "a=1\nb=2" gives {0, 4}:
        // the first line starts at 0 without a line feed before it, and each line feed starts
        // another one byte later.
        lineStarts_.push_back(0);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n')
                lineStarts_.push_back(i + 1);
        }
    }

    QList<Diagnostic> failures;

    void read(const toml::table& root);

private:
    [[gnu::format(printf, 3, 4)]] void fail(TextPosition at, const char* format, ...) {
        std::va_list args;
        va_start(args, format);
        QByteArray message = formatted(format, args);
        va_end(args);
        failures.append({{catalog_.places.file, at, true}, std::move(message)});
    }

    TextPosition at(const toml::node& node) const { return positionOf(node.source().begin); }

    // The node's own text in the file, as its source region gives it.
    std::string_view textOf(const toml::node& node) const {
        const toml::source_region& region = node.source();
        // Only a region on one known line can be cut out; otherwise the text is empty, and callers
        // must cope with that. The line is checked against lineStarts_ before it is used as an
        // index.
        if (region.begin.line == 0 || region.begin.line != region.end.line ||
            region.begin.line > lineStarts_.size() || region.end.column < region.begin.column)
            return {};
        const qsizetype start = lineStarts_[region.begin.line - 1] + region.begin.column - 1;
        const qsizetype end = lineStarts_[region.begin.line - 1] + region.end.column - 1;
        if (start < 0 || end > bytes_.size())
            return {};
        return std::string_view(bytes_.constData() + start, size_t(end - start));
    }

    template <typename Rows>
    void unknownKey(const toml::table& table, const Entry& entry, const char* where,
                    const Rows& rows);

    // The caller does the type test and passes its result as `ok`, so that a field accepting
    // several types can share the message. The failure is placed at the value, not at the key.
    bool typeIs(const Entry& entry, bool ok, const char* expected) {
        if (!ok)
            fail(at(*entry.value), "'%.*s' takes %s, not %s", int(entry.key.size()),
                 entry.key.data(), expected, typeName(*entry.value));
        return ok;
    }

    // The value readers: true when the value was taken; on false the failure is kept.
    bool readText(const Entry& entry, const char*& out);
    bool readBool(const Entry& entry, bool& out);
    bool readInt(const Entry& entry, std::int32_t& out);
    bool readFloat(const Entry& entry, float& out);
    bool readChoice(const Entry& entry, std::span<const char* const> names, std::int32_t& out);
    template <typename Item>
    bool readList(const Entry& entry, const Item*& items, std::int32_t& count);
    bool readOverrides(const Entry& entry, const ValueOverride*& overrides, std::int32_t& count);

    // A record from its table, field by field through its table of fields; an array of them,
    // whose elements must all be tables.
    template <typename Record>
    void readRecord(const toml::table& table, Record& record);
    template <typename Record>
    bool allTables(const toml::array& array);
    template <typename Item>
    bool readArray(const toml::array& array, const Item*& items, std::int32_t& count);
    template <typename Item>
    void readSharedLists(const Entry& entry);
    void readPresets(const Entry& entry);

    // The named lists read so far, of parameters or of passes: by name, and in the file's order.
    template <typename Item>
    std::map<std::string, std::pair<const Item*, std::int32_t>, std::less<>>& lists() {
        if constexpr (std::is_same_v<Item, ParamDecl>)
            return paramLists_;
        else
            return passLists_;
    }
    template <typename Item>
    std::vector<FirstPartyPresetSource::SharedList<Item>>& sharedLists() {
        if constexpr (std::is_same_v<Item, ParamDecl>)
            return catalog_.sharedParams;
        else
            return catalog_.sharedPasses;
    }

    const QByteArray& bytes_;
    FileCatalog& catalog_;
    std::vector<qsizetype> lineStarts_;
    std::map<std::string, std::pair<const ParamDecl*, std::int32_t>, std::less<>> paramLists_;
    std::map<std::string, std::pair<const PassDecl*, std::int32_t>, std::less<>> passLists_;
    std::set<const toml::table*> unknownIn_; // tables with an unknown key
};

template <typename Rows>
void Reader::unknownKey(const toml::table& table, const Entry& entry, const char* where,
                        const Rows& rows) {
    unknownIn_.insert(&table);
    QStringList keys;
    for (const auto& row : rows)
        keys.append(QLatin1StringView(row.key));
    const std::string key(entry.key);
    const QByteArray shown = isPrintableAscii(key) ? QByteArray(key.c_str()) : QByteArray("?");
    fail(entry.at, "unknown key '%s' %s%s", shown.constData(), where,
         didYouMean(QString::fromLatin1(entry.key.data(), qsizetype(entry.key.size())), keys)
             .constData());
}

// As in the other field readers, `out` is written only on success; after a refusal the record
// still has the placeholder it was created with. An empty string is taken here, and whether a
// field may be empty is not decided in this function.
bool Reader::readText(const Entry& entry, const char*& out) {
    if (!typeIs(entry, entry.value->is_string(), "a string"))
        return false;
    const std::string& text = entry.value->as_string()->get();
    if (!isPrintableAscii(text)) {
        fail(at(*entry.value), "'%.*s' holds a character that is not printable ASCII",
             int(entry.key.size()), entry.key.data());
        return false;
    }
    // Kept in the catalog because the parsed tree, which owns `text`, is gone when
    // readCatalogFile() returns, while the records live on.
    out = catalog_.keep(text);
    return true;
}

bool Reader::readBool(const Entry& entry, bool& out) {
    if (!typeIs(entry, entry.value->is_boolean(), "a boolean"))
        return false;
    out = entry.value->as_boolean()->get();
    return true;
}

bool Reader::readInt(const Entry& entry, std::int32_t& out) {
    if (!typeIs(entry, entry.value->is_integer(), "an integer"))
        return false;
    const std::int64_t value = entry.value->as_integer()->get();
    // TOML integers have 64 bits, so the range is checked before the narrowing below: 2147483648
    // is refused instead of wrapping to a negative number.
    if (value < INT32_MIN || value > INT32_MAX) {
        // Quotes the number as the file writes it, so a hexadecimal value appears in hexadecimal.
        const std::string_view text = textOf(*entry.value);
        fail(at(*entry.value), "'%.*s' value %.*s does not fit in 32 bits", int(entry.key.size()),
             entry.key.data(), int(text.size()), text.data());
        return false;
    }
    out = std::int32_t(value);
    return true;
}

// A number's own text converted as a C++ float literal of the same text would be: a double
// rounded to float is not always the nearest float (7.038531e-26), and strtof depends on the
// locale. Integers in another base than ten are exact in their value.
bool Reader::readFloat(const Entry& entry, float& out) {
    const toml::node& node = *entry.value;
    if (!typeIs(entry, node.is_number(), "a number"))
        return false;
    const std::string_view source = textOf(node);
    std::string text;
    for (const char c : source) {
        if (c != '_')
            text += c;
    }
    if (!text.empty() && text[0] == '+')
        text.erase(0, 1);
    const int keyLength = int(entry.key.size());
    const char* key = entry.key.data();
    const int textLength = int(source.size());
    const char* shown = source.data();
    if (node.is_floating_point() && !std::isfinite(node.as_floating_point()->get())) {
        fail(at(node), "'%.*s' is not a finite number (%.*s)", keyLength, key, textLength, shown);
        return false;
    }
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    const bool whole = error == std::errc() && end == text.data() + text.size();
    const double exact =
        node.is_integer() ? double(node.as_integer()->get()) : node.as_floating_point()->get();
    if (node.is_integer() && !whole) {
        value = float(node.as_integer()->get()); // 0x, 0o, 0b: exact in their value
    } else if (error == std::errc::result_out_of_range || !whole || std::isinf(value) ||
               (value == 0.0f && exact != 0.0)) {
        if (std::fabs(exact) >= 1.0 || std::isinf(value))
            fail(at(node), "'%.*s' value %.*s is beyond the range of a float", keyLength, key,
                 textLength, shown);
        else
            fail(at(node), "'%.*s' value %.*s is not 0 but becomes 0 as a float", keyLength, key,
                 textLength, shown);
        return false;
    }
    out = value;
    return true;
}

// One of `names`, as a string; kept as its index.
bool Reader::readChoice(const Entry& entry, std::span<const char* const> names, std::int32_t& out) {
    const char* text = nullptr;
    if (!readText(entry, text))
        return false;
    for (size_t k = 0; k < names.size(); ++k) {
        if (std::strcmp(text, names[k]) == 0) {
            out = std::int32_t(k);
            return true;
        }
    }
    // "Source", "Viewport" or "Absolute"
    QByteArray choices;
    for (size_t k = 0; k < names.size(); ++k) {
        if (k > 0)
            choices += k + 1 == names.size() ? " or " : ", ";
        choices += QByteArray("\"") + names[k] + '"';
    }
    fail(at(*entry.value), "'%.*s' takes %s, not \"%s\"", int(entry.key.size()), entry.key.data(),
         choices.constData(), text);
    return false;
}

// A list of parameters or passes: the name of a shared list, or the list itself.
template <typename Item>
bool Reader::readList(const Entry& entry, const Item*& items, std::int32_t& count) {
    using Words = RecordFields<Item>;
    if (entry.value->is_string()) {
        const std::string& name = entry.value->as_string()->get();
        const auto found = lists<Item>().find(name);
        if (found == lists<Item>().end()) {
            QStringList names; // in the file's order
            for (const auto& list : sharedLists<Item>())
                names.append(QLatin1StringView(list.name));
            fail(at(*entry.value), "no %s list named '%s' (%s)%s", Words::kNoun,
                 isPrintableAscii(name) ? name.c_str() : "?", Words::kListsKey,
                 didYouMean(QString::fromLatin1(name.data(), qsizetype(name.size())), names)
                     .constData());
            return false;
        }
        std::tie(items, count) = found->second;
        return true;
    }
    const QByteArray expected =
        QByteArray("the name of a ") + Words::kNoun + " list or an array of " + Words::kPlural;
    return typeIs(entry, entry.value->is_array(), expected.constData()) &&
           readArray(*entry.value->as_array(), items, count);
}

// The value overrides: a table from a parameter's id to its value.
bool Reader::readOverrides(const Entry& entry, const ValueOverride*& overrides,
                           std::int32_t& count) {
    if (!typeIs(entry, entry.value->is_table(), "a table of ids and values"))
        return false;
    const std::vector<Entry> given = entriesInFileOrder(*entry.value->as_table());
    std::vector<ValueOverride>& records = catalog_.array<ValueOverride>();
    records.reserve(given.size());
    for (const Entry& o : given) {
        ValueOverride& record = records.emplace_back();
        catalog_.places.setRecord(&record, o.at);
        catalog_.places.setField(&record.id, o.at);
        if (!isPrintableAscii(o.key)) {
            fail(o.at, "a value override's id holds a character that is not printable ASCII");
            catalog_.places.setField(&record.id, o.at, true);
        } else {
            record.id = catalog_.keep(o.key);
        }
        catalog_.places.setField(&record.value, at(*o.value), !readFloat(o, record.value));
    }
    overrides = records.empty() ? nullptr : records.data();
    count = std::int32_t(records.size());
    return true;
}

template <typename Record>
void Reader::readRecord(const toml::table& table, Record& record) {
    using Words = RecordFields<Record>;
    const auto& fields = Words::kFields;
    catalog_.places.setRecord(&record, at(table));
    std::bitset<std::size(Words::kFields)> given;
    for (const Entry& e : entriesInFileOrder(table)) {
        const auto field = std::find_if(std::begin(fields), std::end(fields),
                                        [&e](const Field<Record>& f) { return e.key == f.key; });
        if (field == std::end(fields)) {
            const QByteArray where = QByteArray("in a ") + Words::kNoun;
            unknownKey(table, e, where.constData(), fields);
            continue;
        }
        given.set(size_t(field - std::begin(fields)));
        const bool taken = std::visit(
            [&](const auto& m) {
                using M = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<M, const char * Record::*>)
                    return readText(e, record.*m);
                else if constexpr (std::is_same_v<M, bool Record::*>)
                    return readBool(e, record.*m);
                else if constexpr (std::is_same_v<M, std::int32_t Record::*>)
                    return readInt(e, record.*m);
                else if constexpr (std::is_same_v<M, float Record::*>)
                    return readFloat(e, record.*m);
                else if constexpr (std::is_same_v<M, ChoiceField<Record>>)
                    return readChoice(e, m.names, record.*m.member);
                else if constexpr (std::is_same_v<M, ListField<Record, ValueOverride>>)
                    return readOverrides(e, record.*m.items, record.*m.count);
                else
                    return readList(e, record.*m.items, record.*m.count);
            },
            field->member);
        catalog_.places.setField(fieldAddress(record, field->member), at(*e.value), !taken);
    }
    // A required key left out; a table with an unknown key is reported at that key, which is
    // most likely the required one misspelt.
    for (size_t k = 0; k < std::size(fields); ++k) {
        if (!fields[k].required || given[k])
            continue;
        if (!unknownIn_.count(&table))
            fail(at(table), "a %s has no '%s'", Words::kNoun, fields[k].key);
        catalog_.places.setField(fieldAddress(record, fields[k].member), at(table), true);
    }
}

template <typename Record>
bool Reader::allTables(const toml::array& array) {
    bool tables = true;
    for (const toml::node& element : array) {
        if (!element.is_table()) {
            fail(at(element), "a %s is a table, not %s", RecordFields<Record>::kNoun,
                 typeName(element));
            tables = false;
        }
    }
    return tables;
}

template <typename Item>
bool Reader::readArray(const toml::array& array, const Item*& items, std::int32_t& count) {
    if (!allTables<Item>(array))
        return false;
    std::vector<Item>& records = catalog_.array<Item>();
    records.reserve(array.size());
    for (const toml::node& element : array)
        readRecord(*element.as_table(), records.emplace_back());
    items = records.empty() ? nullptr : records.data();
    count = std::int32_t(records.size());
    return true;
}

// The shared lists of parameters or passes: a table from a list's name to its records.
template <typename Item>
void Reader::readSharedLists(const Entry& entry) {
    using Words = RecordFields<Item>;
    const QByteArray table = QByteArray("a table of ") + Words::kNoun + " lists";
    if (!typeIs(entry, entry.value->is_table(), table.constData()))
        return;
    const QByteArray array = QByteArray("an array of ") + Words::kPlural;
    for (const Entry& list : entriesInFileOrder(*entry.value->as_table())) {
        if (!isName(list.key)) {
            fail(list.at, "a list name may hold only letters, digits, '-' and '_'");
            continue;
        }
        const Item* items = nullptr;
        std::int32_t count = 0;
        if (!typeIs(list, list.value->is_array(), array.constData()) ||
            !readArray(*list.value->as_array(), items, count))
            continue;
        const char* name = catalog_.keep(list.key);
        lists<Item>().emplace(name, std::pair{items, count});
        sharedLists<Item>().push_back({name, items, count});
    }
}

void Reader::readPresets(const Entry& entry) {
    const toml::array* array = entry.value->as_array();
    if (!typeIs(entry, array != nullptr, "an array of tables ([[presets]])"))
        return;
    if (array->empty()) {
        fail(at(*entry.value), "the catalog has no presets ([[presets]])");
        return;
    }
    if (!allTables<PresetDecl>(*array))
        return;
    catalog_.presets.reserve(array->size());
    for (const toml::node& element : *array)
        readRecord(*element.as_table(), catalog_.presets.emplace_back());
}

void Reader::read(const toml::table& root) {
    const std::vector<Entry> entries = entriesInFileOrder(root);
    // Key by key from the last of the table up, so that a list is read before the records that
    // name it, wherever it stands.
    bool presets = false;
    for (auto it = std::rbegin(kTopLevelFields); it != std::rend(kTopLevelFields); ++it) {
        const TopLevelField& field = *it;
        for (const Entry& entry : entries) {
            if (entry.key != field.key)
                continue;
            switch (field.kind) {
            case TopLevelKind::ParamLists:
                readSharedLists<ParamDecl>(entry);
                break;
            case TopLevelKind::PassLists:
                readSharedLists<PassDecl>(entry);
                break;
            case TopLevelKind::Presets:
                readPresets(entry);
                presets = true;
                break;
            }
        }
    }
    for (const Entry& entry : entries) {
        if (std::none_of(std::begin(kTopLevelFields), std::end(kTopLevelFields),
                         [&entry](const TopLevelField& f) { return entry.key == f.key; }))
            unknownKey(root, entry, "at the top level", kTopLevelFields);
    }
    if (!presets)
        fail({}, "the catalog has no presets ([[presets]])");
}

// The one parse of the text, whole, as toml++ reads it.
toml::parse_result parseText(const QByteArray& bytes) {
    return toml::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
}

} // namespace

bool readCatalogFile(Run& run, const QString& path, FileCatalog& catalog) {
    catalog.places.file = local8(path);
    // A failure of the whole file, or one at a place in it.
    const auto report = [&run, &catalog](TextPosition at, const QByteArray& text) {
        run.diagnostics.report(Diagnostic{{catalog.places.file, at, true}, text});
        return false;
    };

    // 1. The file, through the run's reader: an input like any other.
    const std::optional<QByteArray> bytes = run.inputs.readInputFile(path);
    if (!bytes)
        return report({}, run.inputs.pathExists(path) ? "the catalog is not a regular file"
                                                      : "the catalog file is missing");

    // 2. ASCII only, before the parser sees a byte; the place of the first other one counted
    // only when there is one.
    const auto other = std::find_if(bytes->cbegin(), bytes->cend(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (other != bytes->cend()) {
        const qsizetype at = other - bytes->cbegin();
        const qsizetype lineStart = bytes->lastIndexOf('\n', at) + 1;
        const int line = 1 + int(std::count(bytes->cbegin(), other, '\n'));
        char message[64];
        std::snprintf(message, sizeof message, "byte 0x%02x is not ASCII",
                      static_cast<unsigned char>(*other));
        return report({line, int(at - lineStart + 1)}, message);
    }

    // 3. Nesting the parser could not walk, before it builds any of it.
    if (const std::optional<TextPosition> deep =
            overNestedPlace(std::string_view(bytes->constData(), size_t(bytes->size()))))
        return report(*deep, "nested more than " + QByteArray::number(kMaxCatalogNesting) +
                                 " levels deep");

    // 4. The syntax, in the parser's own words and place.
    const toml::parse_result parsed = parseText(*bytes);
    if (!parsed) {
        const toml::parse_error& error = parsed.error();
        if (floatConversionRanOutOfMemory(error.description()))
            throw std::bad_alloc();
        // The parser quotes what it saw, a line feed included: escaped, the line stays one.
        const QByteArray message = escapeControlBytes(
            QByteArray(error.description().data(), qsizetype(error.description().size())));
        return report(positionOf(error.source().begin), message);
    }

    // 5. The records, then the catalog's rules; the first failure in the file is reported.
    Reader reader(*bytes, catalog);
    reader.read(parsed.table());
    QList<Diagnostic> failures =
        reader.failures + catalogRuleFailures(catalog.view(), &catalog.places);
    if (failures.isEmpty())
        return true;
    const auto first = std::min_element(failures.cbegin(), failures.cend(),
                                        [](const Diagnostic& a, const Diagnostic& b) {
                                            return comesBefore(a.where.at, b.where.at);
                                        });
    run.diagnostics.report(*first);
    return false;
}

} // namespace loomcast
