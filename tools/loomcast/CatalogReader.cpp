// Reads a catalog file: TOML, parsed by toml++ (header-only, in this unit alone, without
// exceptions), into the catalog's records. Keys are the field names of the records; the tables
// are walked in the file's order (toml++ keeps a table's keys sorted), every failure is kept with
// its place, and the first one in the file is the one reported.

#include "CatalogReader.h"

#include "CatalogText.h"
#include "InputRun.h"
#include "NearMiss.h"
#include "Run.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// toml++ 3.3 and 3.4 turn their asserts into assumptions (__builtin_assume with clang) under
// NDEBUG, and the parser reaches one on input such as "[=" (fixed upstream after 3.4): with
// NDEBUG undefined around the include and TOML_ASSERT a statement that does nothing, a false
// assert is neither checked nor assumed. The other fault of these versions,
// __builtin_unreachable on a key holding a non-ASCII character, is kept away by refusing every
// byte from 0x80 up before parsing.
#pragma push_macro("NDEBUG")
#undef NDEBUG
#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_FORMATTERS 0
#define TOML_ASSERT(expr) static_assert(true)
#include <toml++/toml.h>
#pragma pop_macro("NDEBUG")

namespace loomcast {

using namespace FirstPartyPresetSource;
using Field = CatalogField;

namespace {

TextPosition positionOf(const toml::source_position& at) {
    return {int(at.line), int(at.column)};
}

// The position of `a` comes before that of `b`; unknown places (line 0) come last.
bool earlier(const TextPosition& a, const TextPosition& b) {
    if ((a.line == 0) != (b.line == 0))
        return b.line == 0;
    return a.line < b.line || (a.line == b.line && a.column < b.column);
}

const char* typeName(const toml::node& node) {
    switch (node.type()) {
    case toml::node_type::string:
        return "a string";
    case toml::node_type::integer:
        return "an integer";
    case toml::node_type::floating_point:
        return "a float";
    case toml::node_type::boolean:
        return "a boolean";
    case toml::node_type::array:
        return "an array";
    case toml::node_type::table:
        return "a table";
    case toml::node_type::date:
        return "a date";
    case toml::node_type::time:
        return "a time";
    case toml::node_type::date_time:
        return "a date-time";
    default:
        return "no value";
    }
}

// Edits between two keys, ignoring case: the measure of a near miss (editDistance()).
int distance(std::string_view a, std::string_view b) {
    const auto folded = [](std::string_view text) {
        return QString::fromLatin1(text.data(), qsizetype(text.size())).toCaseFolded();
    };
    return editDistance(folded(a), folded(b));
}

bool isPrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// A key of a table and its value.
struct Entry {
    std::string_view key;
    TextPosition at; // the key's
    const toml::node* value;
};

// The entries of `table` in the order of the file.
std::vector<Entry> entriesInFileOrder(const toml::table& table) {
    std::vector<Entry> entries;
    for (const auto& [key, value] : table)
        entries.push_back({key.str(), positionOf(key.source().begin), &value});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return earlier(a.at, b.at); });
    return entries;
}

class Reader {
public:
    Reader(const QByteArray& bytes, FileCatalog& catalog) : bytes_(bytes), catalog_(catalog) {
        lineStarts_.push_back(0);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n')
                lineStarts_.push_back(i + 1);
        }
    }

    QList<CatalogFailure> failures;

    void read(const toml::table& root);

private:
    [[gnu::format(printf, 3, 4)]] void fail(TextPosition at, const char* format, ...) {
        std::va_list args;
        va_start(args, format);
        QByteArray message = formatted(format, args);
        va_end(args);
        failures.append({at, std::move(message)});
    }

    TextPosition at(const toml::node& node) const { return positionOf(node.source().begin); }

    // The node's own text in the file, as its source region gives it.
    std::string_view textOf(const toml::node& node) const {
        const toml::source_region& region = node.source();
        if (region.begin.line == 0 || region.begin.line != region.end.line ||
            region.begin.line > lineStarts_.size() || region.end.column < region.begin.column)
            return {};
        const qsizetype start = lineStarts_[region.begin.line - 1] + region.begin.column - 1;
        const qsizetype end = lineStarts_[region.begin.line - 1] + region.end.column - 1;
        if (start < 0 || end > bytes_.size())
            return {};
        return std::string_view(bytes_.constData() + start, size_t(end - start));
    }

    void unknownKey(const toml::table& table, const Entry& entry, const char* where,
                    std::initializer_list<const char*> known);

    bool typeIs(const Entry& entry, bool ok, const char* expected) {
        if (!ok)
            fail(at(*entry.value), "'%.*s' takes %s, not %s", int(entry.key.size()),
                 entry.key.data(), expected, typeName(*entry.value));
        return ok;
    }

    // The field readers: true when the value was taken; on false the failure is kept.
    bool readText(const Entry& entry, const char*& out);
    bool readBool(const Entry& entry, bool& out);
    bool readInt(const Entry& entry, std::int32_t& out);
    bool readFloat(const Entry& entry, const toml::node& node, float& out);

    void readParamLists(const Entry& entry);
    void readPassLists(const Entry& entry);
    void readPresets(const Entry& entry);
    bool readParams(const toml::array& array, const ParamDecl*& params, std::int32_t& count);
    bool readPasses(const toml::array& array, const PassDecl*& passes, std::int32_t& count);
    void readParam(const toml::table& table, ParamDecl& p);
    void readPass(const toml::table& table, PassDecl& d);
    void readPreset(const toml::table& table, PresetDecl& preset);

    // Records a field's place and whether its value was refused.
    void place(const void* record, Field field, const Entry& entry, bool taken) {
        catalog_.places.set(record, field, at(*entry.value), !taken);
    }
    // A required key left out; a table with an unknown key is reported at that key, which is
    // most likely the required one misspelt.
    void required(const void* record, Field field, const toml::table& table, bool given,
                  const char* what, const char* key) {
        if (given)
            return;
        if (!unknownIn_.count(&table))
            fail(at(table), "%s has no '%s'", what, key);
        catalog_.places.set(record, field, at(table), true);
    }

    const QByteArray& bytes_;
    FileCatalog& catalog_;
    std::vector<qsizetype> lineStarts_;
    struct ParamList {
        const ParamDecl* params;
        std::int32_t count;
    };
    struct PassList {
        const PassDecl* passes;
        std::int32_t count;
    };
    std::map<std::string, ParamList, std::less<>> paramLists_;
    std::map<std::string, PassList, std::less<>> passLists_;
    std::set<const toml::table*> unknownIn_; // tables with an unknown key
};

void Reader::unknownKey(const toml::table& table, const Entry& entry, const char* where,
                        std::initializer_list<const char*> known) {
    unknownIn_.insert(&table);
    const char* nearest = nullptr;
    int best = 3; // a near miss is at most two edits away
    for (const char* key : known) {
        // A key cut short counts as a near miss too ("default" for "defaultValue").
        const std::string_view full(key);
        const bool prefix = entry.key.size() >= 3 && entry.key.size() < full.size() &&
                            distance(entry.key, full.substr(0, entry.key.size())) == 0;
        const int d = prefix ? 2 : distance(entry.key, key);
        if (d < best && d < int(entry.key.size())) {
            best = d;
            nearest = key;
        }
    }
    const std::string key(entry.key);
    const QByteArray shown = isPrintableAscii(key) ? QByteArray(key.c_str()) : QByteArray("?");
    if (nearest)
        fail(entry.at, "unknown key '%s' %s; did you mean '%s'?", shown.constData(), where,
             nearest);
    else
        fail(entry.at, "unknown key '%s' %s", shown.constData(), where);
}

bool Reader::readText(const Entry& entry, const char*& out) {
    if (!typeIs(entry, entry.value->is_string(), "a string"))
        return false;
    const std::string& text = entry.value->as_string()->get();
    if (!isPrintableAscii(text)) {
        fail(at(*entry.value), "'%.*s' holds a character that is not printable ASCII",
             int(entry.key.size()), entry.key.data());
        return false;
    }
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
    if (value < INT32_MIN || value > INT32_MAX) {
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
bool Reader::readFloat(const Entry& entry, const toml::node& node, float& out) {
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

void Reader::read(const toml::table& root) {
    const std::vector<Entry> entries = entriesInFileOrder(root);
    // The lists first, wherever they stand, so that the presets can name them.
    for (const Entry& entry : entries) {
        if (entry.key == "paramLists")
            readParamLists(entry);
    }
    for (const Entry& entry : entries) {
        if (entry.key == "passLists")
            readPassLists(entry);
    }
    bool presets = false;
    for (const Entry& entry : entries) {
        if (entry.key == "presets") {
            readPresets(entry);
            presets = true;
        } else if (entry.key != "paramLists" && entry.key != "passLists") {
            unknownKey(root, entry, "at the top level", {"presets", "passLists", "paramLists"});
        }
    }
    if (!presets)
        fail({}, "the catalog has no presets ([[presets]])");
}

void Reader::readParamLists(const Entry& entry) {
    if (!typeIs(entry, entry.value->is_table(), "a table of parameter lists"))
        return;
    for (const Entry& list : entriesInFileOrder(*entry.value->as_table())) {
        if (!isName(list.key)) {
            fail(list.at, "a list name may hold only letters, digits, '-' and '_'");
            continue;
        }
        if (!typeIs(list, list.value->is_array(), "an array of parameters"))
            continue;
        ParamList read{nullptr, 0};
        if (!readParams(*list.value->as_array(), read.params, read.count))
            continue;
        const char* name = catalog_.keep(std::string(list.key));
        paramLists_.emplace(name, read);
        catalog_.sharedParams.push_back({name, read.params, read.count});
    }
}

void Reader::readPassLists(const Entry& entry) {
    if (!typeIs(entry, entry.value->is_table(), "a table of pass lists"))
        return;
    for (const Entry& list : entriesInFileOrder(*entry.value->as_table())) {
        if (!isName(list.key)) {
            fail(list.at, "a list name may hold only letters, digits, '-' and '_'");
            continue;
        }
        if (!typeIs(list, list.value->is_array(), "an array of passes"))
            continue;
        PassList read{nullptr, 0};
        if (!readPasses(*list.value->as_array(), read.passes, read.count))
            continue;
        const char* name = catalog_.keep(std::string(list.key));
        passLists_.emplace(name, read);
        catalog_.sharedPasses.push_back({name, read.passes, read.count});
    }
}

bool Reader::readParams(const toml::array& array, const ParamDecl*& params, std::int32_t& count) {
    bool tables = true;
    for (const toml::node& element : array) {
        if (!element.is_table()) {
            fail(at(element), "a parameter is a table, not %s", typeName(element));
            tables = false;
        }
    }
    if (!tables)
        return false;
    std::vector<ParamDecl>& records = catalog_.array<ParamDecl>();
    records.reserve(array.size());
    for (const toml::node& element : array) {
        ParamDecl& p = records.emplace_back(ParamDecl{"", "", 0.0f, 0.0f, 0.0f, 0.0f});
        readParam(*element.as_table(), p);
    }
    params = records.empty() ? nullptr : records.data();
    count = std::int32_t(records.size());
    return true;
}

bool Reader::readPasses(const toml::array& array, const PassDecl*& passes, std::int32_t& count) {
    bool tables = true;
    for (const toml::node& element : array) {
        if (!element.is_table()) {
            fail(at(element), "a pass is a table, not %s", typeName(element));
            tables = false;
        }
    }
    if (!tables)
        return false;
    std::vector<PassDecl>& records = catalog_.array<PassDecl>();
    records.reserve(array.size());
    for (const toml::node& element : array) {
        PassDecl& d = records.emplace_back(PassDecl{"", "", false, 0, 1.0f, 1.0f, 0, 0, 0, nullptr,
                                                    0, false, false, "", 1.0f, false, false, ""});
        readPass(*element.as_table(), d);
    }
    passes = records.empty() ? nullptr : records.data();
    count = std::int32_t(records.size());
    return true;
}

void Reader::readParam(const toml::table& table, ParamDecl& p) {
    catalog_.places.set(&p, Field::Record, at(table));
    bool given[6] = {};
    for (const Entry& e : entriesInFileOrder(table)) {
        if (e.key == "id") {
            place(&p, Field::Id, e, readText(e, p.id));
            given[0] = true;
        } else if (e.key == "description") {
            place(&p, Field::Description, e, readText(e, p.description));
            given[1] = true;
        } else if (e.key == "defaultValue") {
            place(&p, Field::DefaultValue, e, readFloat(e, *e.value, p.defaultValue));
            given[2] = true;
        } else if (e.key == "min") {
            place(&p, Field::Min, e, readFloat(e, *e.value, p.min));
            given[3] = true;
        } else if (e.key == "max") {
            place(&p, Field::Max, e, readFloat(e, *e.value, p.max));
            given[4] = true;
        } else if (e.key == "step") {
            place(&p, Field::Step, e, readFloat(e, *e.value, p.step));
            given[5] = true;
        } else {
            unknownKey(table, e, "in a parameter",
                       {"id", "description", "defaultValue", "min", "max", "step"});
        }
    }
    const char* what = "a parameter";
    required(&p, Field::Id, table, given[0], what, "id");
    required(&p, Field::Description, table, given[1], what, "description");
    required(&p, Field::DefaultValue, table, given[2], what, "defaultValue");
    required(&p, Field::Min, table, given[3], what, "min");
    required(&p, Field::Max, table, given[4], what, "max");
    required(&p, Field::Step, table, given[5], what, "step");
}

void Reader::readPass(const toml::table& table, PassDecl& d) {
    catalog_.places.set(&d, Field::Record, at(table));
    bool shader = false;
    for (const Entry& e : entriesInFileOrder(table)) {
        const std::string_view k = e.key;
        if (k == "shader") {
            place(&d, Field::Shader, e, readText(e, d.shader));
            shader = true;
        } else if (k == "alias") {
            place(&d, Field::Alias, e, readText(e, d.alias));
        } else if (k == "linearFilter") {
            place(&d, Field::LinearFilter, e, readBool(e, d.linearFilter));
        } else if (k == "scaleSource") {
            const char* text = nullptr;
            bool taken = readText(e, text);
            if (taken) {
                const std::string_view source = text;
                if (source == "Source")
                    d.scaleSource = 0;
                else if (source == "Viewport")
                    d.scaleSource = 1;
                else if (source == "Absolute")
                    d.scaleSource = 2;
                else {
                    fail(at(*e.value),
                         "'scaleSource' takes \"Source\", \"Viewport\" or \"Absolute\", not "
                         "\"%s\"",
                         text);
                    taken = false;
                }
            }
            place(&d, Field::ScaleSource, e, taken);
        } else if (k == "scaleX") {
            place(&d, Field::ScaleX, e, readFloat(e, *e.value, d.scaleX));
        } else if (k == "scaleY") {
            place(&d, Field::ScaleY, e, readFloat(e, *e.value, d.scaleY));
        } else if (k == "absoluteWidth") {
            place(&d, Field::AbsoluteWidth, e, readInt(e, d.absoluteWidth));
        } else if (k == "absoluteHeight") {
            place(&d, Field::AbsoluteHeight, e, readInt(e, d.absoluteHeight));
        } else if (k == "wrapMode") {
            place(&d, Field::WrapMode, e, readInt(e, d.wrapMode));
        } else if (k == "params") {
            bool taken = false;
            if (e.value->is_string()) {
                const std::string& name = e.value->as_string()->get();
                const auto found = paramLists_.find(name);
                if (found != paramLists_.end()) {
                    d.params = found->second.params;
                    d.paramCount = found->second.count;
                    taken = true;
                } else {
                    fail(at(*e.value), "no parameter list named '%s' (paramLists)",
                         isPrintableAscii(name) ? name.c_str() : "?");
                }
            } else if (typeIs(e, e.value->is_array(),
                              "the name of a parameter list or an array of parameters")) {
                taken = readParams(*e.value->as_array(), d.params, d.paramCount);
            }
            place(&d, Field::Params, e, taken);
        } else if (k == "mipmap") {
            place(&d, Field::Mipmap, e, readBool(e, d.mipmap));
        } else if (k == "cacheByParameters") {
            place(&d, Field::CacheByParameters, e, readBool(e, d.cacheByParameters));
        } else if (k == "constantBlackWhenZero") {
            place(&d, Field::ConstantBlackWhenZero, e, readText(e, d.constantBlackWhenZero));
        } else if (k == "constantBlackAlpha") {
            place(&d, Field::ConstantBlackAlpha, e, readFloat(e, *e.value, d.constantBlackAlpha));
        } else if (k == "shareConstantBlack") {
            place(&d, Field::ShareConstantBlack, e, readBool(e, d.shareConstantBlack));
        } else if (k == "feedback") {
            place(&d, Field::Feedback, e, readBool(e, d.feedback));
        } else if (k == "extentAlias") {
            place(&d, Field::ExtentAlias, e, readText(e, d.extentAlias));
        } else {
            unknownKey(table, e, "in a pass",
                       {"shader", "alias", "linearFilter", "scaleSource", "scaleX", "scaleY",
                        "absoluteWidth", "absoluteHeight", "wrapMode", "params", "mipmap",
                        "cacheByParameters", "constantBlackWhenZero", "constantBlackAlpha",
                        "shareConstantBlack", "feedback", "extentAlias"});
        }
    }
    required(&d, Field::Shader, table, shader, "a pass", "shader");
}

void Reader::readPresets(const Entry& entry) {
    const toml::array* array = entry.value->as_array();
    if (!array || !array->is_array_of_tables() || array->empty()) {
        if (array && array->empty())
            fail(at(*entry.value), "the catalog has no presets ([[presets]])");
        else
            typeIs(entry, false, "an array of tables ([[presets]])");
        return;
    }
    catalog_.presets.reserve(array->size());
    for (const toml::node& element : *array) {
        PresetDecl& preset = catalog_.presets.emplace_back(
            PresetDecl{"", -1, nullptr, 0, "glslp", true, nullptr, 0});
        readPreset(*element.as_table(), preset);
    }
}

void Reader::readPreset(const toml::table& table, PresetDecl& preset) {
    catalog_.places.set(&preset, Field::Record, at(table));
    bool name = false;
    bool passes = false;
    for (const Entry& e : entriesInFileOrder(table)) {
        const std::string_view k = e.key;
        if (k == "name") {
            place(&preset, Field::Name, e, readText(e, preset.name));
            name = true;
        } else if (k == "feedbackPassIndex") {
            place(&preset, Field::FeedbackPassIndex, e, readInt(e, preset.feedbackPassIndex));
        } else if (k == "passes") {
            passes = true;
            bool taken = false;
            if (e.value->is_string()) {
                const std::string& list = e.value->as_string()->get();
                const auto found = passLists_.find(list);
                if (found != passLists_.end()) {
                    preset.passes = found->second.passes;
                    preset.passCount = found->second.count;
                    taken = true;
                } else {
                    fail(at(*e.value), "no pass list named '%s' (passLists)",
                         isPrintableAscii(list) ? list.c_str() : "?");
                }
            } else if (typeIs(e, e.value->is_array(),
                              "the name of a pass list or an array of passes")) {
                taken = readPasses(*e.value->as_array(), preset.passes, preset.passCount);
            }
            place(&preset, Field::Passes, e, taken);
        } else if (k == "extension") {
            place(&preset, Field::Extension, e, readText(e, preset.extension));
        } else if (k == "vulkanOnly") {
            place(&preset, Field::VulkanOnly, e, readBool(e, preset.vulkanOnly));
        } else if (k == "valueOverrides") {
            bool taken = typeIs(e, e.value->is_table(), "a table of ids and values");
            if (taken) {
                const std::vector<Entry> overrides = entriesInFileOrder(*e.value->as_table());
                std::vector<ValueOverride>& records = catalog_.array<ValueOverride>();
                records.reserve(overrides.size());
                for (const Entry& o : overrides) {
                    ValueOverride& record = records.emplace_back(ValueOverride{"", 0.0f});
                    catalog_.places.set(&record, Field::Record, o.at);
                    catalog_.places.set(&record, Field::Id, o.at);
                    if (!isPrintableAscii(o.key)) {
                        fail(o.at, "a value override's id holds a character that is not "
                                   "printable ASCII");
                        catalog_.places.set(&record, Field::Id, o.at, true);
                    } else {
                        record.id = catalog_.keep(std::string(o.key));
                    }
                    place(&record, Field::Value, o, readFloat(o, *o.value, record.value));
                }
                preset.valueOverrides = records.empty() ? nullptr : records.data();
                preset.valueOverrideCount = std::int32_t(records.size());
            }
            place(&preset, Field::ValueOverrides, e, taken);
        } else {
            unknownKey(table, e, "in a preset",
                       {"name", "feedbackPassIndex", "passes", "extension", "vulkanOnly",
                        "valueOverrides"});
        }
    }
    required(&preset, Field::Name, table, name, "a preset", "name");
    required(&preset, Field::Passes, table, passes, "a preset", "passes");
}

// Where in the file a failure is, and what.
void report(Diagnostics& diagnostics, const QString& path, const CatalogFailure& failure) {
    const QByteArray file = local8(path);
    if (diagnostics.settings().format == ErrorFormat::Gnu) {
        diagnostics.reportErrorAt({file, failure.at}, "%s", failure.message.constData());
    } else if (failure.at.line > 0) {
        diagnostics.reportError("%s:%d:%d: %s", file.constData(), failure.at.line,
                                failure.at.column, failure.message.constData());
    } else {
        diagnostics.reportError("%s: %s", file.constData(), failure.message.constData());
    }
}

} // namespace

bool readCatalogFile(Run& run, const QString& path, FileCatalog& catalog) {
    // 1. The file, through the run's reader: an input like any other.
    const std::optional<QByteArray> bytes = run.inputs.readInputFile(path);
    if (!bytes) {
        report(run.diagnostics, path,
               {{},
                run.inputs.pathExists(path) ? "the catalog is not a regular file"
                                            : "the catalog file is missing"});
        return false;
    }

    // 2. ASCII only, before the parser sees a byte.
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < bytes->size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes->at(i));
        if (c >= 0x80) {
            char message[64];
            std::snprintf(message, sizeof message, "byte 0x%02x is not ASCII", c);
            report(run.diagnostics, path, {{line, int(i - lineStart + 1)}, message});
            return false;
        }
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }

    // 3. Nesting the parser could not walk, before it builds any of it.
    const std::string_view text(bytes->constData(), size_t(bytes->size()));
    if (const std::optional<TextPosition> deep = overNestedPlace(text)) {
        report(
            run.diagnostics, path,
            {*deep, "nested more than " + QByteArray::number(kMaxCatalogNesting) + " levels deep"});
        return false;
    }

    // 4. The syntax, in the parser's own words and place.
    const toml::parse_result parsed = toml::parse(text);
    if (!parsed) {
        const toml::parse_error& error = parsed.error();
        if (floatConversionRanOutOfMemory(error.description()))
            throw std::bad_alloc();
        // The parser quotes what it saw, a line feed included: escaped, the line stays one.
        QByteArray message;
        for (const char c : error.description()) {
            if (c == '\n')
                message += "\\n";
            else if (c == '\r')
                message += "\\r";
            else if (c == '\t')
                message += "\\t";
            else if ((c >= 0 && c < 0x20) || c == 0x7f)
                message += "\\x" + QByteArray::number(int(c), 16).rightJustified(2, '0');
            else
                message += c;
        }
        report(run.diagnostics, path, {positionOf(error.source().begin), message});
        return false;
    }

    // 5. The records, then the catalog's rules; the first failure in the file is reported.
    Reader reader(*bytes, catalog);
    reader.read(parsed.table());
    QList<CatalogFailure> failures =
        reader.failures + catalogRuleFailures(catalog.view(), &catalog.places);
    if (failures.isEmpty())
        return true;
    const auto first = std::min_element(
        failures.cbegin(), failures.cend(),
        [](const CatalogFailure& a, const CatalogFailure& b) { return earlier(a.at, b.at); });
    report(run.diagnostics, path, *first);
    return false;
}

} // namespace loomcast
