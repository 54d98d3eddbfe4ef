// loomcast: compiles the shader presets of its catalog (built in, or a --catalog file) into
// validated render graphs and writes them, with their user-interface parameters, as one
// generated C++ header.

#include "Catalog.h"
#include "CatalogReader.h"
#include "CatalogSchema.h"
#include "CatalogWriter.h"
#include "Depfile.h"
#include "Diagnostics.h"
#include "EmittedPreset.h"
#include "FirstPartyPresets.h"
#include "GraphDirectory.h"
#include "GraphDot.h"
#include "InputRun.h"
#include "ManifestWriter.h"
#include "OutputRun.h"
#include "ParameterMetadata.h"
#include "PresetCompiler.h"
#include "Run.h"
#include "ShaderSources.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QScopeGuard>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <utility>
#include <variant>

#include <malloc.h>
#include <sys/stat.h>

namespace {

// The values of the options, kept as the bytes given: a file name that is no valid text must
// still name that file and no other. An empty path means the option is not given (that file is
// not read or written). The depfile's target is the header unless --depfile-target names another
// (a build system's stamp, say). The diagnostic options keep their values as given until they
// are checked.
struct Options {
    QByteArray shadersDir;
    QByteArray outPath;
    QByteArray graphPath;
    QByteArray graphDir;
    QByteArray depfilePath;
    std::optional<QByteArray> depfileTarget;
    std::optional<QByteArray> depfileReaders;
    QByteArray stampPath;   // a build system's stamp, given the run's time stamp after the writes
    QByteArray catalogPath; // empty: the built-in catalog
    QByteArray printCatalogPath; // not empty: the run only prints the catalog there
    QByteArray printSchemaPath;  // not empty: the run only prints the catalog's schema there
    std::optional<QByteArray> errorFormat;
    std::optional<QByteArray> notes;
    std::optional<QByteArray> strict;
    std::optional<QByteArray> ifMissing; // "on": run only when an output is missing
    // The first argument in an option's place that begins with "--" and is no option, as given.
    std::optional<QByteArray> unknownOption;
};

// The options, each with the member of Options its value goes to and its part in the run: an
// output is a file the run writes, and a sole output is one beside which the run writes no other
// (`writes` says what it writes); `usage` is its value in the usage line, which names the options
// every run that compiles needs.
struct Option {
    enum Kind { Setting, Input, Output, SoleOutput };
    const char* name;
    std::variant<QByteArray Options::*, std::optional<QByteArray> Options::*> member;
    Kind kind;
    const char* usage = nullptr;
    const char* writes = nullptr;
};

// clang-format off
constexpr Option kOptions[] = {
    {"--shaders-dir",          &Options::shadersDir,       Option::Input,      "<path>"},
    {"--out",                  &Options::outPath,          Option::Output,     "<path>"},
    {"--graph",                &Options::graphPath,        Option::Output},
    {"--graph-dir",            &Options::graphDir,         Option::Output},
    {"--depfile",              &Options::depfilePath,      Option::Output},
    {"--depfile-target",       &Options::depfileTarget,    Option::Setting},
    {"--depfile-readers",      &Options::depfileReaders,   Option::Setting},
    {"--stamp",                &Options::stampPath,        Option::Output},
    {"--catalog",              &Options::catalogPath,      Option::Input},
    {"--print-catalog",        &Options::printCatalogPath, Option::SoleOutput, nullptr, "the catalog"},
    {"--print-catalog-schema", &Options::printSchemaPath,  Option::SoleOutput, nullptr, "the schema"},
    {"--error-format",         &Options::errorFormat,      Option::Setting},
    {"--notes",                &Options::notes,            Option::Setting},
    {"--strict",               &Options::strict,           Option::Setting},
    {"--if-missing",           &Options::ifMissing,        Option::Setting},
};
// clang-format on

// True when the option is given a value that is not empty (an empty value counts as none).
bool given(const Options& options, const Option& option) {
    return std::visit(
        [&options](const auto member) {
            const std::optional<QByteArray> value = options.*member;
            return value && !value->isEmpty();
        },
        option.member);
}

// The option named `name`, or null.
const Option* findOption(const QByteArray& name) {
    for (const Option& option : kOptions) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

// The options `options` gives that write a file, in the table's order, as their names.
QList<const Option*> givenOutputs(const Options& options) {
    QList<const Option*> outputs;
    for (const Option& option : kOptions) {
        if ((option.kind == Option::Output || option.kind == Option::SoleOutput) &&
            given(options, option))
            outputs.append(&option);
    }
    return outputs;
}

// Options come in pairs: an option and its value. An unknown option swallows the argument
// after it, and a last argument without a partner is ignored; the first unknown one that
// begins with "--" is kept for the strict check of the command line.
Options parseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i += 2) {
        const QByteArray name = argv[i];
        const Option* option = findOption(name);
        if (option && i + 1 < argc)
            std::visit([&](const auto member) { options.*member = QByteArray(argv[i + 1]); },
                       option->member);
        if (!option && !options.unknownOption && name.startsWith("--"))
            options.unknownOption = name;
    }
    return options;
}

// Strict: the shaders directory is a directory; anything else would show up as the first
// preset's missing component. False after one line.
bool shadersDirIsDirectory(const Options& options, loomcast::Diagnostics& diagnostics) {
    struct stat status;
    const int error = ::stat(options.shadersDir.constData(), &status) != 0 ? errno
                      : S_ISDIR(status.st_mode)                            ? 0
                                                                           : ENOTDIR;
    if (error == 0)
        return true;
    diagnostics.reportSystemErrorAt({}, error, "--shaders-dir '%s' is not a directory",
                                    options.shadersDir.constData());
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
bool applyDiagnosticOptions(const Options& options, loomcast::Diagnostics& diagnostics) {
    loomcast::DiagnosticSettings settings;
    const std::optional<bool> gnu = choice(options.errorFormat, "gnu", "plain", false);
    if (!gnu) {
        diagnostics.reportError("--error-format takes plain or gnu");
        return false;
    }
    settings.format = *gnu ? loomcast::ErrorFormat::Gnu : loomcast::ErrorFormat::Plain;
    diagnostics.setSettings(settings);
    const std::optional<bool> notes = choice(options.notes, "on", "off", true);
    if (!notes) {
        diagnostics.reportError("--notes takes on or off");
        return false;
    }
    const std::optional<bool> strict = choice(options.strict, "on", "off", false);
    if (!strict) {
        diagnostics.reportError("--strict takes on or off");
        return false;
    }
    if (options.depfileReaders && *options.depfileReaders != "any" &&
        *options.depfileReaders != "cmake-ninja") {
        diagnostics.reportError("--depfile-readers takes any or cmake-ninja");
        return false;
    }
    if (!choice(options.ifMissing, "on", "off", false)) {
        diagnostics.reportError("--if-missing takes on or off");
        return false;
    }
    settings.notes = *notes;
    settings.strict = *strict;
    diagnostics.setSettings(settings);
    return true;
}

// Prints the line for `changed`, an input that is no longer what the run read, when there is
// one; true then.
bool reportChangedInput(loomcast::Run& run, const std::optional<QString>& changed) {
    if (changed) {
        run.diagnostics.reportErrorAt(loomcast::fileLocation(*changed),
                                      "'%s' changed while it was read",
                                      loomcast::local8(*changed).constData());
    }
    return changed.has_value();
}

// Prints the line for an input that is no longer what the run read, when there is one; true then.
bool reportChangedInput(loomcast::Run& run) {
    return reportChangedInput(run, run.inputs.changedInput());
}

// The directory that holds the header, where the run's time stamp is taken.
QByteArray directoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// Writes `bytes` at `path` as the run's one output, as every output is written.
bool writeSoleOutput(loomcast::Run& run, const QByteArray& path, const QByteArray& bytes) {
    QList<loomcast::RenderedOutput> outputs; // appended: see CheckedList.h
    outputs.append({path, bytes});
    return run.outputs.checkOutputPaths(loomcast::checkOrder(outputs), run.inputs.inputs()) &&
           run.outputs.writeOutputs(outputs);
}

// The run of --print-catalog: the catalog's rules are checked (a file catalog's when it was
// read), and the catalog is written as TOML, as every output is written; nothing is compiled.
bool printCatalog(const Options& options, loomcast::Run& run,
                  const loomcast::CatalogView& catalog) {
    if (options.catalogPath.isEmpty()) {
        const QList<loomcast::Diagnostic> failures = loomcast::catalogRuleFailures(catalog);
        if (!failures.isEmpty()) {
            run.diagnostics.report(failures.first());
            return false;
        }
    }
    if (reportChangedInput(run))
        return false;
    return writeSoleOutput(run, options.printCatalogPath, loomcast::renderCatalog(catalog));
}

// The run of --print-catalog-schema: the catalog's schema, written as every output is written;
// nothing is read.
bool printSchema(const Options& options, loomcast::Run& run) {
    return writeSoleOutput(run, options.printSchemaPath, loomcast::renderCatalogSchema());
}

// Runs `stage`, a step that reads inputs and prints its own line when it fails. When it fails
// on a file saved while the run read it (a short read of a file being written, say), the change
// is the cause, and its line is printed instead of the step's.
template <typename Stage>
bool runStage(loomcast::Run& run, Stage stage) {
    run.diagnostics.holdErrors();
    if (stage()) {
        run.diagnostics.releaseErrors(true);
        return true;
    }
    // One look at the inputs decides which line is printed.
    const std::optional<QString> changed = run.inputs.changedInput();
    run.diagnostics.releaseErrors(!changed);
    reportChangedInput(run, changed);
    return false;
}

// Every output of a run that compiled its presets, rendered, in the order they are written: the
// header first, then, when asked for, the graphs, the graph directory and the depfile (whose
// target is the header or the --depfile-target), and the stamp last, with the run's time stamp,
// so that it is no newer than any output. `dependencies` are what the depfile lists, when one is
// asked for. A depfile that cannot hold a path leaves its line in `refusal`, for after the checks
// of the paths.
QList<loomcast::RenderedOutput> renderOutputs(const Options& options,
                                              const QList<loomcast::EmittedPreset>& presets,
                                              const QList<QStringList>& aliases,
                                              const QStringList& dependencies,
                                              std::optional<loomcast::Diagnostic>& refusal) {
    QList<loomcast::RenderedOutput> outputs; // appended: see CheckedList.h
    outputs.append({options.outPath, loomcast::renderManifest(presets)});
    if (!options.graphPath.isEmpty())
        outputs.append({options.graphPath, loomcast::renderGraphDot(presets)});
    if (!options.graphDir.isEmpty())
        outputs.append(loomcast::graphDirectoryFiles(options.graphDir, presets, aliases));
    if (!options.depfilePath.isEmpty()) {
        QByteArray depfile;
        loomcast::Diagnostic failure;
        if (!loomcast::renderDepfile(options.depfileTarget.value_or(options.outPath), dependencies,
                                     depfile,
                                     options.depfileReaders == QByteArray("cmake-ninja")
                                         ? loomcast::DepfileReaders::CMakeNinja
                                         : loomcast::DepfileReaders::Any,
                                     failure))
            refusal = failure;
        outputs.append({options.depfilePath, depfile});
    }
    if (!options.stampPath.isEmpty())
        outputs.append({options.stampPath, {}, loomcast::RenderedOutput::Stamp});
    return outputs;
}

// Runs the stages of every preset in table order and writes the outputs; the first failure
// ends the run, after its one diagnostic line. The run sees one version of every input: the
// first look at each path is kept (InputRun). Nothing is written when a file changed while the
// run read the tree, when an output would destroy an input or another output, or when the
// depfile cannot hold a path.
bool generate(const Options& options, loomcast::Run& run) {
    // The time stamp of every output the run rewrites, from before its first look at an input:
    // a build tool then sees an input saved after that look as newer than the outputs.
    run.outputs.startRunClock(directoryOf(options.outPath));
    if (!options.printSchemaPath.isEmpty())
        return printSchema(options, run);
    // The catalog: the built-in one, or the file's, read through the run like every input.
    loomcast::FileCatalog file;
    loomcast::CatalogView catalog = loomcast::builtInCatalog();
    if (!options.catalogPath.isEmpty()) {
        if (!runStage(run, [&] {
                return loomcast::readCatalogFile(run, QString::fromLocal8Bit(options.catalogPath),
                                                 file);
            }))
            return false;
        catalog = file.view();
        run.catalogPlaces = &file.places;
    }
    // The file's places serve the stages' lines for as long as the file's records live.
    const auto forgetPlaces = qScopeGuard([&run] { run.catalogPlaces = nullptr; });
    if (!options.printCatalogPath.isEmpty())
        return printCatalog(options, run, catalog);

    QList<loomcast::EmittedPreset> presets;
    QList<QStringList> aliases; // each preset's pass aliases, for the graph directory's pictures
    for (const FirstPartyPresetSource::PresetDecl& decl : catalog.presets) {
        loomcast::EmittedPreset record;
        record.name = loomcast::fromDecl(decl.name);
        record.vulkanOnly = decl.vulkanOnly;
        record.usesFrameCount = loomcast::presetUsesFrameCount(run, decl);
        if (!runStage(run, [&] {
                return loomcast::compilePreset(run, decl, record.graph) &&
                       loomcast::collectPresetParameters(run, decl, record.presetParams);
            }))
            return false;
        presets.append(std::move(record));
        aliases.append(loomcast::passAliases(decl));
    }

    // Every check before the first byte is written.
    if (reportChangedInput(run))
        return false;
    std::optional<loomcast::Diagnostic> refusal;
    const QList<loomcast::RenderedOutput> outputs = renderOutputs(
        options, presets, aliases,
        options.depfilePath.isEmpty() ? QStringList() : run.inputs.dependencies(), refusal);
    if (!run.outputs.checkOutputPaths(loomcast::checkOrder(outputs), run.inputs.inputs()))
        return false;
    // An output replaced in a directory the run depended on makes that directory newer than
    // the run's start: the outputs then get the current time, as a build tool would give them.
    if (run.outputs.writesInto(run.inputs, outputs))
        run.outputs.stopRunClock();
    if (refusal) {
        run.diagnostics.report(*refusal);
        return false;
    }
    return run.outputs.writeOutputs(outputs);
}

// True when the path read keeps its bytes through the local 8-bit decoding, which the reader's
// paths take; a name that does not would lead to another file, or to none. False after one line.
bool keepsItsBytes(const QByteArray& path, loomcast::Diagnostics& diagnostics) {
    if (QString::fromLocal8Bit(path).toLocal8Bit() == path)
        return true;
    diagnostics.reportError("'%s' is not valid in the local encoding", path.constData());
    return false;
}

// Checks the command line: the diagnostic options take one of their words; under the strict
// checks no unknown option is given and the shaders directory is a directory; --print-catalog
// takes no other output, else both paths are required; and the paths read must keep their
// bytes through the local 8-bit decoding (a name that does not would lead to another file, or to
// none). False after one line.
bool checkOptions(const Options& options, loomcast::Diagnostics& diagnostics) {
    if (!applyDiagnosticOptions(options, diagnostics))
        return false;
    const bool strict = diagnostics.settings().strict;
    if (strict && options.unknownOption) {
        diagnostics.reportError("'%s' is no option of loomcast",
                                options.unknownOption->constData());
        return false;
    }
    // A sole output (--print-catalog) is written alone, and reads no shader tree; any other run
    // needs the options the usage line names.
    const QList<const Option*> outputs = givenOutputs(options);
    const auto sole = std::find_if(outputs.cbegin(), outputs.cend(), [](const Option* option) {
        return option->kind == Option::SoleOutput;
    });
    if (sole != outputs.cend()) {
        for (const Option* other : outputs) {
            if (other != *sole) {
                diagnostics.reportError("%s writes only %s: %s is not taken beside it",
                                        (*sole)->name, (*sole)->writes, other->name);
                return false;
            }
        }
    } else {
        QByteArray usage;
        bool complete = true;
        for (const Option& option : kOptions) {
            if (option.usage) {
                usage += QByteArray(" ") + option.name + ' ' + option.usage;
                complete = complete && given(options, option);
            }
        }
        if (!complete) {
            diagnostics.reportUsage(usage);
            return false;
        }
        if (!keepsItsBytes(options.shadersDir, diagnostics))
            return false;
    }
    if (!keepsItsBytes(options.catalogPath, diagnostics))
        return false;
    return sole != outputs.cend() || !strict || shadersDirIsDirectory(options, diagnostics);
}

// With --if-missing on, true when every output the command line names is there (a link that leads
// nowhere counts as missing): the index of the graph directory stands for its files.
bool everyOutputExists(const Options& options) {
    if (!choice(options.ifMissing, "on", "off", false).value_or(false))
        return false;
    for (const Option* option : givenOutputs(options)) {
        const auto member = std::get<QByteArray Options::*>(option->member);
        const QByteArray path = member == &Options::graphDir
                                    ? loomcast::graphDirectoryIndex(options.graphDir)
                                    : options.*member;
        struct stat status;
        if (::stat(path.constData(), &status) != 0)
            return false;
    }
    return true;
}

// Where the run's messages go from the handlers below, which Qt and the C++ runtime call
// without the run at hand: the run's diagnostics, once the application object is made.
loomcast::Diagnostics* runDiagnostics = nullptr;

// Qt's messages while the application object is made are not the generator's to print: a build
// tool's output is its diagnostics alone, and Qt from 6.5 on warns at start under a locale that
// is not UTF-8 (LC_ALL=C, as build systems often run), and switches to UTF-8 itself. A warning
// during the run is one the run did not expect: it is printed, and the run writes nothing. Debug
// and info messages, which a user's logging rules may turn on, are dropped.
void reportQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (runDiagnostics)
        runDiagnostics->reportLibraryMessage(message);
    else if (type == QtFatalMsg)
        std::fprintf(stderr, "loomcast: %s\n", message.toLocal8Bit().constData());
}

// The run's diagnostics take Qt's messages while it lasts.
class ReportingQtMessages {
public:
    explicit ReportingQtMessages(loomcast::Diagnostics& diagnostics) {
        runDiagnostics = &diagnostics;
    }
    ~ReportingQtMessages() { runDiagnostics = nullptr; }
    ReportingQtMessages(const ReportingQtMessages&) = delete;
    ReportingQtMessages& operator=(const ReportingQtMessages&) = delete;
};

// The C++ runtime's own handler of std::terminate, which names what was thrown.
std::terminate_handler runtimeTerminate = nullptr;

// A std::bad_alloc that ends in std::terminate, thrown through a function that may not throw
// (Qt 6.4's QHash insertion, toml++'s parser without exceptions), ends the run with the line of
// exhausted memory too, at once: the state it was thrown from is not to be cleaned up. Anything
// else goes to the runtime's handler.
[[noreturn]] void terminateRun() {
    if (std::current_exception()) {
        try {
            throw;
        } catch (const std::bad_alloc&) {
            std::fflush(stdout);
            if (runDiagnostics)
                runDiagnostics->reportOutOfMemory();
            else
                std::fputs("loomcast: out of memory\n", stderr);
            std::_Exit(1);
        } catch (...) {
        }
    }
    if (runtimeTerminate)
        runtimeTerminate();
    std::abort();
}

} // namespace

int main(int argc, char** argv) {
    runtimeTerminate = std::set_terminate(terminateRun);
#ifdef M_MXFAST
    // No fast bins in glibc's allocator: they keep small freed blocks apart until a large
    // request or free merges them all, a walk over blocks spread through the whole heap, whose
    // cost grows faster than the catalog once the heap outgrows the caches.
    mallopt(M_MXFAST, 0);
#endif
    // The run's state, made before the application object: the outputs note the descriptors
    // the process started with, so that those Qt opens for itself are never written.
    loomcast::Run run;
    qInstallMessageHandler(reportQtMessage);
    // Qt's GLib event loop, which the generator does not use, ends the process when GLib cannot
    // allocate; Qt's own loop reports that as C++ does.
    qputenv("QT_NO_GLIB", "1");

    loomcast::Diagnostics& diagnostics = run.diagnostics;
    try {
        // 1. Parse the command line.
        const Options options = parseArguments(argc, argv);
        run.shadersDir = QString::fromLocal8Bit(options.shadersDir);

        // 2. Check it. A run that is to make only a missing output again (--if-missing on, a
        // build tool's step after the generation) ends here when every output is there, before
        // the application object is made.
        if (!checkOptions(options, diagnostics))
            return 1;
        if (everyOutputExists(options))
            return 0;
        QCoreApplication app(argc, argv);
        const ReportingQtMessages reporting(run.diagnostics);
        // A closed pipe or a file-size limit makes a write fail with an error the code reports,
        // instead of ending the process without a word.
        std::signal(SIGPIPE, SIG_IGN);
        std::signal(SIGXFSZ, SIG_IGN);

        // 3. and 4. Run the stages of every preset, then write.
        return generate(options, run) ? 0 : 1;
    } catch (const loomcast::ReadFailure& failure) {
        diagnostics.releaseErrors(true);
        const QByteArray path = loomcast::local8(failure.path);
        diagnostics.reportSystemErrorAt({path, {}}, failure.error, "failed to read '%s'",
                                        path.constData());
        return 1;
    } catch (const std::bad_alloc&) {
        // The one line, without what a stage held: a line made while memory ran out may be
        // false. Nothing more may be allocated here.
        diagnostics.releaseErrors(false);
        diagnostics.reportOutOfMemory();
        return 1;
    }
}
