#pragma once

#include "Catalog.h"

#include <QString>

namespace loomcast {

struct Run;

// Reads the catalog file at `path` (TOML, ASCII only; docs/catalog.md) through the run's inputs,
// as every input is read, into `catalog`, and checks it: its syntax, its keys and the types of
// their values, its numbers, and every rule of catalogRuleFailures(). On failure prints one line
// for the first failure in the file's order, at its key or value, and returns false: in the gnu
// form "<file>:<line>:<column>: error: <text>", in the plain form
// "loomcast: <file>:<line>:<column>: <text>".
bool readCatalogFile(Run& run, const QString& path, FileCatalog& catalog);

} // namespace loomcast
