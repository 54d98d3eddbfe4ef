// Runs the built generator on shader trees and checks status, standard output, standard
// error and the header it leaves behind.

#include "CatalogSchema.h"
#include "Depfile.h"
#include "FirstPartyPresets.h"
#include "GraphDirectory.h"
#include "GraphDot.h"
#include "GraphDump.h"
#include "PresetCompiler.h"
#include "ProcessRun.h"
#include "ReferencePresets.h"
#include "Run.h"
#include "TestTree.h"
#include "WriteFailures.h"

#include <QStandardPaths>
#include <QtTest>

#include <cstring>
#include <utility>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// LOOMCAST_SOURCE_DIR has to be a string literal from the build, as it is joined to the path at
// compile time. Successful runs on the reference tree are held against this one file, so a change
// in what the generator emits shows up in many tests at once.
const QString kGoldenHeader =
    QStringLiteral(LOOMCAST_SOURCE_DIR "/tests/golden/RenderGraphManifest.h");

// What a run on the reference tree prints on standard output when notes are on: nine lines in the
// order the presets are compiled. diagnosticOptions_data() takes these lines apart, so each must
// keep its "loomcast: " prefix and have the preset's name between its first pair of quotes.
const QByteArray kRetiredNotes =
    "loomcast: preset 'crt-pvm' has no .glslp source on disk (retired) -- skipping drift check, "
    "using 26 hand-authored value override(s)\n"
    "loomcast: preset 'crt-bvm' has no .glslp source on disk (retired) -- skipping drift check, "
    "using 26 hand-authored value override(s)\n"
    "loomcast: preset 'crt-arcade' has no .glslp source on disk (retired) -- skipping drift "
    "check, using 26 hand-authored value override(s)\n"
    "loomcast: preset 'crt-pc' has no .glslp source on disk (retired) -- skipping drift check, "
    "using 26 hand-authored value override(s)\n"
    "loomcast: preset 'crt-bw' has no .glslp source on disk (retired) -- skipping drift check, "
    "using 28 hand-authored value override(s)\n"
    "loomcast: preset 'crt-consumer' has no .glslp source on disk (retired) -- skipping drift "
    "check, using 33 hand-authored value override(s)\n"
    "loomcast: preset 'gba-lcd' has no .glslp source on disk (retired) -- skipping drift check, "
    "using 6 hand-authored value override(s)\n"
    "loomcast: preset 'gameboy-lcd' has no .glslp source on disk (retired) -- skipping drift "
    "check, using 7 hand-authored value override(s)\n"
    "loomcast: preset 'dmg-lcd' has no .glslp source on disk (retired) -- skipping drift check, "
    "using 7 hand-authored value override(s)\n";

// Goes to standard error with status 1 when the shaders directory or the header path is absent or
// empty. It names only the two options a normal run cannot do without.
const QByteArray kUsage = "usage: loomcast --shaders-dir <path> --out <path>\n";

// printCatalog() expects the built-in catalog to print as exactly these bytes, so this file and
// the built-in catalog have to change together.
const QString kExampleCatalog = QStringLiteral(LOOMCAST_SOURCE_DIR "/examples/catalog.toml");

// Standard error without the four lines that Qt releases after 6.4 print first when the locale
// is not UTF-8 (they then switch to a UTF-8 one; 6.4 says nothing).
QByteArray withoutQtLocaleWarning(const QByteArray& err) {
    // The newline in front ties the phrase to the start of a line, and the one at the end belongs
    // to the match so that the text kept begins with the next line.
    static const QByteArray kEnd = "\nfor more information.\n";
    // Both marks are required before anything is cut. Without the end mark indexOf() would give
    // -1, and the cut would start at -1 + 23 = 22, in the middle of an unrelated message. Text
    // that is no such warning comes back whole and then fails the caller's comparison.
    if (!err.startsWith("Detected locale \"") || !err.contains(kEnd))
        return err;
    return err.mid(err.indexOf(kEnd) + kEnd.size());
}

} // namespace

// Qt Test runs the private slots in their order here and calls a slot ending in _data first to
// fill the rows of its namesake. The tests share nothing but the constants above: the ones that
// write files do so in a temporary tree of their own, so each can be run alone. The usual path is
// to build an argument list, often with job(), run the binary, then compare the streams, the
// status and the files left behind.
class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void referenceTreeMatchesGoldenHeader();
    void manifestReaderRebuildsTheCompiledGraphs();
    void commandLine_data();
    void commandLine();
    void graphFileHoldsTheCompiledGraphs();
    void graphDirHoldsThePresetsGraphs();
    void failedRunWritesNoGraphDir();
    void failedPresetLeavesOldHeader();
    void unopenableOutput_data();
    void unopenableOutput();
    void reproducibleAcrossDirectoriesAndLocales();
    void depfileListsWhatTheRunRead();
    void inputChangedDuringTheRun();
    void failingStageAfterAChange();
    void diagnosticOptions_data();
    void diagnosticOptions();
    void ifMissing_data();
    void ifMissing();
    void refusedOutputs_data();
    void refusedOutputs();
    void failedRunWritesNoDepfile();
    void depfilePathRefusedWritesNothing_data();
    void depfilePathRefusedWritesNothing();
    void shadersDirInTheLocalEncoding_data();
    void shadersDirInTheLocalEncoding();
    void catalogFileGivesTheGoldenOutputs();
    void catalogFileIsAnInput();
    void printCatalog_data();
    void printCatalog();
    void catalogTextsWithTrigraphsCompile_data();
    void catalogTextsWithTrigraphsCompile();
};

// The plain run that the other tests vary. Standard error is compared before the status, so that a
// failing run shows its message in the test log and not just a number.
void TestEndToEnd::referenceTreeMatchesGoldenHeader() {
    TestTree tree;
    const QString out = tree.path(QStringLiteral("manifest.h"));
    const Run r = runLoomcast(job(kReferenceTree, out));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, kRetiredNotes);
    // sameText() fills this with the place where the texts part. QCOMPARE on byte arrays this long
    // would show an abridged value that says little about where to look.
    QByteArray difference;
    QVERIFY2(sameText(readFile(out), readFile(kGoldenHeader), &difference),
             qPrintable(QStringLiteral("the header differs from tests/golden/RenderGraphManifest.h "
                                       "(scripts/update-golden.sh regenerates it) at ") +
                        QString::fromUtf8(difference)));
}

// The expected text comes from compiling the presets in this process, the actual text from a
// separate program that prints the graphs it rebuilds from the manifest. Anything the header loses
// or alters on the way shows as a difference between the two.
void TestEndToEnd::manifestReaderRebuildsTheCompiledGraphs() {
    QStringList expected;
    // loomcast::Run is what compilePreset() works with, and one object serves all the presets. The
    // plain Run further down is another type, the result of a finished process.
    loomcast::Run compiling(kReferenceTree, {}, loomcast::Diagnostics::Keep);
    for (const FirstPartyPresetSource::PresetDecl& decl : FirstPartyPresetSource::kPresets) {
        VulkanRenderGraph graph;
        QVERIFY(loomcast::compilePreset(compiling, decl, graph));
        // Two entries per preset, its name and then its graph, in the order of kPresets. The
        // reader program has to print the presets in that same order.
        expected << QString::fromLatin1(decl.name) << describeGraph(graph);
    }
    const Run r = run(QStringLiteral(LOOMCAST_MANIFEST_READER), {});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QByteArray difference;
    // join() puts a newline between entries but none after the last, so one is added. Two presets
    // give name, graph, name, graph, each followed by a newline.
    QVERIFY2(sameText(r.out, (expected.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                      &difference),
             difference.constData());
}

// The rows are made before the test has its temporary tree, so paths are written as placeholders
// such as @tree and @out, which commandLine() replaces. The rows pin down that words are read in
// pairs, an option and its value, and that an empty value counts as none given.
void TestEndToEnd::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("succeeds");

    const QString s = QStringLiteral("--shaders-dir");
    const QString o = QStringLiteral("--out");
    const QString tree = QStringLiteral("@tree");
    const QString out = QStringLiteral("@out");
    const QString g = QStringLiteral("--graph");
    const QString graph = QStringLiteral("@graph");
    QTest::newRow("no arguments") << QStringList() << false;
    QTest::newRow("only the shaders dir") << QStringList{s, tree} << false;
    QTest::newRow("usual order") << QStringList{s, tree, o, out} << true;
    QTest::newRow("either order") << QStringList{o, out, s, tree} << true;
    // The first --shaders-dir names a directory that does not exist. The run still succeeds, so an
    // earlier value that is overridden is not even checked.
    QTest::newRow("later occurrence wins")
        << QStringList{s, QStringLiteral("missing"), s, tree, o, out} << true;
    // The later value replaces the good one even though it is empty, which leaves no shaders
    // directory and so gives the usage line.
    QTest::newRow("later empty value wins") << QStringList{s, tree, o, out, s, QString()} << false;
    QTest::newRow("empty shaders dir") << QStringList{s, QString(), o, out} << false;
    // Read in pairs, "w" takes --shaders-dir as its value and @tree takes --out, which leaves @out
    // alone. Neither required option is ever seen in an option's place.
    QTest::newRow("unknown word swallows the options")
        << QStringList{QStringLiteral("w"), s, tree, o, out} << false;
    // Five words make two whole pairs and one word over. The last word has no value and is
    // dropped, so it does not override the --shaders-dir given before.
    QTest::newRow("extra trailing argument") << QStringList{s, tree, o, out, s} << true;
    // The first word is compared whole, "=@tree" included, so it matches no option. It also takes
    // --out as its value, and the run is left without either required option.
    QTest::newRow("equals sign is no option")
        << QStringList{QStringLiteral("--shaders-dir=@tree"), o, out} << false;
    QTest::newRow("depfile is no replacement for out")
        << QStringList{s, tree, QStringLiteral("--depfile"), out + QStringLiteral(".d")} << false;
    QTest::newRow("options are case-sensitive")
        << QStringList{QStringLiteral("--OUT"), out, s, tree} << false;
    QTest::newRow("graph option first") << QStringList{g, graph, s, tree, o, out} << true;
    QTest::newRow("graph option last") << QStringList{s, tree, o, out, g, graph} << true;
    // The row has no @graph in it, so commandLine() expects the header alone in the directory.
    QTest::newRow("empty graph path writes no graph")
        << QStringList{s, tree, o, out, g, QString()} << true;
    QTest::newRow("graph option without a header path") << QStringList{s, tree, g, graph} << false;
    const QString d = QStringLiteral("--graph-dir");
    const QString pictures = QStringLiteral("@pictures");
    QTest::newRow("graph dir option") << QStringList{d, pictures, s, tree, o, out} << true;
    QTest::newRow("graph dir beside the graph")
        << QStringList{s, tree, o, out, g, graph, d, pictures} << true;
    QTest::newRow("empty graph dir writes none")
        << QStringList{s, tree, o, out, d, QString()} << true;
    QTest::newRow("graph dir without a header path") << QStringList{s, tree, d, pictures} << false;
    QTest::newRow("empty catalog is the built-in one")
        << QStringList{s, tree, o, out, QStringLiteral("--catalog"), QString()} << true;
    // An empty value does not switch the run to printing: the header is written as usual.
    QTest::newRow("empty print-catalog is no option")
        << QStringList{s, tree, o, out, QStringLiteral("--print-catalog"), QString()} << true;
}

void TestEndToEnd::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, succeeds);

    TestTree tree;
    const QString out = tree.path(QStringLiteral("manifest.h"));
    // Only a run that succeeds with a graph path leaves a file beside the header.
    QStringList written;
    // The names are put in the order entryList() gives them, sorted by name: graph.dot,
    // manifest.h, pictures. That is why one is prepended and the other appended. This has to
    // happen before the loop below, which replaces the placeholders it looks for.
    if (succeeds) {
        written << QStringLiteral("manifest.h");
        if (arguments.contains(QStringLiteral("@graph")))
            written.prepend(QStringLiteral("graph.dot"));
        if (arguments.contains(QStringLiteral("@pictures")))
            written.append(QStringLiteral("pictures"));
    }
    // The replacement works inside an argument too: @out.d becomes the header's path with .d after
    // it, and --shaders-dir=@tree gets a real path behind the equals sign.
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("@pictures"), tree.path(QStringLiteral("pictures")))
            .replace(QStringLiteral("@tree"), kReferenceTree)
            .replace(QStringLiteral("@out"), out)
            .replace(QStringLiteral("@graph"), tree.path(QStringLiteral("graph.dot")));
    const Run r = runLoomcast(arguments);
    if (succeeds) {
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, kRetiredNotes);
        QCOMPARE(readFile(out), readFile(kGoldenHeader));
    } else {
        // A refused command line prints the usage line and nothing else. The empty standard output
        // shows that the run did not get as far as the retired-preset notes.
        QCOMPARE(r.err, kUsage);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QByteArray());
    }
    // Comparing the whole directory, not just the expected names, also catches a leftover
    // temporary file or an output nobody asked for.
    QCOMPARE(QDir(tree.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), written);
}

// The graph file of a run is what the DOT renderer makes of the records compiled in this
// process, so no part of it depends on the process that wrote it.
void TestEndToEnd::graphFileHoldsTheCompiledGraphs() {
    TestTree tree;
    const QString out = tree.path(QStringLiteral("manifest.h"));
    const QString graph = tree.path(QStringLiteral("graph.dot"));
    const Run r =
        runLoomcast(job(kReferenceTree, out) + QStringList{QStringLiteral("--graph"), graph});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, kRetiredNotes);
    QCOMPARE(readFile(out), readFile(kGoldenHeader));
    // These presets are compiled here, not read from the run. The count guards the comparison
    // below: with an empty or shortened list the test could only say that two texts differ, not
    // that the expected side is at fault.
    const QList<loomcast::EmittedPreset> presets = referencePresets();
    QCOMPARE(presets.size(), 13);
    QByteArray difference;
    QVERIFY2(sameText(readFile(graph), loomcast::renderGraphDot(presets), &difference),
             difference.constData());
}

// The graph directory of a run, made with its missing parent, holds what the renderer makes of
// the records compiled in this process: a DOT file per preset and the index; the file of all
// presets beside it is the same as without it.
void TestEndToEnd::graphDirHoldsThePresetsGraphs() {
    TestTree tree;
    const QString out = tree.path(QStringLiteral("manifest.h"));
    const QString graph = tree.path(QStringLiteral("graph.dot"));
    // Neither "out" nor "pictures" exists yet, so the run has to make both levels. A header gets
    // no such help: its directory must exist beforehand.
    const QString dir = tree.path(QStringLiteral("out/pictures"));
    const Run r =
        runLoomcast(job(kReferenceTree, out) + QStringList{QStringLiteral("--graph-dir"), dir,
                                                           QStringLiteral("--graph"), graph});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, kRetiredNotes);
    QCOMPARE(readFile(out), readFile(kGoldenHeader));
    const QList<loomcast::EmittedPreset> presets = referencePresets();
    QCOMPARE(presets.size(), 13);
    // graphFileHoldsTheCompiledGraphs() expects the same bytes from a run without --graph-dir, so
    // the two options do not influence each other.
    QCOMPARE(readFile(graph), loomcast::renderGraphDot(presets));

    // Each preset's picture carries the aliases of its passes from the catalog.
    QList<QStringList> aliases;
    // The loop below pairs presets and aliases by index, so referencePresets() has to return the
    // presets in the order of kPresets.
    for (const FirstPartyPresetSource::PresetDecl& decl : FirstPartyPresetSource::kPresets)
        aliases << loomcast::passAliases(decl);
    QStringList expected{QStringLiteral("index.html")};
    for (qsizetype i = 0; i < presets.size(); ++i) {
        const QString name = QString::fromUtf8(
            loomcast::graphDirectoryFiles("d", presets, aliases)[i].path.mid(2)); // after "d/"
        expected << name;
        QByteArray difference;
        QVERIFY2(sameText(readFile(dir + u'/' + name),
                          loomcast::renderPresetDot(presets[i], aliases[i]), &difference),
                 qPrintable(name + u' ' + QString::fromUtf8(difference)));
    }
    // The loop compares the renderer with itself, so an alias dropped by the renderer would go
    // unnoticed there. This line asks for the literal text. The "\\n" is a backslash and an n in
    // the file, the line break of a DOT label, not a real newline.
    QVERIFY(readFile(dir + QStringLiteral("/crt-pvm.dot")).contains("\\nalias CRT_LINEARIZED\\n"));
    // The list was built as the index followed by the presets in catalog order, while entryList()
    // sorts by name.
    expected.sort();
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), expected);
    QCOMPARE(readFile(dir + QStringLiteral("/index.html")),
             loomcast::graphDirectoryFiles("d", presets, aliases).last().bytes);
}

// A run that fails, in a preset or at the header, makes no graph directory and leaves an
// existing one as it was.
void TestEndToEnd::failedRunWritesNoGraphDir() {
    // Without this component preset crt-pvm cannot be compiled, so both runs in the loop stop
    // before any output is due.
    const ReferenceTreeCopy tree;
    QVERIFY(QFile::remove(tree.path(QStringLiteral("vulkan/components/crt-linearize.slang"))));
    const QString kept = tree.write(QStringLiteral("kept/index.html"), "old index\n");
    const QString keptDir = tree.path(QStringLiteral("kept"));
    const QString fresh = tree.path(QStringLiteral("fresh"));
    const QString out = tree.path(QStringLiteral("manifest.h"));
    for (const QString& dir : {keptDir, fresh}) {
        const Run r =
            runLoomcast(job(tree.root(), out) + QStringList{QStringLiteral("--graph-dir"), dir});
        QCOMPARE(r.status, 1);
    }
    // This run uses the intact reference tree, so every preset compiles and the failure comes from
    // opening the header. The directory "missing" is not made for it, although --graph-dir would
    // make its own parents.
    const QString unwritable = tree.path(QStringLiteral("missing/manifest.h"));
    const Run r = runLoomcast(job(kReferenceTree, unwritable) +
                              QStringList{QStringLiteral("--graph-dir"), fresh});
    QCOMPARE(r.err, failedToOpen(unwritable));
    QCOMPARE(r.status, 1);
    // The listing shows that no .dot file was added beside the old index; the bytes of the index
    // are compared separately.
    QCOMPARE(QDir(keptDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("index.html")});
    QCOMPARE(readFile(kept), QByteArray("old index\n"));
    // Both kinds of failure were given this directory, first the broken preset and then the header
    // that cannot be opened, so one check at the end covers both.
    QVERIFY(!QFileInfo::exists(fresh));
    QVERIFY(!QFileInfo::exists(out));
}

void TestEndToEnd::failedPresetLeavesOldHeader() {
    const ReferenceTreeCopy tree;
    // crt-pvm, the second preset, loses its first component.
    QVERIFY(QFile::remove(tree.path(QStringLiteral("vulkan/components/crt-linearize.slang"))));
    // The old outputs are given known bytes, so that a file which was emptied or half written can
    // be told from one that was left alone.
    const QString out = tree.write(QStringLiteral("out/manifest.h"), "old header\n");
    const QString graph = tree.write(QStringLiteral("out/graph.dot"), "old graph\n");
    const Run r =
        runLoomcast(job(tree.root(), out) + QStringList{QStringLiteral("--graph"), graph});
    QCOMPARE(r.err, QByteArray("loomcast: preset 'crt-pvm' pass 0 ('crt-linearize') has no "
                               "shaders/vulkan/components source\n"));
    QCOMPARE(r.status, 1);
    // crt-pvm has the first line of kRetiredNotes, yet its note is not printed when the preset
    // fails.
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(readFile(out), QByteArray("old header\n"));
    QCOMPARE(readFile(graph), QByteArray("old graph\n"));
}

// The header is written first: a header that cannot be opened fails the run, and no graph is
// written after it; a graph or depfile that cannot be opened fails the run with its own message
// after the header was written.
void TestEndToEnd::unopenableOutput_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("header") << QString();
    QTest::newRow("graph") << QStringLiteral("--graph");
    QTest::newRow("depfile") << QStringLiteral("--depfile");
}

// All three rows point one output into a directory that does not exist. An empty option stands for
// the header itself; --graph is then given a path that could be written, to show that it is not.
void TestEndToEnd::unopenableOutput() {
    QFETCH(QString, option);
    TestTree tree;
    const QString missing = tree.path(QStringLiteral("missing/output"));
    const bool header = option.isEmpty();
    const QString out = header ? missing : tree.path(QStringLiteral("manifest.h"));
    const QStringList more =
        header ? QStringList{QStringLiteral("--graph"), tree.path(QStringLiteral("g.dot"))}
               : QStringList{option, missing};
    const Run r = runLoomcast(job(kReferenceTree, out) + more);
    QCOMPARE(r.err, failedToOpen(missing));
    QCOMPARE(r.status, 1);
    // The notes are printed even when the header cannot be opened, in contrast to a run that fails
    // in a preset. A caller therefore cannot take them as a sign of success.
    QCOMPARE(r.out, kRetiredNotes);
    if (!header)
        QCOMPARE(readFile(out), readFile(kGoldenHeader));
    // For the header row the directory must be empty, so g.dot was not written. For the others the
    // header is there alone, complete, although the run returned 1.
    QCOMPARE(QDir(tree.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             header ? QStringList() : QStringList{QStringLiteral("manifest.h")});
}

// Paths and locale must leave no trace in the header. Each half writes to its own file, a.h and
// b.h, so the second comparison cannot pass on what the first run wrote.
void TestEndToEnd::reproducibleAcrossDirectoriesAndLocales() {
    const ReferenceTreeCopy tree;
    const QByteArray golden = readFile(kGoldenHeader);

    // Relative paths from the tree's parent directory.
    const QString parent = QFileInfo(tree.root()).absolutePath();
    // With the root /tmp/x the run starts in /tmp and is given "x" and "x/a.h". If a path as given
    // got into the header, it would no longer match the golden one.
    const QString relative = QFileInfo(tree.root()).fileName();
    Run r = runLoomcast(job(relative, relative + QStringLiteral("/a.h")), parent);
    QCOMPARE(r.status, 0);
    QCOMPARE(readFile(tree.path(QStringLiteral("a.h"))), golden);

    // A locale with a decimal comma, made for this test only.
    const QString locales = tree.path(QStringLiteral("locales"));
    QDir().mkpath(locales);
    const Run made = run(QStringLiteral("localedef"),
                         {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                          QStringLiteral("UTF-8"), locales + QStringLiteral("/de_DE.UTF-8")});
    // localedef may not be installed, or may lack the sources for de_DE. By now the check of
    // relative paths has passed, so only the locale half is left out.
    if (made.status != 0)
        QSKIP("localedef cannot make a de_DE locale here");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LOCPATH sends the C library to the directory just made, and LC_ALL overrides any other
    // locale variable of the environment. A number formatted through the locale would come out as
    // 0,5 instead of 0.5 and differ from the golden header.
    env.insert(QStringLiteral("LOCPATH"), locales);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    r = runLoomcast(job(tree.root(), tree.path(QStringLiteral("b.h"))), {}, env);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QCOMPARE(readFile(tree.path(QStringLiteral("b.h"))), golden);
}

void TestEndToEnd::depfileListsWhatTheRunRead() {
    const ReferenceTreeCopy tree;
    const QString out = tree.path(QStringLiteral("build/manifest.h"));
    const QString depfile = tree.path(QStringLiteral("build/manifest.h.d"));
    // The generator does not make the directory of a header or a depfile, so it has to exist
    // before the run.
    QVERIFY(QDir().mkpath(tree.path(QStringLiteral("build"))));
    const QStringList arguments =
        job(tree.root(), out) + QStringList{QStringLiteral("--depfile"), depfile};
    const Run r = runLoomcast(arguments);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QCOMPARE(readFile(out), readFile(kGoldenHeader));

    // Every file of the reference tree is read or tested, and the two directories that hold
    // them; the absent .glslp texts of the retired presets are not named.
    QStringList expected = {tree.root(), tree.path(QStringLiteral("vulkan/components"))};
    // The walk goes over the original tree, since the copy by now also holds build/ with the
    // outputs. Each file is then named by its path in the copy. QDirIterator promises no order, so
    // the comparison relies on renderDepfile() giving the same bytes for any order of its inputs.
    QDirIterator it(kReferenceTree, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        expected << tree.path(QDir(kReferenceTree).relativeFilePath(it.next()));
    QByteArray rendered;
    loomcast::Diagnostic refusal;
    QVERIFY(loomcast::renderDepfile(QFile::encodeName(out), expected, rendered,
                                    loomcast::DepfileReaders::Any, refusal));
    QCOMPARE(readFile(depfile), rendered);

    // --depfile-target names the depfile's target in place of the header.
    const QString stamp = tree.path(QStringLiteral("build/step dir/run.stamp"));
    // The directory "step dir" does not exist and the run still succeeds, so the target is just a
    // name to write. The space in it takes the test through the escaping of depfile paths. The
    // same depfile is overwritten, now with the stamp before the inputs.
    QCOMPARE(runLoomcast(arguments + QStringList{QStringLiteral("--depfile-target"), stamp}).status,
             0);
    QVERIFY(loomcast::renderDepfile(QFile::encodeName(stamp), expected, rendered,
                                    loomcast::DepfileReaders::Any, refusal));
    QCOMPARE(readFile(depfile), rendered);
}

void TestEndToEnd::failedRunWritesNoDepfile() {
    const ReferenceTreeCopy tree;
    QVERIFY(QFile::remove(tree.path(QStringLiteral("vulkan/components/crt-linearize.slang"))));
    const QString out = tree.path(QStringLiteral("manifest.h"));
    const QString kept = tree.write(QStringLiteral("kept.d"), "old depfile\n");
    const QString fresh = tree.path(QStringLiteral("fresh.d"));
    // One depfile exists before the run and one does not: the first has to keep its old bytes and
    // the second must not appear.
    for (const QString& depfile : {kept, fresh}) {
        const Run r =
            runLoomcast(job(tree.root(), out) + QStringList{QStringLiteral("--depfile"), depfile});
        QCOMPARE(r.status, 1);
    }
    QCOMPARE(readFile(kept), QByteArray("old depfile\n"));
    QVERIFY(!QFileInfo::exists(fresh));
    QVERIFY(!QFileInfo::exists(out));
}

// The run appends its retired-preset notes to a .glslp text that the first preset read: the
// input changes, deterministically, between its read and the check before writing.
void TestEndToEnd::inputChangedDuringTheRun() {
    const ReferenceTreeCopy tree;
    const QString out = tree.write(QStringLiteral("out/manifest.h"), "old header\n");
    const QString text = tree.path(QStringLiteral("gc-player-signal.glslp"));
    QProcess process;
    // Append is essential. A truncating open would empty the text before the run started, and the
    // run would then read one unchanging, broken version of it.
    process.setStandardOutputFile(text, QIODevice::Append);
    const Run r = runProcess(process, QStringLiteral(LOOMCAST_BINARY), job(tree.root(), out));
    QCOMPARE(r.err, "loomcast: '" + QFile::encodeName(text) + "' changed while it was read\n");
    QCOMPARE(r.status, 1);
    QCOMPARE(readFile(out), QByteArray("old header\n"));
    // The next run sees one version of the text again.
    QCOMPARE(runLoomcast(job(tree.root(), out)).status, 0);
}

// A stage that fails on a file that changed while the run read it (a short read of a file being
// saved) prints the change, not the stage's line: rewind.glslp is /proc/self/io here, which reads
// as no .glslp text and changes with every read.
void TestEndToEnd::failingStageAfterAChange() {
    if (!QFileInfo::exists(QStringLiteral("/proc/self/io")))
        QSKIP("no /proc/self/io here");
    const ReferenceTreeCopy tree;
    const QString text = tree.path(QStringLiteral("rewind.glslp"));
    // A link cannot be made over an existing file, so the real text goes first. QFile::link()
    // takes the target first and the name of the link second.
    QVERIFY(QFile::remove(text));
    QVERIFY(QFile::link(QStringLiteral("/proc/self/io"), text));
    const QString out = tree.path(QStringLiteral("manifest.h"));
    const Run r = runLoomcast(job(tree.root(), out));
    // The message names the link as the run knows it, not the file it points to.
    QCOMPARE(r.err, "loomcast: '" + QFile::encodeName(text) + "' changed while it was read\n");
    QCOMPARE(r.status, 1);
    QVERIFY(!QFileInfo::exists(out));
}

// An output that would destroy an input or another output stops the run before anything is
// written.
void TestEndToEnd::refusedOutputs_data() {
    // In "extra" the sign @ stands for the root of the tree, while "out" and "named" are paths
    // relative to it. "named" is the path the message must show, which need not be the header.
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("message");

    QTest::newRow("header over a component")
        << QStringList() << QStringLiteral("vulkan/components/stock.slang")
        << QStringLiteral("vulkan/components/stock.slang")
        << QStringLiteral("is an input of this run");
    QTest::newRow("stamp over a .glslp text")
        << QStringList{QStringLiteral("--stamp"), QStringLiteral("@/rewind.glslp")}
        << QStringLiteral("m.h") << QStringLiteral("rewind.glslp")
        << QStringLiteral("is an input of this run");
    QTest::newRow("graph and header one file")
        << QStringList{QStringLiteral("--graph"), QStringLiteral("@/m.h")} << QStringLiteral("m.h")
        << QStringLiteral("m.h") << QStringLiteral("is named by two outputs");
    // The graph directory is the root of the tree itself, so its file for preset gba-lcd has the
    // same path as --graph. The clash has to be found from the names the directory will hold,
    // since the command line does not spell that file out.
    QTest::newRow("graph and a file of the graph directory")
        << QStringList{QStringLiteral("--graph"), QStringLiteral("@/gba-lcd.dot"),
                       QStringLiteral("--graph-dir"), QStringLiteral("@")}
        << QStringLiteral("m.h") << QStringLiteral("gba-lcd.dot")
        << QStringLiteral("is named by two outputs");
}

void TestEndToEnd::refusedOutputs() {
    QFETCH(QStringList, extra);
    QFETCH(QString, out);
    QFETCH(QString, named);
    QFETCH(QString, message);

    const ReferenceTreeCopy tree;
    // In the first row this is the source of a real component, which has to survive the refused
    // run unchanged.
    const QByteArray before = readFile(tree.path(out));
    for (QString& argument : extra)
        argument.replace(QStringLiteral("@"), tree.root());
    const Run r = runLoomcast(job(tree.root(), tree.path(out)) + extra);
    QCOMPARE(r.err, ("loomcast: '" + tree.path(named) + "' " + message + '\n').toUtf8());
    QCOMPARE(r.status, 1);
    QCOMPARE(readFile(tree.path(out)), before);
}

// A path the depfile cannot hold fails the run before anything is written: header, graph and
// depfile all keep their old bytes.
void TestEndToEnd::depfilePathRefusedWritesNothing_data() {
    // Each row has one path the depfile refuses, once among the inputs and once as the target. In
    // "refused", @ stands for the root of the temporary tree.
    QTest::addColumn<QString>("shaders");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("refused");
    QTest::newRow("the shaders directory, first of the inputs")
        << QStringLiteral("sh;x") << QStringLiteral("manifest.h") << QStringLiteral("@/sh;x");
    // A colon ends the target in a make rule, so a header name that contains one could be read as
    // a shorter target.
    QTest::newRow("the header, the target")
        << QStringLiteral("shaders") << QStringLiteral("m:x.h") << QStringLiteral("@/m:x.h");
}

void TestEndToEnd::depfilePathRefusedWritesNothing() {
    QFETCH(QString, shaders);
    QFETCH(QString, header);
    QFETCH(QString, refused);

    TestTree tree;
    QVERIFY(copyReferenceTreeTo(tree.path(shaders)));
    const QString out = tree.write(header, "old header\n");
    const QString graph = tree.write(QStringLiteral("graph.dot"), "old graph\n");
    const QString depfile = tree.write(QStringLiteral("manifest.d"), "old depfile\n");
    const Run r = runLoomcast(
        job(tree.path(shaders), out) +
        QStringList{QStringLiteral("--graph"), graph, QStringLiteral("--depfile"), depfile});
    // The refused path comes from the depfile, the last thing a run would need, yet the checks
    // below find the header and the graph untouched as well. The path is encoded to local bytes
    // because that is how the message prints it.
    QCOMPARE(r.err, "loomcast: '" + refused.replace(u'@', tree.root()).toLocal8Bit() +
                        "' cannot be written in a depfile\n");
    QCOMPARE(r.status, 1);
    QCOMPARE(readFile(out), QByteArray("old header\n"));
    QCOMPARE(readFile(graph), QByteArray("old graph\n"));
    QCOMPARE(readFile(depfile), QByteArray("old depfile\n"));
}

// A --shaders-dir is used only when decoding it from the local 8-bit encoding and encoding it
// again gives back its bytes. Qt 6 decodes the local 8-bit encoding as UTF-8 on Linux whatever
// the locale says, so a UTF-8 name works in the C locale, and a byte that is no UTF-8 fails in
// every locale, also where the directory its decoding names (U+FFFD in its place) exists.
void TestEndToEnd::shadersDirInTheLocalEncoding_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("withOut");
    QTest::addColumn<bool>("valid");
    // The byte 0xff occurs nowhere in well-formed UTF-8. Decoding replaces it with U+FFFD, and
    // encoding that again gives the three bytes ef bf bd, so the round trip does not return the
    // original.
    QTest::newRow("byte that is no UTF-8, UTF-8 locale")
        << QStringLiteral("C.UTF-8") << QByteArray("sh\xff") << true << false;
    QTest::newRow("byte that is no UTF-8, C locale")
        << QStringLiteral("C") << QByteArray("sh\xff") << true << false;
    // These three bytes follow the UTF-8 pattern but would stand for U+D800, a surrogate, which
    // UTF-8 does not allow.
    QTest::newRow("encoded surrogate, UTF-8 locale")
        << QStringLiteral("C.UTF-8") << QByteArray("sh\xed\xa0\x80") << true << false;
    QTest::newRow("UTF-8 name, C locale")
        << QStringLiteral("C") << QByteArray("sh\xc3\xa4") << true << true;
    QTest::newRow("UTF-8 name, UTF-8 locale")
        << QStringLiteral("C.UTF-8") << QByteArray("sh\xc3\xa4") << true << true;
    // The name is bad and --out is absent as well. The usage line is expected, so the required
    // options are checked before the encoding.
    QTest::newRow("usage line first")
        << QStringLiteral("C.UTF-8") << QByteArray("sh\xff") << false << false;
}

void TestEndToEnd::shadersDirInTheLocalEncoding() {
    QFETCH(QString, locale);
    QFETCH(QByteArray, name);
    QFETCH(bool, withOut);
    QFETCH(bool, valid);

    // The reference tree under the name as it decodes: the right one, or its twin.
    TestTree tree;
    // For the invalid names this makes the directory with U+FFFD in place of the bad bytes. The
    // refusal therefore cannot come from a directory that is not there.
    QVERIFY(copyReferenceTreeTo(tree.path(QString::fromUtf8(name))));
    const QString out = tree.path(QStringLiteral("manifest.h"));

    // The bytes reach the command line through printf's octal escapes.
    QString escapes;
    // Each byte becomes a backslash and three octal digits: "s" is \163 and 0xff is \377. The cast
    // to uchar comes first because a signed char of -1 would turn into a huge number.
    for (const char c : name)
        escapes += QStringLiteral("\\%1").arg(uint(uchar(c)), 3, 8, QLatin1Char('0'));
    // A QString argument cannot carry a byte that is not valid text, so the shell builds it. $0 is
    // the generator, $1 the root, $2 the escapes and $3 the header. exec puts the generator in the
    // shell's place, so the status is its own. Without --out, $3 is passed to the shell but not
    // used.
    const QString command = withOut ? QStringLiteral("exec \"$0\" --shaders-dir \"$1/$(printf "
                                                     "\"$2\")\" --out \"$3\"")
                                    : QStringLiteral("exec \"$0\" --shaders-dir \"$1/$(printf "
                                                     "\"$2\")\"");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    const Run r = run(
        QStringLiteral("/bin/bash"),
        {QStringLiteral("-c"), command, QStringLiteral(LOOMCAST_BINARY), tree.root(), escapes, out},
        {}, env);
    const QByteArray err = withoutQtLocaleWarning(r.err);
    if (valid) {
        QCOMPARE(err, QByteArray());
        QCOMPARE(r.status, 0);
        QCOMPARE(readFile(out), readFile(kGoldenHeader));
        return;
    }
    // The message repeats the bytes that were given, not their decoded form with U+FFFD, so the
    // expected text is put together from the raw name.
    QCOMPARE(err, withOut ? "loomcast: '" + QFile::encodeName(tree.root()) + '/' + name +
                                "' is not valid in the local encoding\n"
                          : kUsage);
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, QByteArray());
    QVERIFY(!QFileInfo::exists(out));
}

// The three diagnostic options on a copy of the reference tree: "@" stands for the tree,
// `link` names a component that a row makes a link to itself, which cannot be read.
void TestEndToEnd::diagnosticOptions_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("link");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QByteArray gnuNotes;
    // From "loomcast: preset 'crt-pvm' has ..." this makes "@/crt-pvm.glslp: note: preset
    // 'crt-pvm' has ...". The name is what stands between the first two quotes. The text ends in a
    // newline, so split() gives an empty last piece, which is skipped.
    for (const QByteArray& line : kRetiredNotes.split('\n')) {
        if (line.isEmpty())
            continue;
        const QByteArray name = line.mid(line.indexOf('\'') + 1).split('\'').first();
        gnuNotes += "@/" + name + ".glslp: note: " + line.mid(int(qstrlen("loomcast: "))) + '\n';
    }
    // The link comes last here so that it can be left out, though it is the second column. The
    // values have to be streamed in the order of addColumn().
    const auto row = [](const char* name, const QStringList& options, int status,
                        const QByteArray& out, const QByteArray& err, const QByteArray& link = {}) {
        QTest::newRow(name) << options << link << status << out << err;
    };
    const QString format = QStringLiteral("--error-format");
    const QString notes = QStringLiteral("--notes");
    const QString strict = QStringLiteral("--strict");
    row("the defaults spelled out",
        {format, QStringLiteral("plain"), notes, QStringLiteral("on"), strict,
         QStringLiteral("off")},
        0, kRetiredNotes, {});
    row("notes off", {notes, QStringLiteral("off")}, 0, {}, {});
    row("notes in the gnu form", {format, QStringLiteral("gnu")}, 0, gnuNotes, {});
    row("the reference tree passes the strict checks",
        {strict, QStringLiteral("on"), notes, QStringLiteral("off")}, 0, {}, {});
    // The values are compared with their case, so GNU is not gnu. As the format was refused, the
    // message itself appears in the plain form.
    row("a format that is neither", {format, QStringLiteral("GNU")}, 1, {},
        "loomcast: --error-format takes plain or gnu\n");
    // An empty value is an error here, unlike the empty paths in commandLine_data(), which count
    // as not given.
    row("notes that are neither", {notes, QString()}, 1, {}, "loomcast: --notes takes on or off\n");
    // The format is already in force when --strict is refused. With no file to name, the gnu form
    // has the program's name in front and adds "error:".
    row("strict that is neither, in the gnu form",
        {format, QStringLiteral("gnu"), strict, QStringLiteral("yes")}, 1, {},
        "loomcast: error: --strict takes on or off\n");
    // The strict checks of the command line, before any preset; without them, as always.
    const QString unknown = QStringLiteral("--dep-file");
    const QString shadersDir = QStringLiteral("--shaders-dir");
    row("an unknown option under the strict checks",
        {strict, QStringLiteral("on"), unknown, QStringLiteral("x.d")}, 1, {},
        "loomcast: '--dep-file' is no option of loomcast\n");
    // The options go after those of job(), so the empty --out overrides the header path, which
    // alone would give the usage line. The unknown option is reported instead, so it is looked for
    // first.
    row("an unknown option, in the gnu form, before the usage check",
        {format, QStringLiteral("gnu"), strict, QStringLiteral("on"), QStringLiteral("--out"),
         QString(), unknown, QStringLiteral("x.d")},
        1, {}, "loomcast: error: '--dep-file' is no option of loomcast\n");
    row("an unknown option without a partner",
        {strict, QStringLiteral("on"), QStringLiteral("--shaders-dir=x")}, 1, {},
        "loomcast: '--shaders-dir=x' is no option of loomcast\n");
    // "x.d" goes with the unknown option as its value, so the pairs after it stay in step and the
    // run succeeds.
    row("an unknown option without the strict checks swallows its partner",
        {notes, QStringLiteral("off"), unknown, QStringLiteral("x.d")}, 0, {}, {});
    // The strict checks are on, but "w" has no leading dashes and is not taken for a mistyped
    // option.
    row("a word in an option's place is ignored as before",
        {notes, QStringLiteral("off"), strict, QStringLiteral("on"), QStringLiteral("w"),
         QStringLiteral("x")},
        0, {}, {});
    // The later --shaders-dir replaces the one from job(). The gnu form adds the system's reason
    // after the message; the plain form in the next row ends without one.
    row("a shaders dir that is a file",
        {format, QStringLiteral("gnu"), strict, QStringLiteral("on"), shadersDir,
         QStringLiteral("@/rewind.glslp")},
        1, {},
        "loomcast: error: --shaders-dir '@/rewind.glslp' is not a directory: Not a directory\n");
    row("a shaders dir that is missing",
        {strict, QStringLiteral("on"), shadersDir, QStringLiteral("@/missing")}, 1, {},
        "loomcast: --shaders-dir '@/missing' is not a directory\n");
    // Without the strict checks nobody looks at the directory as such. The failure appears at the
    // first preset, whose component cannot be found.
    row("a missing shaders dir without the strict checks",
        {shadersDir, QStringLiteral("@/missing")}, 1, {},
        "loomcast: preset 'gc-player-signal' pass 0 ('gc-player-signal') has no "
        "shaders/vulkan/components source\n");
    row("depfile readers spelled out",
        {QStringLiteral("--depfile-readers"), QStringLiteral("any"), notes, QStringLiteral("off")},
        0, {}, {});
    row("depfile readers that are neither",
        {QStringLiteral("--depfile-readers"), QStringLiteral("ninja")}, 1, {},
        "loomcast: --depfile-readers takes any or cmake-ninja\n");
    row("if-missing that is neither", {QStringLiteral("--if-missing"), QStringLiteral("yes")}, 1,
        {}, "loomcast: --if-missing takes on or off\n");
    // In the gnu form the path appears twice, once as the place of the error and once in the
    // message. The reason is the system's text for a chain of links that never ends.
    row("a read failure with its reason",
        {format, QStringLiteral("gnu"), notes, QStringLiteral("off")}, 1, {},
        "@/vulkan/components/stock.slang: error: failed to read '@/vulkan/components/stock.slang': "
        "Too many levels of symbolic links\n",
        "vulkan/components/stock.slang");
}

void TestEndToEnd::diagnosticOptions() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, link);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    const ReferenceTreeCopy tree;
    if (!link.isEmpty()) {
        const QByteArray path = QFile::encodeName(tree.path(QString::fromLatin1(link)));
        QVERIFY(QFile::remove(QString::fromLocal8Bit(path)));
        // The link has its own path as its target, so opening it fails for any user, root
        // included, which removing read permission would not ensure. The component has to be
        // removed first, as symlink() does not replace a file.
        QVERIFY(::symlink(path.constData(), path.constData()) == 0);
    }
    const QString header = tree.path(QStringLiteral("out/manifest.h"));
    QDir(tree.root()).mkdir(QStringLiteral("out"));
    for (QString& option : options)
        option.replace(u'@', tree.root());
    const Run r = runLoomcast(job(tree.root(), header) + options);
    const QByteArray root = QFile::encodeName(tree.root());
    QCOMPARE(r.err, QByteArray(err).replace('@', root));
    QCOMPARE(r.out, QByteArray(out).replace('@', root));
    QCOMPARE(r.status, status);
    // The options that let a run succeed change what is printed, not the header.
    if (status == 0)
        QCOMPARE(readFile(header), readFile(kGoldenHeader));
}

// --if-missing on: when every output the command line names is there, the run reads nothing
// (a broken tree does not fail it) and writes nothing; when one is missing, it is a whole run.
void TestEndToEnd::ifMissing_data() {
    QTest::addColumn<QStringList>("present"); // the outputs there before, holding "old\n"
    QTest::addColumn<QString>("ifMissing");
    QTest::addColumn<bool>("runs");

    // The order matters to the rows: mid(1) drops the header and first(3) drops the depfile. The
    // index stands for the whole graph directory, so the first row counts it as present although
    // it has no .dot file.
    const QStringList all{u"manifest.h"_s, u"graph.dot"_s, u"graphs/index.html"_s, u"m.d"_s};
    QTest::newRow("every output there") << all << u"on"_s << false;
    QTest::newRow("the header missing") << all.mid(1) << u"on"_s << true;
    QTest::newRow("the graph directory's index missing")
        << QStringList{u"manifest.h"_s, u"graph.dot"_s, u"m.d"_s} << u"on"_s << true;
    QTest::newRow("the depfile missing") << all.first(3) << u"on"_s << true;
    QTest::newRow("off") << all << u"off"_s << true;
}

void TestEndToEnd::ifMissing() {
    QFETCH(QStringList, present);
    QFETCH(QString, ifMissing);
    QFETCH(bool, runs);

    const ReferenceTreeCopy tree;
    // The outputs have a tree of their own, apart from the shaders, so the old files do not mix
    // with the inputs.
    TestTree outputs;
    for (const QString& output : present)
        outputs.write(output, "old\n");
    // A whole run would stop at the missing component.
    if (!runs)
        QVERIFY(QFile::remove(tree.path(u"vulkan/components/stock.slang"_s)));
    // The four outputs are named in every row; the rows differ in which of them exist and in the
    // value of --if-missing. In the row that must not run, success itself shows that the component
    // removed above was not needed.
    const Run r =
        runLoomcast(job(tree.root(), outputs.path(u"manifest.h"_s)) +
                    QStringList{u"--graph"_s, outputs.path(u"graph.dot"_s), u"--graph-dir"_s,
                                outputs.path(u"graphs"_s), u"--depfile"_s, outputs.path(u"m.d"_s),
                                u"--notes"_s, u"off"_s, u"--if-missing"_s, ifMissing});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QCOMPARE(readFile(outputs.path(u"manifest.h"_s)),
             runs ? readFile(kGoldenHeader) : QByteArray("old\n"));
    // In a row that runs, the depfile holds something other than the old text, whether it was
    // replaced or written for the first time. In the other it still has its old bytes.
    QCOMPARE(readFile(outputs.path(u"m.d"_s)) == "old\n", !runs);
}

// This main() makes a QCoreApplication and needs no display. The macro and the moc file need only
// the class declaration, so the members defined below are run like those above.
QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"

// The printed built-in catalog, read as a file, gives the header, the graphs and the graph
// directory that the built-in catalog gives.
void TestEndToEnd::catalogFileGivesTheGoldenOutputs() {
    TestTree tree;
    const QString out = tree.path(QStringLiteral("manifest.h"));
    const QString graph = tree.path(QStringLiteral("graph.dot"));
    const QString dir = tree.path(QStringLiteral("pictures"));
    const QStringList outputs{QStringLiteral("--graph"), graph, QStringLiteral("--graph-dir"), dir};
    const Run builtIn = runLoomcast(job(kReferenceTree, out) + outputs);
    QCOMPARE(builtIn.status, 0);
    const QByteArray graphText = readFile(graph);
    const QByteArray index = readFile(dir + QStringLiteral("/index.html"));
    // The outputs of the first run are removed, so that the second has to write them again.
    // Otherwise a run that wrote nothing would pass on the old files.
    QVERIFY(QFile::remove(out) && QFile::remove(graph) && QDir(dir).removeRecursively());

    const Run r = runLoomcast(job(kReferenceTree, out) + outputs +
                              QStringList{QStringLiteral("--catalog"), kExampleCatalog});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, kRetiredNotes);
    QByteArray difference;
    QVERIFY2(sameText(readFile(out), readFile(kGoldenHeader), &difference), difference.constData());
    QCOMPARE(readFile(graph), graphText);
    QCOMPARE(readFile(dir + QStringLiteral("/index.html")), index);
}

// The catalog file is an input of the run: listed in the depfile, never overwritten by an output,
// and a broken one fails the run with one line at its place before anything is compiled.
void TestEndToEnd::catalogFileIsAnInput() {
    TestTree tree;
    // A copy is used because the test tries to overwrite the catalog and later breaks it on
    // purpose. The file in the source tree stays as it is.
    const QString catalog = tree.write(QStringLiteral("presets.toml"), readFile(kExampleCatalog));
    const QString out = tree.path(QStringLiteral("build/manifest.h"));
    const QString depfile = tree.path(QStringLiteral("build/manifest.d"));
    QVERIFY(QDir().mkpath(tree.path(QStringLiteral("build"))));
    const QStringList withCatalog = {QStringLiteral("--catalog"), catalog};
    Run r = runLoomcast(job(kReferenceTree, out) + withCatalog +
                        QStringList{QStringLiteral("--depfile"), depfile});
    QCOMPARE(r.status, 0);
    const QList<QByteArray> lines = readFile(depfile).split('\n');
    // Each input stands on a line of its own behind two spaces. All but the last end in a
    // backslash, and either path could be the last, so both forms are accepted. The directory that
    // holds the catalog is expected in the list as well as the catalog itself.
    for (const QString& path : {catalog, tree.root()}) {
        const QByteArray entry = "  " + QFile::encodeName(path);
        QVERIFY2(lines.contains(entry + " \\") || lines.contains(entry), entry.constData());
    }

    for (const QString& option :
         {QStringLiteral("--out"), QStringLiteral("--graph"), QStringLiteral("--depfile")}) {
        // Index 3 of the list from job() is the header's path. For --out it is replaced in place;
        // the other options are added behind a header path that could be written.
        QStringList arguments = job(kReferenceTree, out) + withCatalog;
        if (option == QStringLiteral("--out"))
            arguments[3] = catalog;
        else
            arguments << option << catalog;
        r = runLoomcast(arguments);
        QCOMPARE(r.err, "loomcast: '" + QFile::encodeName(catalog) + "' is an input of this run\n");
        QCOMPARE(r.status, 1);
        QCOMPARE(readFile(catalog), readFile(kExampleCatalog));
    }

    // The third line is passes = "crt". Six letters, a space, the equals sign and another space
    // put the opening quote in column 10, which is the 3:10 of the message below.
    tree.write(QStringLiteral("presets.toml"), "[[presets]]\nname = \"p\"\npasses = \"crt\"\n");
    // The first run of this test left a header here. It has to go, or the last check could not
    // tell whether the broken run wrote one.
    QVERIFY(QFile::remove(out));
    r = runLoomcast(job(kReferenceTree, out) + withCatalog +
                    QStringList{QStringLiteral("--error-format"), QStringLiteral("gnu")});
    QCOMPARE(r.err,
             QFile::encodeName(catalog) + ":3:10: error: no pass list named 'crt' (passLists)\n");
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.status, 1);
    QVERIFY(!QFileInfo::exists(out));
}

// --print-catalog only prints: the built-in catalog or the --catalog file's, written as every
// output is written; --print-catalog-schema likewise prints the catalog's schema. Every other
// output is refused beside either, and an empty value is no option.
void TestEndToEnd::printCatalog_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QByteArray>("printed"); // what @print holds afterwards; empty: no file

    const QString p = QStringLiteral("--print-catalog");
    const QString s = QStringLiteral("--print-catalog-schema");
    const QString print = QStringLiteral("@print");
    // The same bytes are expected from the built-in catalog and from this file read and written
    // again, so printing has to reproduce the file exactly, layout included.
    const QByteArray catalog = readFile(kExampleCatalog);
    const QByteArray schema = loomcast::renderCatalogSchema();
    QTest::newRow("built-in") << QStringList{p, print} << 0 << QByteArray() << catalog;
    QTest::newRow("from the file")
        << QStringList{QStringLiteral("--catalog"), kExampleCatalog, p, print} << 0 << QByteArray()
        << catalog;
    QTest::newRow("shaders dir ignored")
        << QStringList{QStringLiteral("--shaders-dir"), QStringLiteral("/nonexistent"), p, print}
        << 0 << QByteArray() << catalog;
    QTest::newRow("empty out beside it is absent")
        << QStringList{p, print, QStringLiteral("--out"), QString()} << 0 << QByteArray()
        << catalog;
    QTest::newRow("schema") << QStringList{s, print} << 0 << QByteArray() << schema;
    QTest::newRow("schema, a catalog file and shaders dir ignored")
        << QStringList{QStringLiteral("--catalog"),
                       QStringLiteral("/nonexistent"),
                       QStringLiteral("--shaders-dir"),
                       QStringLiteral("/nonexistent"),
                       s,
                       print}
        << 0 << QByteArray() << schema;
    // Each of the two printing options is paired with every output option except itself, which
    // gives 12 rows. @x is the path the other output would have written.
    for (const auto& [sole, writes] : {std::pair{"--print-catalog", "the catalog"},
                                       std::pair{"--print-catalog-schema", "the schema"}}) {
        for (const char* option : {"--out", "--graph", "--graph-dir", "--depfile", "--stamp",
                                   "--print-catalog", "--print-catalog-schema"}) {
            if (std::strcmp(option, sole) == 0)
                continue;
            // Of the two sole outputs, the first in the table of options refuses the other.
            const bool first = std::strcmp(option, "--print-catalog") == 0;
            // For --print-catalog with --out the message is "--print-catalog writes only the
            // catalog: --out is not taken beside it". For --print-catalog-schema with
            // --print-catalog the roles turn round, as the refusing option is then the second one
            // on the command line.
            QTest::newRow(QByteArray(sole) + ' ' + option)
                << QStringList{QLatin1StringView(sole), print, QLatin1StringView(option),
                               QStringLiteral("@x")}
                << 1
                << QByteArray("loomcast: ") + (first ? option : sole) + " writes only " +
                       (first ? "the catalog" : writes) + ": " + (first ? sole : option) +
                       " is not taken beside it\n"
                << QByteArray();
        }
    }
    // With the empty value ignored this is an ordinary run without a shaders directory or a header
    // path, hence the usage line.
    QTest::newRow("empty value is no option") << QStringList{p, QString()} << 1
                                              << QByteArray("usage: loomcast --shaders-dir <path> "
                                                            "--out <path>\n")
                                              << QByteArray();
    QTest::newRow("over the catalog it reads")
        << QStringList{QStringLiteral("--catalog"), QStringLiteral("@catalog"), p,
                       QStringLiteral("@catalog")}
        << 1 << QByteArray("loomcast: '@catalog' is an input of this run\n") << QByteArray();
}

void TestEndToEnd::printCatalog() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, err);
    QFETCH(QByteArray, printed);
    TestTree tree;
    const QString print = tree.path(QStringLiteral("printed"));
    // Every row gets its own copy of the catalog, since one of them tries to print over it. The
    // last comparison of the file checks that it still has its bytes.
    const QString catalog = tree.write(QStringLiteral("catalog.toml"), readFile(kExampleCatalog));
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("@print"), print)
            .replace(QStringLiteral("@catalog"), catalog)
            .replace(QStringLiteral("@x"), tree.path(QStringLiteral("x")));
    const Run r = runLoomcast(arguments);
    QCOMPARE(r.err, QByteArray(err).replace("@catalog", QFile::encodeName(catalog)));
    QCOMPARE(r.status, status);
    QCOMPARE(r.out, QByteArray());
    // A row that expects no text must not leave even an empty file behind.
    QCOMPARE(QFileInfo::exists(print), !printed.isEmpty());
    if (!printed.isEmpty())
        QCOMPARE(readFile(print), printed);
    QVERIFY(!QFileInfo::exists(tree.path(QStringLiteral("x"))));
    QCOMPARE(readFile(catalog), readFile(kExampleCatalog));

    // To standard output, through the process's own descriptor.
    if (!printed.isEmpty()) {
        // The path is looked up as a whole argument, which works because the rows that print have
        // @print as an argument of its own. Opening /dev/stdout reaches the pipe the test reads,
        // so the output must hold the text alone, with no note or message mixed in.
        QStringList toStdout = arguments;
        toStdout.replace(toStdout.indexOf(print), QStringLiteral("/dev/stdout"));
        const Run r = runLoomcast(toStdout);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, printed);
    }
}

// A catalog text reaches a string literal of the header. One that holds a trigraph sequence
// must leave a header that every compiler found compiles under -Wall -Wextra -Werror
// -pedantic, in C++17 and gnu++17, with trigraphs ignored and replaced (-trigraphs), and that
// reads back as the text. Where trigraphs are replaced, one that ends in the trigraph of a
// backslash would escape the literal's closing quote.
void TestEndToEnd::catalogTextsWithTrigraphsCompile_data() {
    QTest::addColumn<QByteArray>("sequence");
    // Written with "\?" here: this source must hold no trigraph either.
    for (const char* sequence :
         {"?\?=", "?\?/", "?\?'", "?\?(", "?\?)", "?\?!", "?\?<", "?\?>", "?\?-"})
        QTest::newRow(sequence) << QByteArray(sequence);
}

void TestEndToEnd::catalogTextsWithTrigraphsCompile() {
    QFETCH(QByteArray, sequence);
    QStringList compilers;
    for (const char* name : {"g++", "clang++"}) {
        // findExecutable() gives an empty string for a name that is not on the PATH. One compiler
        // is enough for the test to run; with both, each has to pass.
        const QString found = QStandardPaths::findExecutable(QLatin1StringView(name));
        if (!found.isEmpty())
            compilers << found;
    }
    if (compilers.isEmpty())
        QSKIP("neither g++ nor clang++ is on the PATH");

    // Alone, after a word, after a "?", twice in a row, and at the end of the text.
    const QByteArray text =
        sequence + " a" + sequence + " ?" + sequence + sequence + " b" + sequence;
    TestTree tree;
    // The preset needs a component it can find, but its content does not matter to the description
    // being tested.
    tree.component(QStringLiteral("t"), "x;\n");
    // The text goes into a quoted TOML string without escaping. That works because none of the
    // nine sequences contains a double quote or a backslash.
    const QString catalog = tree.write(
        QStringLiteral("catalog.toml"),
        "[[presets]]\nname = \"p\"\nextension = \"glsl\"\n\n[[presets.passes]]\nshader = "
        "\"t\"\nparams = [\n  { id = \"k\", description = \"" +
            text + "\", defaultValue = 0, min = 0, max = 1, step = 0.5 },\n]\n");
    QVERIFY(QDir().mkpath(tree.path(QStringLiteral("build"))));
    const Run r = runLoomcast(job(tree.root(), tree.path(QStringLiteral("build/manifest.h"))) +
                              QStringList{QStringLiteral("--catalog"), catalog});
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);

    // The text's bytes as numbers, so that the check itself holds no trigraph.
    QByteArray bytes;
    // For the first sequence the text begins 63, 63, 61, 32, 97: two question marks, an equals
    // sign, a space and an "a".
    for (const char c : text)
        bytes += QByteArray::number(int(c)) + ", ";
    // The comparison runs inside the compiler, so a description that reads back differently fails
    // the build and no program has to be started. same() stops at the first difference or at the
    // end of a; its last line then also rejects a text that is only the beginning of the other.
    // The 0 after the bytes ends kText as a string.
    tree.write(QStringLiteral("check.cpp"),
               "#include \"build/manifest.h\"\n"
               "constexpr bool same(const char* a, const char* b) {\n"
               "  while (*a && *a == *b) { ++a; ++b; }\n"
               "  return *a == *b;\n"
               "}\n"
               "constexpr char kText[] = {" +
                   bytes +
                   "0};\n"
                   "static_assert(same(RenderGraphManifestData::kPresetParams_p[0].description, "
                   "kText), \"the description reads back\");\n");
    for (const QString& compiler : compilers) {
        for (const QStringList& mode :
             {QStringList{QStringLiteral("-std=c++17")},
              QStringList{QStringLiteral("-std=gnu++17")},
              QStringList{QStringLiteral("-std=c++17"), QStringLiteral("-trigraphs")},
              QStringList{QStringLiteral("-std=gnu++17"), QStringLiteral("-trigraphs")}}) {
            const Run compiled = run(
                compiler,
                mode + QStringList{QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
                                   QStringLiteral("-Werror"), QStringLiteral("-pedantic"),
                                   QStringLiteral("-fsyntax-only"), QStringLiteral("check.cpp")},
                tree.root());
            // Standard error has to be empty too, since a warning that -Werror does not turn into
            // an error would leave the status at 0.
            QVERIFY2(compiled.status == 0 && compiled.err.isEmpty(),
                     qPrintable(compiler + u' ' + mode.join(u' ') + QStringLiteral(": ") +
                                QString::fromLocal8Bit(compiled.err)));
        }
    }
}
