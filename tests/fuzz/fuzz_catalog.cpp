// Fuzzes the catalog reader on arbitrary bytes.
//
// A file that fails prints exactly one line. A file that is read has presets, breaks none of
// the catalog's rules, and prints as a catalog that reads back and prints the same again.

#include "Catalog.h"
#include "CatalogReader.h"
#include "CatalogWriter.h"
#include "Diagnostics.h"
#include "FuzzSupport.h"
#include "Run.h"

#include <QByteArray>

namespace {

// Reads the catalog file at `path` in a run of its own, with diagnostics in the gnu form; `err`
// gets the lines it gave out.
bool readCatalog(const QString& path, loomcast::FileCatalog& catalog, QByteArray& err) {
    loomcast::DiagnosticSettings settings;
    settings.format = loomcast::ErrorFormat::Gnu;
    loomcast::Run run({}, settings, loomcast::Diagnostics::Keep);
    const bool ok = loomcast::readCatalogFile(run, path, catalog);
    err = run.diagnostics.keptErrors();
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::writeScratch(QStringLiteral("catalog.toml"), data, size);

    loomcast::FileCatalog catalog;
    QByteArray err;
    bool ok = readCatalog(path, catalog, err);
    if (!ok) {
        fuzz::require(err.endsWith('\n') && err.count('\n') == 1, "not one line on failure",
                      QString::fromLatin1(err));
        return 0;
    }
    fuzz::require(err.isEmpty(), "a line on success", QString::fromLatin1(err));
    fuzz::require(!catalog.presets.empty(), "a catalog without presets was read");
    fuzz::require(loomcast::catalogRuleFailures(catalog.view()).isEmpty(),
                  "a catalog that breaks a rule was read");

    const QByteArray printed = loomcast::renderCatalog(catalog.view());
    const QString again = fuzz::writeScratch(
        QStringLiteral("printed.toml"), reinterpret_cast<const std::uint8_t*>(printed.constData()),
        size_t(printed.size()));
    loomcast::FileCatalog reread;
    ok = readCatalog(again, reread, err);
    fuzz::require(ok, "the printed catalog does not read back", QString::fromLatin1(err));
    fuzz::require(reread.presets.size() == catalog.presets.size(), "presets lost in print");
    fuzz::require(loomcast::renderCatalog(reread.view()) == printed,
                  "the printed catalog prints otherwise");
    return 0;
}
