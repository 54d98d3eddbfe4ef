// Writes the catalog's JSON Schema from the records' tables of fields, keys in the tables' order.

#include "CatalogSchema.h"

#include "Catalog.h"
#include "CatalogFields.h"
#include "Diagnostics.h"

#include <QList>

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>
#include <variant>

namespace loomcast {

namespace {

// A JSON value: an object with its members in the order given, an array, or a scalar's text.
struct Json {
    // Holds finished JSON text that write() copies out as it is, so a string must already carry
    // its quotes and escapes when it gets here.
    QByteArray scalar;
    // A list of pairs rather than a map, because the order of insertion is the order in the
    // output. Nothing merges or rejects a repeated key, so callers must add a key once.
    QList<std::pair<QByteArray, Json>> members;
    QList<Json> items;
    enum Kind { Scalar, Object, Array } kind = Scalar;

    // The initialiser is positional: the three empty braces stand for scalar, members and items,
    // so a field added to or moved within the struct has to be followed here, in number() and in
    // strings().
    static Json object() { return Json{{}, {}, {}, Object}; }
    static Json text(const char* value);
    static Json number(const QByteArray& value) { return Json{value, {}, {}, Scalar}; }
    // Needed beside the template because a braced list such as {"string", "array"} cannot deduce a
    // template parameter.
    static Json strings(std::initializer_list<const char*> values);
    template <typename Strings>
    static Json strings(const Strings& values);

    // Returns a reference so that calls chain. In a chain begun on Json::object() it refers to a
    // temporary that dies at the end of the full expression, so the result must be copied into a
    // Json, as the callers here do, and not kept by reference.
    Json& add(const char* key, Json value) {
        members.append({key, std::move(value)});
        return *this;
    }
};

Json Json::text(const char* value) {
    QByteArray quoted = "\"";
    for (const char* c = value; *c; ++c) {
        // Quotes and backslashes are the characters escaped: a"b is stored as "a\"b". A text must
        // therefore hold no control characters such as a newline, which JSON does not allow raw.
        if (*c == '"' || *c == '\\')
            quoted += '\\';
        quoted += *c;
    }
    return number(quoted + '"');
}

template <typename Strings>
Json Json::strings(const Strings& values) {
    // The kind is set up front, so an empty list still comes out as [] and not as an empty scalar.
    Json array{{}, {}, {}, Array};
    for (const char* value : values)
        array.items.append(text(value));
    return array;
}

Json Json::strings(std::initializer_list<const char*> values) {
    // The template argument is spelled out to reach the template; a plain strings(values) would
    // prefer this non-template overload and call itself without end.
    return strings<std::initializer_list<const char*>>(values);
}

// Two spaces a level; an array of scalars stays on one line.
void write(QByteArray& out, const Json& value, int depth) {
    // The indent is that of the members, one level deeper than the closing brace: at depth 0
    // members get two spaces and the brace none, at depth 1 four and two.
    const QByteArray indent(2 * (depth + 1), ' ');
    switch (value.kind) {
    case Json::Scalar:
        out += value.scalar;
        return;
    case Json::Array:
        out += '[';
        for (qsizetype k = 0; k < value.items.size(); ++k) {
            out += k > 0 ? ", " : "";
            // The depth is passed on unchanged because an array opens no new line.
            write(out, value.items[k], depth);
        }
        out += ']';
        return;
    case Json::Object:
        // Without this case an empty object, such as the default of a table of value overrides,
        // would be split over two lines.
        if (value.members.isEmpty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        for (qsizetype k = 0; k < value.members.size(); ++k) {
            // Keys are written between quotes without escaping, unlike values from text(), so they
            // must contain no quote or backslash.
            out += indent + '"' + value.members[k].first + "\": ";
            write(out, value.members[k].second, depth + 1);
            // JSON allows no comma after the last member.
            out += k + 1 < value.members.size() ? ",\n" : "\n";
        }
        out += QByteArray(2 * depth, ' ') + '}';
        return;
    }
}

// The noun must be a key under "definitions" in renderCatalogSchema(); both sides take it from
// kNoun. The reference stands alone in its object, as draft 7 ignores keywords beside "$ref".
Json reference(const char* noun) {
    return Json::object().add("$ref",
                              Json::text((QByteArray("#/definitions/") + noun).constData()));
}

// The shared lists of records of one kind: a map from the user's names to arrays of them.
template <typename Item>
Json sharedLists(const char* description) {
    // The user chooses the names, so there is no "properties" here: "propertyNames" limits how a
    // name may look, and "additionalProperties" then applies to the value under whichever name was
    // used.
    return Json::object()
        .add("description", Json::text(description))
        .add("type", Json::text("object"))
        .add("propertyNames", Json::object().add("pattern", Json::text(kNamePattern)))
        .add("additionalProperties", Json::object()
                                         .add("type", Json::text("array"))
                                         .add("items", reference(RecordFields<Item>::kNoun)));
}

// One key of a record: its type (a list's name or the list, as one type of two, so that an
// editor checks the records of an inline list against their own type), its choices and its
// default.
template <typename Record>
Json fieldSchema(const Field<Record>& field) {
    // Defaults are read from a default-constructed record, so changing a member's initial value in
    // the record changes the schema with it.
    static const Record kDefault{};
    Json schema = Json::object().add("description", Json::text(field.description));
    // The branch is chosen at compile time from the type of the member pointer. The final else
    // treats whatever is left as a list of records, so a new kind of field needs its own branch
    // before it.
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, const char * Record::*>) {
                schema.add("type", Json::text("string"));
                // A required key gets no default, since leaving it out is an error; the branches
                // below do likewise.
                if (!field.required)
                    schema.add("default", Json::text(declText(kDefault.*m)));
            } else if constexpr (std::is_same_v<M, bool Record::*>) {
                schema.add("type", Json::text("boolean"));
                if (!field.required)
                    schema.add("default", Json::number(kDefault.*m ? "true" : "false"));
            } else if constexpr (std::is_same_v<M, std::int32_t Record::*>) {
                using Limits = std::numeric_limits<std::int32_t>;
                // "integer" has no width in JSON Schema, so the 32-bit range is stated as bounds,
                // -2147483648 to 2147483647.
                schema.add("type", Json::text("integer"))
                    .add("minimum", Json::number(QByteArray::number(Limits::min())))
                    .add("maximum", Json::number(QByteArray::number(Limits::max())));
                if (!field.required)
                    schema.add("default", Json::number(QByteArray::number(kDefault.*m)));
            } else if constexpr (std::is_same_v<M, float Record::*>) {
                schema.add("type", Json::text("number"));
                if (!field.required)
                    schema.add("default", Json::number(shortestNumber(kDefault.*m)));
            } else if constexpr (std::is_same_v<M, ChoiceField<Record>>) {
                // The default below uses the member's value as an index into the names, so they
                // must stand in the enum's order, starting at 0: a value of 2 picks the third
                // name.
                schema.add("type", Json::text("string")).add("enum", Json::strings(m.names));
                if (!field.required)
                    schema.add("default", Json::text(m.names[size_t(kDefault.*m.member)]));
            } else if constexpr (std::is_same_v<M, ListField<Record, ValueOverride>>) {
                // Value overrides are written as a table from word to number, not as an array of
                // records, so this branch has to come before the general list branch, which would
                // otherwise take them.
                schema.add("type", Json::text("object"))
                    .add("propertyNames", Json::object().add("pattern", Json::text(kWordPattern)))
                    .add("additionalProperties", Json::object().add("type", Json::text("number")));
                if (!field.required)
                    schema.add("default", Json::object());
            } else {
                using Item = std::remove_cv_t<std::remove_pointer_t<
                    std::remove_cvref_t<decltype(std::declval<Record>().*m.items)>>>;
                // "items" and "minItems" constrain arrays alone, so a string naming a shared list
                // passes them untouched, while a required inline list needs at least one record.
                schema.add("type", Json::strings({"string", "array"}))
                    .add("items", reference(RecordFields<Item>::kNoun));
                if (field.required)
                    schema.add("minItems", Json::number("1"));
                else
                    schema.add("default", Json::strings(std::initializer_list<const char*>{}));
            }
        },
        field.member);
    return schema;
}

// A record: its keys, the required ones, and no other.
template <typename Record>
Json recordSchema() {
    Json properties = Json::object();
    QList<const char*> required;
    // One pass fills both lists, so "required" cannot name a key that "properties" lacks.
    for (const Field<Record>& field : RecordFields<Record>::kFields) {
        properties.add(field.key, fieldSchema(field));
        if (field.required)
            required.append(field.key);
    }
    return Json::object()
        .add("description", Json::text(RecordFields<Record>::kDescription))
        .add("type", Json::text("object"))
        .add("properties", std::move(properties))
        .add("required", Json::strings(required))
        .add("additionalProperties", Json::number("false"));
}

} // namespace

QByteArray renderCatalogSchema() {
    Json properties = Json::object();
    QList<const char*> required;
    for (const TopLevelField& field : kTopLevelFields) {
        // A new kind needs a case here: without one its key would get no property, and
        // "additionalProperties" false would make editors reject it even if it is required.
        switch (field.kind) {
        case TopLevelKind::Presets:
            properties.add(field.key,
                           Json::object()
                               .add("description", Json::text(field.description))
                               .add("type", Json::text("array"))
                               .add("minItems", Json::number("1"))
                               .add("items", reference(RecordFields<PresetDecl>::kNoun)));
            break;
        case TopLevelKind::PassLists:
            properties.add(field.key, sharedLists<PassDecl>(field.description));
            break;
        case TopLevelKind::ParamLists:
            properties.add(field.key, sharedLists<ParamDecl>(field.description));
            break;
        }
        if (field.required)
            required.append(field.key);
    }
    // The definitions must cover the nouns that reference() is given, and the nouns must differ,
    // or the object would hold a key twice.
    const Json schema =
        Json::object()
            .add("$schema", Json::text("http://json-schema.org/draft-07/schema#"))
            .add("title", Json::text("loomcast catalog"))
            .add("description",
                 Json::text("The presets loomcast compiles, read with --catalog "
                            "(docs/catalog.md). Written by loomcast --print-catalog-schema."))
            .add("type", Json::text("object"))
            .add("properties", std::move(properties))
            .add("required", Json::strings(required))
            .add("additionalProperties", Json::number("false"))
            .add("definitions",
                 Json::object()
                     .add(RecordFields<PresetDecl>::kNoun, recordSchema<PresetDecl>())
                     .add(RecordFields<PassDecl>::kNoun, recordSchema<PassDecl>())
                     .add(RecordFields<ParamDecl>::kNoun, recordSchema<ParamDecl>()));
    QByteArray out;
    write(out, schema, 0);
    // write() ends at the closing brace, so the final newline is added here.
    return out + '\n';
}

} // namespace loomcast
