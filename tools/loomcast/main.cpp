// loomcast: compiles the built-in shader presets into validated render graphs and writes
// them, with their user-interface parameters, as one generated C++ header.

#include "Depfile.h"
#include "Diagnostics.h"
#include "EmittedPreset.h"
#include "FirstPartyPresets.h"
#include "GraphDot.h"
#include "ManifestWriter.h"
#include "OutputFile.h"
#include "ParameterMetadata.h"
#include "PresetCompiler.h"
#include "ShaderSources.h"
#include "TextFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <csignal>
#include <cstdio>
#include <new>

namespace {

// The output paths are kept as the bytes given: a file name that is no valid text must still
// name that file and no other. An empty optional path means that file is not written.
struct Options {
    QString shadersDir;
    QByteArray shadersDirBytes; // as given, to tell whether decoding kept it
    QByteArray outPath;
    QByteArray depfilePath;
    QByteArray graphPath;
};

// Options come in pairs: an option and its value. An unknown option swallows the argument
// after it, and a last argument without a partner is ignored.
Options parseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (option == QLatin1StringView("--shaders-dir")) {
            options.shadersDirBytes = argv[i + 1];
            options.shadersDir = QString::fromLocal8Bit(options.shadersDirBytes);
        } else if (option == QLatin1StringView("--out"))
            options.outPath = argv[i + 1];
        else if (option == QLatin1StringView("--depfile"))
            options.depfilePath = argv[i + 1];
        else if (option == QLatin1StringView("--graph"))
            options.graphPath = argv[i + 1];
    }
    return options;
}

// Runs the stages of every preset in table order and writes the outputs; the first failure
// ends the run, after its one diagnostic line.
bool generate(const Options& options) {
    QList<loomcast::EmittedPreset> presets;
    for (const FirstPartyPresetSource::PresetDecl& decl : FirstPartyPresetSource::kPresets) {
        loomcast::EmittedPreset record;
        record.name = loomcast::fromDecl(decl.name);
        record.vulkanOnly = decl.vulkanOnly;
        record.usesFrameCount = loomcast::presetUsesFrameCount(options.shadersDir, decl);
        if (!loomcast::compilePreset(options.shadersDir, decl, record.graph) ||
            !loomcast::collectPresetParameters(options.shadersDir, decl, record.presetParams))
            return false;
        presets.append(std::move(record));
    }

    // The depfile, which names the header, is rendered first: a path it cannot hold fails the
    // run before anything is written. Then the header, all or nothing, and, when asked for,
    // the graphs and the depfile.
    QByteArray depfile;
    if (!options.depfilePath.isEmpty() &&
        !loomcast::renderDepfile(options.outPath, loomcast::recordedInputs(), depfile))
        return false;
    if (!loomcast::writeManifest(options.outPath, presets))
        return false;
    if (!options.graphPath.isEmpty() &&
        !loomcast::writeOutputFile(options.graphPath, loomcast::renderGraphDot(presets)))
        return false;
    return options.depfilePath.isEmpty() || loomcast::writeOutputFile(options.depfilePath, depfile);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A closed pipe or a file-size limit makes a write fail with an error the code reports,
    // instead of ending the process without a word.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    // 1. Parse the command line.
    const Options options = parseArguments(argc, argv);

    // 2. Check it: both paths are required, and the shaders directory must keep its bytes
    // through the local 8-bit decoding.
    if (options.shadersDir.isEmpty() || options.outPath.isEmpty()) {
        std::fputs("usage: loomcast --shaders-dir <path> --out <path>\n", stderr);
        return 1;
    }
    // A name that does not survive decoding would lead to another directory, or to none.
    if (options.shadersDir.toLocal8Bit() != options.shadersDirBytes) {
        loomcast::reportError("'%s' is not valid in the local encoding",
                              options.shadersDirBytes.constData());
        return 1;
    }

    // 3. and 4. Run the stages of every preset, then write. What the stages read goes into
    // the depfile, when one is asked for.
    loomcast::setRecordingInputs(!options.depfilePath.isEmpty());
    try {
        return generate(options) ? 0 : 1;
    } catch (const loomcast::ReadFailure& failure) {
        loomcast::reportError("failed to read '%s'", loomcast::local8(failure.path).constData());
        return 1;
    } catch (const std::bad_alloc&) {
        // Nothing more may be allocated here.
        std::fputs("loomcast: out of memory\n", stderr);
        return 1;
    }
}
