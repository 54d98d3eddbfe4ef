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
#include <optional>

namespace {

// The output paths are kept as the bytes given: a file name that is no valid text must still
// name that file and no other. An empty optional path means that file is not written.
struct Options {
    QString shadersDir;
    QByteArray outPath;
    QByteArray depfilePath;
    QByteArray graphPath;
    QByteArray graphDir;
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
            options.outPath = argv[i + 1];
        else if (option == QLatin1StringView("--depfile"))
            options.depfilePath = argv[i + 1];
        else if (option == QLatin1StringView("--graph"))
            options.graphPath = argv[i + 1];
        else if (option == QLatin1StringView("--graph-dir"))
            options.graphDir = argv[i + 1];
    }
    return options;
}

// Runs the stages of every preset in table order and writes the outputs; the first failure
// ends the run, after its one diagnostic line. The run sees one version of every input: the
// first look at each path is kept (InputRun), and nothing is written when a file changed while
// the run read the tree, or when an output would destroy an input or another output.
bool generate(const Options& options) {
    const loomcast::InputRun inputs;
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

    if (const std::optional<QString> changed = inputs.changedInput()) {
        loomcast::reportError("'%s' changed while it was read",
                              loomcast::local8(*changed).constData());
        return false;
    }
    QList<QByteArray> outputs{options.outPath};
    for (const QByteArray& path : {options.graphPath, options.depfilePath}) {
        if (!path.isEmpty())
            outputs.append(path);
    }
    if (!options.graphDir.isEmpty())
        outputs.append(loomcast::graphDirectoryPaths(options.graphDir, presets));
    if (!loomcast::checkOutputPaths(outputs, inputs.inputs()))
        return false;

    // The header first, all or nothing; then, when asked for, the graphs and the depfile,
    // which names the header.
    if (!loomcast::writeManifest(options.outPath, presets))
        return false;
    if (!options.graphPath.isEmpty() &&
        !loomcast::writeOutputFile(options.graphPath, loomcast::renderGraphDot(presets)))
        return false;
    if (!options.graphDir.isEmpty() && !loomcast::writeGraphDirectory(options.graphDir, presets))
        return false;
    return options.depfilePath.isEmpty() ||
           loomcast::writeOutputFile(
               options.depfilePath,
               loomcast::renderDepfile(options.outPath, inputs.dependencies()));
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

    // 2. Check it: both paths are required.
    if (options.shadersDir.isEmpty() || options.outPath.isEmpty()) {
        std::fputs("usage: loomcast --shaders-dir <path> --out <path>\n", stderr);
        return 1;
    }

    // 3. and 4. Run the stages of every preset, then write.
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
