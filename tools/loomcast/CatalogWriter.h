#pragma once

#include "Catalog.h"

#include <QByteArray>

namespace loomcast {

// The catalog as the TOML text that readCatalogFile() reads back into the same records
// (loomcast --print-catalog): the shared parameter lists, the shared pass lists, then the presets
// in order, each shared list once under its name. A field is written only where it differs from
// the value a left-out key takes; floats in their shortest form that reads back as the same float.
QByteArray renderCatalog(const CatalogView& catalog);

} // namespace loomcast
