// Fuzzes the catalog reader on arbitrary bytes.
//
// A file that fails prints exactly one line. A file that is read has presets, breaks none of
// the catalog's rules, and prints as a catalog that reads back and prints the same again.

#include "Catalog.h"
#include "CatalogReader.h"
#include "CatalogWriter.h"
#include "Diagnostics.h"
#include "FuzzSupport.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Standard error goes to a scratch file while the reader runs; fail() writes to the real one.
class QuietError {
public:
    QuietError() {
        static const QString path = fuzz::scratchDir().filePath(QStringLiteral("stderr"));
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int file = ::open(QFile::encodeName(path).constData(),
                                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (saved_ < 0 || file < 0)
            fuzz::fail("cannot redirect standard error");
        ::dup2(file, STDERR_FILENO);
        ::close(file);
        path_ = path;
    }
    ~QuietError() { restore(); }

    QByteArray text() {
        restore();
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            fuzz::fail("cannot read the captured standard error");
        return file.readAll();
    }

private:
    void restore() {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
    QString path_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool gnu = [] {
        loomcast::DiagnosticSettings settings;
        settings.format = loomcast::ErrorFormat::Gnu;
        loomcast::setDiagnosticSettings(settings);
        return true;
    }();
    (void)gnu;
    const QString path = fuzz::writeScratch(QStringLiteral("catalog.toml"), data, size);

    loomcast::FileCatalog catalog;
    bool ok = false;
    QByteArray err;
    {
        QuietError quiet;
        ok = loomcast::readCatalogFile(path, catalog);
        err = quiet.text();
    }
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
    {
        QuietError quiet;
        ok = loomcast::readCatalogFile(again, reread);
        err = quiet.text();
    }
    fuzz::require(ok, "the printed catalog does not read back", QString::fromLatin1(err));
    fuzz::require(reread.presets.size() == catalog.presets.size(), "presets lost in print");
    fuzz::require(loomcast::renderCatalog(reread.view()) == printed,
                  "the printed catalog prints otherwise");
    return 0;
}
