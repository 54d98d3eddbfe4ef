// The state of one run of the generator, made by the driver and handed to every stage: the
// shaders directory, the diagnostics with their settings and held lines, the view of the inputs
// with what the scanners found in them, the outputs with the run's time stamp and where each
// output leads, and the places of a catalog file. Nothing of a run lives anywhere else.

#pragma once

#include "Diagnostics.h"
#include "InputRun.h"
#include "OutputRun.h"
#include "ScanFacts.h"

#include <QHash>
#include <QString>

#include <utility>

namespace loomcast {

// The declaration texts of the catalog as strings, each made once in the run (fromDecl()): the
// catalog's texts, the built-in ones and a file's, live as long as the run, and the records share
// their texts (a shared list of passes or parameters).
class DeclTexts {
public:
    QString of(const char* text) {
        auto known = strings_.constFind(text);
        if (known == strings_.constEnd())
            known = strings_.insert(text, fromDecl(text));
        return known.value();
    }

private:
    QHash<const char*, QString> strings_;
};
class CatalogPlaces;

struct Run {
    explicit Run(const QString& shadersDir = {}, const DiagnosticSettings& settings = {},
                 Diagnostics::Output output = Diagnostics::Print)
        : shadersDir(shadersDir), diagnostics(settings, output) {}
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    QString shadersDir; // as given, joined to the relative paths of the sources
    Diagnostics diagnostics;
    InputRun inputs;
    OutputRun outputs{diagnostics};
    ScanCache<ComponentFacts> componentSources; // what the scanners found in each source
    ScanCache<GlslpFacts> glslpTexts;           // what the .glslp readers found in each text
    DeclTexts texts;
    // The shaders directory, and "vulkan/components/" joined to it, made once (ShaderSources).
    std::pair<QString, QString> componentDirectory;
    // The places of a catalog file's records, for the lines about what it names; null for the
    // built-in catalog.
    const CatalogPlaces* catalogPlaces = nullptr;
};

} // namespace loomcast
