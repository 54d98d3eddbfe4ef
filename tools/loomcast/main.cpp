// loomcast: compiles the built-in shader presets into validated render graphs and writes
// them, with their user-interface parameters, as one generated C++ header.

#include "Depfile.h"
#include "Diagnostics.h"
#include "EmittedPreset.h"
#include "FirstPartyPresets.h"
#include "ManifestWriter.h"
#include "ParameterMetadata.h"
#include "PresetCompiler.h"
#include "ShaderSources.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <cstdio>

namespace {

struct Options {
    QString shadersDir;
    QString outPath;
    QString depfilePath;
};

// Options come in pairs: an option and its value. An unknown option swallows the argument
// after it, and a last argument without a partner is ignored.
Options parseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (option == QLatin1StringView("--shaders-dir"))
            options.shadersDir = QString::fromLocal8Bit(argv[i + 1]);
        else if (option == QLatin1StringView("--out"))
            options.outPath = QString::fromLocal8Bit(argv[i + 1]);
        else if (option == QLatin1StringView("--depfile"))
            options.depfilePath = QString::fromLocal8Bit(argv[i + 1]);
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

    // 1. Parse the command line.
    const Options options = parseArguments(argc, argv);

    // 2. Check it: both paths are required.
    if (options.shadersDir.isEmpty() || options.outPath.isEmpty()) {
        std::fputs("usage: loomcast --shaders-dir <path> --out <path>\n", stderr);
        return 1;
    }

    // What the stages read goes into the depfile, when one is asked for.
    loomcast::setRecordingInputs(!options.depfilePath.isEmpty());

    // 3. Run the stages of every preset, in table order; the first failure ends the run.
    QList<loomcast::EmittedPreset> presets;
    for (const FirstPartyPresetSource::PresetDecl& decl : FirstPartyPresetSource::kPresets) {
        loomcast::EmittedPreset record;
        record.name = loomcast::fromDecl(decl.name);
        record.vulkanOnly = decl.vulkanOnly;
        record.usesFrameCount = loomcast::presetUsesFrameCount(options.shadersDir, decl);
        if (!loomcast::compilePreset(options.shadersDir, decl, record.graph))
            return 1;
        if (!loomcast::collectPresetParameters(options.shadersDir, decl, record.presetParams))
            return 1;
        presets.append(std::move(record));
    }

    // 4. Write the header once, all or nothing; then the depfile, which names it.
    if (!loomcast::writeManifest(options.outPath, presets))
        return 1;
    if (!options.depfilePath.isEmpty() &&
        !loomcast::writeDepfile(options.depfilePath, options.outPath))
        return 1;
    return 0;
}
