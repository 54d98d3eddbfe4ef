// loomcast: compiles the shader presets of its catalog (built in, or a --catalog file) into
// validated render graphs and writes them, with their user-interface parameters, as one
// generated C++ header.

#include "Catalog.h"
#include "CatalogReader.h"
#include "CatalogWriter.h"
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

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <utility>

#include <sys/stat.h>

namespace {

// The output paths are kept as the bytes given: a file name that is no valid text must still
// name that file and no other. An empty optional path means that file is not written. The
// depfile's target is the header unless --depfile-target names another (a build system's
// stamp, say). The diagnostic options keep their values as given until they are checked.
struct Options {
    QString shadersDir;
    QByteArray shadersDirBytes; // as given, to tell whether decoding kept it
    QByteArray outPath;
    QByteArray depfilePath;
    std::optional<QByteArray> depfileTarget;
    std::optional<QByteArray> depfileReaders;
    QByteArray graphPath;
    QByteArray graphDir;
    QByteArray stampPath; // a build system's stamp, given the run's time stamp after the writes
    std::optional<QByteArray> errorFormat;
    std::optional<QByteArray> notes;
    std::optional<QByteArray> strict;
    // The first argument in an option's place that begins with "--" and is no option, as given.
    std::optional<QByteArray> unknownOption;
    QByteArray catalogPath;      // empty: the built-in catalog
    QByteArray printCatalogPath; // not empty: the run only prints the catalog there
};

// Sets `option` of `options` to `value`; false when it is no option of the generator.
bool setOption(Options& options, const QString& option, const QByteArray& value) {
    if (option == QLatin1StringView("--shaders-dir")) {
        options.shadersDirBytes = value;
        options.shadersDir = QString::fromLocal8Bit(value);
    } else if (option == QLatin1StringView("--out")) {
        options.outPath = value;
    } else if (option == QLatin1StringView("--depfile")) {
        options.depfilePath = value;
    } else if (option == QLatin1StringView("--depfile-target")) {
        options.depfileTarget = value;
    } else if (option == QLatin1StringView("--depfile-readers")) {
        options.depfileReaders = value;
    } else if (option == QLatin1StringView("--graph")) {
        options.graphPath = value;
    } else if (option == QLatin1StringView("--graph-dir")) {
        options.graphDir = value;
    } else if (option == QLatin1StringView("--stamp")) {
        options.stampPath = value;
    } else if (option == QLatin1StringView("--error-format")) {
        options.errorFormat = value;
    } else if (option == QLatin1StringView("--notes")) {
        options.notes = value;
    } else if (option == QLatin1StringView("--strict")) {
        options.strict = value;
    } else if (option == QLatin1StringView("--catalog")) {
        options.catalogPath = value;
    } else if (option == QLatin1StringView("--print-catalog")) {
        options.printCatalogPath = value;
    } else {
        return false;
    }
    return true;
}

// Options come in pairs: an option and its value. An unknown option swallows the argument
// after it, and a last argument without a partner is ignored; the first unknown one that
// begins with "--" is kept for the strict check of the command line.
Options parseArguments(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (!setOption(options, option, argv[i + 1]) && !options.unknownOption &&
            option.startsWith(QLatin1StringView("--")))
            options.unknownOption = argv[i];
    }
    // The last argument without a partner: only whether it is an option matters.
    if (i < argc && !options.unknownOption) {
        Options ignored;
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (!setOption(ignored, option, {}) && option.startsWith(QLatin1StringView("--")))
            options.unknownOption = argv[i];
    }
    return options;
}

// Strict: the shaders directory is a directory; anything else would show up as the first
// preset's missing component. False after one line.
bool shadersDirIsDirectory(const Options& options) {
    struct stat status;
    const int error = ::stat(options.shadersDirBytes.constData(), &status) != 0 ? errno
                      : S_ISDIR(status.st_mode)                                 ? 0
                                                                                : ENOTDIR;
    if (error == 0)
        return true;
    loomcast::reportSystemErrorAt({}, error, "--shaders-dir '%s' is not a directory",
                                  options.shadersDirBytes.constData());
    return false;
}

// `value` of a two-way option, when it is one of its two words; an absent option is `absent`.
std::optional<bool> choice(const std::optional<QByteArray>& value, const char* yes, const char* no,
                           bool absent) {
    if (!value)
        return absent;
    if (*value == yes)
        return true;
    if (*value == no)
        return false;
    return std::nullopt;
}

// Takes the diagnostic options into the settings of the run, the form first so that a bad
// value of the others is printed in it; false after one line for a value that is neither word.
bool applyDiagnosticOptions(const Options& options) {
    loomcast::DiagnosticSettings settings;
    const std::optional<bool> gnu = choice(options.errorFormat, "gnu", "plain", false);
    if (!gnu) {
        loomcast::reportError("--error-format takes plain or gnu");
        return false;
    }
    settings.format = *gnu ? loomcast::ErrorFormat::Gnu : loomcast::ErrorFormat::Plain;
    loomcast::setDiagnosticSettings(settings);
    const std::optional<bool> notes = choice(options.notes, "on", "off", true);
    if (!notes) {
        loomcast::reportError("--notes takes on or off");
        return false;
    }
    const std::optional<bool> strict = choice(options.strict, "on", "off", false);
    if (!strict) {
        loomcast::reportError("--strict takes on or off");
        return false;
    }
    if (options.depfileReaders && *options.depfileReaders != "any" &&
        *options.depfileReaders != "cmake-ninja") {
        loomcast::reportError("--depfile-readers takes any or cmake-ninja");
        return false;
    }
    settings.notes = *notes;
    settings.strict = *strict;
    loomcast::setDiagnosticSettings(settings);
    return true;
}

// Prints the line for an input that is no longer what the run read, when there is one; true then.
bool reportChangedInput(const loomcast::InputRun& inputs) {
    const std::optional<QString> changed = inputs.changedInput();
    if (changed) {
        loomcast::reportErrorAt(loomcast::fileLocation(*changed), "'%s' changed while it was read",
                                loomcast::local8(*changed).constData());
    }
    return changed.has_value();
}

// The directory that holds the header, where the run's time stamp is taken.
QByteArray directoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// The run of --print-catalog: the catalog's rules are checked (a file catalog's when it was
// read), and the catalog is written as TOML, as every output is written; nothing is compiled.
bool printCatalog(const Options& options, const loomcast::InputRun& inputs,
                  const loomcast::CatalogView& catalog) {
    if (options.catalogPath.isEmpty()) {
        const QList<loomcast::CatalogFailure> failures = loomcast::catalogRuleFailures(catalog);
        if (!failures.isEmpty()) {
            loomcast::reportError("%s", failures.first().message.constData());
            return false;
        }
    }
    if (reportChangedInput(inputs))
        return false;
    if (!loomcast::checkOutputPaths({options.printCatalogPath}, inputs.inputs()))
        return false;
    return loomcast::writeOutputFile(options.printCatalogPath, loomcast::renderCatalog(catalog));
}

// Runs `stage`, a step that reads inputs and prints its own line when it fails. When it fails
// on a file saved while the run read it (a short read of a file being written, say), the change
// is the cause, and its line is printed instead of the step's.
template <typename Stage>
bool runStage(const loomcast::InputRun& inputs, Stage stage) {
    loomcast::holdErrors();
    if (stage()) {
        loomcast::releaseErrors(true);
        return true;
    }
    const bool changed = inputs.changedInput().has_value();
    loomcast::releaseErrors(!changed);
    if (changed)
        reportChangedInput(inputs);
    return false;
}

// Runs the stages of every preset in table order and writes the outputs; the first failure
// ends the run, after its one diagnostic line. The run sees one version of every input: the
// first look at each path is kept (InputRun). Nothing is written when a file changed while the
// run read the tree, when an output would destroy an input or another output, or when the
// depfile cannot hold a path.
bool generate(const Options& options) {
    // The time stamp of every output the run rewrites, from before its first look at an input:
    // a build tool then sees an input saved after that look as newer than the outputs.
    loomcast::startRunClock(directoryOf(options.outPath));
    const loomcast::InputRun inputs;
    // The catalog: the built-in one, or the file's, read through the run like every input.
    loomcast::FileCatalog file;
    loomcast::CatalogView catalog = loomcast::builtInCatalog();
    if (!options.catalogPath.isEmpty()) {
        if (!runStage(inputs, [&] {
                return loomcast::readCatalogFile(QString::fromLocal8Bit(options.catalogPath), file);
            }))
            return false;
        catalog = file.view();
    }
    if (!options.printCatalogPath.isEmpty())
        return printCatalog(options, inputs, catalog);

    QList<loomcast::EmittedPreset> presets;
    QList<QStringList> aliases; // each preset's pass aliases, for the graph directory's pictures
    for (const FirstPartyPresetSource::PresetDecl& decl : catalog.presets) {
        loomcast::EmittedPreset record;
        record.name = loomcast::fromDecl(decl.name);
        record.vulkanOnly = decl.vulkanOnly;
        record.usesFrameCount = loomcast::presetUsesFrameCount(options.shadersDir, decl);
        if (!runStage(inputs, [&] {
                return loomcast::compilePreset(options.shadersDir, decl, record.graph) &&
                       loomcast::collectPresetParameters(options.shadersDir, decl,
                                                         record.presetParams);
            }))
            return false;
        presets.append(std::move(record));
        aliases.append(loomcast::passAliases(decl));
    }

    // Every check before the first byte is written.
    if (reportChangedInput(inputs))
        return false;
    QList<QByteArray> outputs{options.outPath};
    for (const QByteArray& path : {options.graphPath, options.depfilePath, options.stampPath}) {
        if (!path.isEmpty())
            outputs.append(path);
    }
    if (!options.graphDir.isEmpty())
        outputs.append(loomcast::graphDirectoryPaths(options.graphDir, presets));
    if (!loomcast::checkOutputPaths(outputs, inputs.inputs()))
        return false;
    const QStringList dependencies = inputs.dependencies();
    // An output replaced in a directory the run depended on makes that directory newer than
    // the run's start: the outputs then get the current time, as a build tool would give them.
    if (loomcast::writesInto(dependencies))
        loomcast::stopRunClock();
    QByteArray depfile;
    if (!options.depfilePath.isEmpty() &&
        !loomcast::renderDepfile(options.depfileTarget.value_or(options.outPath), dependencies,
                                 depfile,
                                 options.depfileReaders == QByteArray("cmake-ninja")
                                     ? loomcast::DepfileReaders::CMakeNinja
                                     : loomcast::DepfileReaders::Any))
        return false;

    // The header first, all or nothing; then, when asked for, the graphs and the depfile,
    // whose target is the header or the --depfile-target.
    if (!loomcast::writeManifest(options.outPath, presets))
        return false;
    if (!options.graphPath.isEmpty() &&
        !loomcast::writeOutputFile(options.graphPath, loomcast::renderGraphDot(presets)))
        return false;
    if (!options.graphDir.isEmpty() &&
        !loomcast::writeGraphDirectory(options.graphDir, presets, aliases))
        return false;
    if (!options.depfilePath.isEmpty() && !loomcast::writeOutputFile(options.depfilePath, depfile))
        return false;
    // The stamp last, with the run's time stamp: it is no newer than any output.
    return options.stampPath.isEmpty() || loomcast::writeStamp(options.stampPath);
}

// Qt's own messages are not the generator's to print: a build tool's output is its diagnostics
// alone. Qt from 6.5 on warns at start under a locale that is not UTF-8 (LC_ALL=C, as build
// systems often run), and switches to UTF-8 itself.
void dropQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "loomcast: %s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(dropQtMessages);
    QCoreApplication app(argc, argv);
    // A closed pipe or a file-size limit makes a write fail with an error the code reports,
    // instead of ending the process without a word.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    // 1. Parse the command line.
    const Options options = parseArguments(argc, argv);

    // 2. Check it: the diagnostic options take one of their words, both paths are required,
    // and the shaders directory must keep its bytes through the local 8-bit decoding (a name
    // that does not would lead to another directory, or to none).
    if (!applyDiagnosticOptions(options))
        return 1;
    const bool strict = loomcast::diagnosticSettings().strict;
    if (strict && options.unknownOption) {
        loomcast::reportError("'%s' is no option of loomcast", options.unknownOption->constData());
        return 1;
    }
    if (!options.printCatalogPath.isEmpty()) {
        // Printing the catalog writes nothing else, and reads no shader tree.
        for (const auto& [option, value] :
             {std::pair{"--out", &options.outPath}, std::pair{"--graph", &options.graphPath},
              std::pair{"--graph-dir", &options.graphDir},
              std::pair{"--depfile", &options.depfilePath}}) {
            if (!value->isEmpty()) {
                loomcast::reportError("--print-catalog writes only the catalog: %s is not "
                                      "taken beside it",
                                      option);
                return 1;
            }
        }
    } else {
        if (options.shadersDir.isEmpty() || options.outPath.isEmpty()) {
            loomcast::reportUsage();
            return 1;
        }
        if (options.shadersDir.toLocal8Bit() != options.shadersDirBytes) {
            loomcast::reportError("'%s' is not valid in the local encoding",
                                  options.shadersDirBytes.constData());
            return 1;
        }
    }
    if (QString::fromLocal8Bit(options.catalogPath).toLocal8Bit() != options.catalogPath) {
        loomcast::reportError("'%s' is not valid in the local encoding",
                              options.catalogPath.constData());
        return 1;
    }
    if (options.printCatalogPath.isEmpty() && strict && !shadersDirIsDirectory(options))
        return 1;

    // 3. and 4. Run the stages of every preset, then write.
    try {
        return generate(options) ? 0 : 1;
    } catch (const loomcast::ReadFailure& failure) {
        loomcast::releaseErrors(true);
        const QByteArray path = loomcast::local8(failure.path);
        loomcast::reportSystemErrorAt({path, {}}, failure.error, "failed to read '%s'",
                                      path.constData());
        return 1;
    } catch (const std::bad_alloc&) {
        // Nothing more may be allocated here.
        loomcast::releaseErrors(true);
        loomcast::reportOutOfMemory();
        return 1;
    }
}
