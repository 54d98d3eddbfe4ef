#pragma once

#include <QByteArray>

namespace loomcast {

// The catalog file's JSON Schema (draft 7), made from the records' tables of fields
// (CatalogFields.h), for the editors that check and complete TOML with one (loomcast
// --print-catalog-schema): every key of each record with its type, its choices, its default and
// a line on what it means, the required keys, no key beside them, and the names a shared list or
// a value override may take. Each record is one type of its own, so that an editor reports a
// misspelt key at its table. Its bytes depend on nothing but the tables.
QByteArray renderCatalogSchema();

} // namespace loomcast
