#include "Catalog.h"
#include "Declarations.h"
#include "Diagnostics.h"
#include "FirstPartyPresets.h"
#include "InputRun.h"
#include "PresetCompiler.h"
#include "Run.h"
#include "Standalone.h"
#include "TestTree.h"

#include <QtTest>

#include <vector>

#include <unistd.h>

using namespace loomcast;
using FirstPartyPresetSource::ParamDecl;
using FirstPartyPresetSource::PassDecl;
using FirstPartyPresetSource::PresetDecl;
using Ref = VulkanRenderGraph::ResourceRef;

namespace {

// Metadata for the ids the fixtures use.
const ParamDecl kAbc[] = {
    {"a", "A", 0.5f, 0, 1, 0.1f},
    {"b", "B", 0.5f, 0, 1, 0.1f},
    {"c", "C", 0.5f, 0, 1, 0.1f},
};
const ParamDecl kCased[] = {
    {"beta", "", 0, 0, 1, 0.1f},
    {"ZETA", "", 0, 0, 1, 0.1f},
    {"Alpha", "", 0, 0, 1, 0.1f},
};
const ParamDecl kGhost[] = {
    {"ghost_rise", "Rise", 0.5f, 0, 1, 0.1f},
    {"ghost_fall", "Fall", 0.5f, 0, 1, 0.1f},
};
// Unsorted, with gain listed twice, so that a .frag pass shows both sorting and removal of
// duplicates when its ids come from the declaration. Unlike the directive of the same name,
// mask_hdr_ready stays in the result here.
const ParamDecl kFragOwn[] = {
    {"mask_hdr_ready", "", 0, 0, 1, 1},
    {"gain", "", 0, 0, 1, 0.1f},
    {"Bias", "", 0, 0, 1, 0.1f},
    {"gain", "", 0, 0, 1, 0.1f},
};

// A preset over passes that the test keeps alive.
PresetDecl preset(const std::vector<PassDecl>& passes, int feedbackPassIndex = -1) {
    // The expected messages quote this preset as 'demo'. An index of -1 means that the preset
    // names no feedback pass.
    return presetDecl(passes, feedbackPassIndex);
}

// Keeps the sampling order, which the tests compare too. In the expected lists -1 is the pass's
// feedback image, and -2 is the implicit input of a first pass, which has no pass before it.
QList<int> inputsOf(const VulkanRenderGraph::Pass& pass) {
    QList<int> indices;
    for (const Ref& ref : pass.sampledInputs)
        indices.append(ref.index);
    return indices;
}

// Returns the ids in slot order, after checking that slot k sits at float offset k. On a mismatch
// it returns one descriptive string instead, such as "offset of 1 is 4", so that the caller's
// comparison fails and shows the reason.
QStringList paramsOf(const VulkanRenderGraph::Pass& pass) {
    QStringList ids;
    for (qsizetype k = 0; k < pass.params.size(); ++k) {
        if (pass.params[k].floatOffset != k)
            return {QStringLiteral("offset of %1 is %2").arg(k).arg(pass.params[k].floatOffset)};
        ids.append(pass.params[k].id);
    }
    return ids;
}

QByteArray paramLines(const QStringList& ids) {
    QByteArray text;
    for (const QString& id : ids)
        text += "//! param " + id.toLatin1() + "\n";
    return text;
}

// The graph is kept after a failed compile as well, because implicitInputsAndFeedback looks at
// what was built before the rejection.
struct Result {
    bool ok;
    VulkanRenderGraph graph;
    QByteArray out;
    QByteArray err;
};

// Compiles `decl` in a run of its own with the given diagnostic settings, keeping its lines; with
// `places`, the places of a catalog file that holds it.
Result compileWith(const TestTree& tree, const PresetDecl& decl, ErrorFormat format,
                   bool strict = false, const CatalogPlaces* places = nullptr) {
    Run run(tree.root(), {format, true, strict}, Diagnostics::Keep);
    run.catalogPlaces = places;
    Result result;
    result.ok = compilePreset(run, decl, result.graph);
    result.out = run.diagnostics.keptNotes();
    result.err = run.diagnostics.keptErrors();
    return result;
}

// The lenient default: plain messages and no strict checks. Tests of strict behaviour or of
// locations call compileWith themselves.
Result compile(const TestTree& tree, const PresetDecl& decl) {
    return compileWith(tree, decl, ErrorFormat::Plain);
}

// A line of the gnu form in the plain form: "loomcast: " for its location; empty stays empty.
QByteArray plainOf(const QByteArray& gnu) {
    // For example "/r/t.slang:4:5: error: preset 'demo'" becomes "loomcast: preset 'demo'". An
    // empty text has no marker, so indexOf gives -1 and the text comes back unchanged.
    const qsizetype text = gnu.indexOf(": error: ");
    return text < 0 ? gnu : "loomcast: " + gnu.mid(text + qstrlen(": error: "));
}

// Changes the declaration of the pass under test for one row.
using PassEdit = void (*)(PassDecl&);

} // namespace

// Lets a QVariant carry the function pointer, which a test data column needs. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace and before the first
// addColumn with this type.
Q_DECLARE_METATYPE(PassEdit)

class TestPresetCompiler : public QObject {
    Q_OBJECT

private slots:
    void packsDirectiveIdsInSortedOrder();
    void excludesHdrReadyDirectiveOnly();
    void fragComponentUsesOwnIds();
    void implicitInputsAndFeedback();
    void directiveInputsResolveEarlierAliases();
    void limitsAreInclusive();
    void finalPassIsAppended();
    void diagnostics_data();
    void diagnostics();
    void readAnnotations_data();
    void readAnnotations();
    void nearMisses_data();
    void nearMisses();
    void misspeltDirectives_data();
    void misspeltDirectives();
    void componentsWithoutCode_data();
    void componentsWithoutCode();
    void trailedParams_data();
    void trailedParams();
    void parametersDeclared_data();
    void parametersDeclared();
    void missingComponentOfACatalogFile_data();
    void missingComponentOfACatalogFile();
    void unreadableComponentThrows();
    void catalogCompilesAgainstReferenceTree();
    void gnuFormIsOneLine_data();
    void gnuFormIsOneLine();
    void heldErrorsPrintedOrDropped();
};

void TestPresetCompiler::packsDirectiveIdsInSortedOrder() {
    TestTree tree;
    // The second a takes no slot, so four directives give three slots: a at 0, b at 1 and c at 2.
    // The read of pc.params[2] is therefore the highest one that still compiles.
    tree.component(QStringLiteral("p0"), "//! param b\n//! param a\n//! param c\n//! param a\n"
                                         "float x = pc.params[2];\n");
    tree.component(QStringLiteral("p1"), "//! param beta\n//! param ZETA\n//! param Alpha\n");
    const std::vector<PassDecl> passes = {passDecl("p0", kAbc), passDecl("p1", kCased)};
    const Result r = compile(tree, preset(passes));
    QVERIFY2(r.ok, r.err.constData());
    // A successful compile leaves neither errors nor notes behind.
    QVERIFY(r.err.isEmpty() && r.out.isEmpty());
    QCOMPARE(paramsOf(r.graph.passes[0]), QStringList({"a", "b", "c"}));
    // Code-unit order: upper case sorts before lower case.
    QCOMPARE(paramsOf(r.graph.passes[1]), QStringList({"Alpha", "ZETA", "beta"}));
}

void TestPresetCompiler::excludesHdrReadyDirectiveOnly() {
    TestTree tree;
    // The directive for mask_hdr_ready takes no slot and needs no metadata, since kAbc has no
    // entry for it. That leaves a alone at slot 0.
    tree.component(QStringLiteral("p0"), "//! param mask_hdr_ready\n//! param a\n"
                                         "float x = pc.params[0];\n");
    const std::vector<PassDecl> passes = {passDecl("p0", kAbc)};
    Result r = compile(tree, preset(passes));
    QVERIFY2(r.ok, r.err.constData());
    QCOMPARE(paramsOf(r.graph.passes[0]), QStringList({"a"}));

    // Same directives, but a read of slot 1. Counting both directives would let it pass; the error
    // has to say 1 slot.
    tree.component(QStringLiteral("p0"), "//! param mask_hdr_ready\n//! param a\n"
                                         "float x = pc.params[1];\n");
    r = compile(tree, preset(passes));
    QVERIFY(!r.ok);
    QVERIFY(r.err.contains("code reads pc.params[1] but its own //! param directives only "
                           "declare 1 slot(s)"));
}

void TestPresetCompiler::fragComponentUsesOwnIds() {
    TestTree tree;
    // Directives and reads in a .frag are never looked at.
    tree.component(QStringLiteral("p0"),
                   "//! input NOPE\n//! param nope\nfloat x = pc.params[9] + pc.hdrOutputActive;\n",
                   QStringLiteral("frag"));
    // In a .slang source the unknown alias, the id without metadata and the read of slot 9 would
    // each be an error. Here the parameters come from the declaration instead.
    const std::vector<PassDecl> passes = {passDecl("p0", kFragOwn)};
    const Result r = compile(tree, preset(passes));
    QVERIFY2(r.ok, r.err.constData());
    QCOMPARE(paramsOf(r.graph.passes[0]), QStringList({"Bias", "gain", "mask_hdr_ready"}));
    // Just the implicit input of a first pass: the input directive added nothing.
    QCOMPARE(inputsOf(r.graph.passes[0]), QList<int>({-2}));
    // The source does mention pc.hdrOutputActive, which would set this flag in a .slang component,
    // as finalPassIsAppended shows.
    QVERIFY(!r.graph.finalRealPassRespondsToHdr);
}

void TestPresetCompiler::implicitInputsAndFeedback() {
    TestTree tree;
    for (const char* name : {"p0", "p1", "p2", "p3"})
        tree.component(QString::fromLatin1(name), "float4 main() { return 0; }\n");

    // Feedback from the preset's index: target and reader, and the graph's feedback pass.
    std::vector<PassDecl> passes = {passDecl("p0"), passDecl("p1"), passDecl("p2")};
    Result r = compile(tree, preset(passes, 1));
    QVERIFY2(r.ok, r.err.constData());
    QCOMPARE(r.graph.feedbackPassIndex, 1);
    QCOMPARE(inputsOf(r.graph.passes[0]), QList<int>({-2}));
    // The order matters: the previous pass comes first and the pass's own feedback image after it.
    QCOMPARE(inputsOf(r.graph.passes[1]), QList<int>({0, -1}));
    QVERIFY(r.graph.passes[1].isFeedbackTarget && r.graph.passes[1].isFeedbackReader);
    QCOMPARE(inputsOf(r.graph.passes[2]), QList<int>({1}));

    // An index out of range counts as none; the first flagged pass becomes the feedback pass.
    passes = {passDecl("p0"), passDecl("p1"), passDecl("p2"), passDecl("p3")};
    // With four passes, index 7 is out of range, so only these flags decide. Both passes become
    // feedback targets and readers, but the graph records a single index, the lower one.
    passes[2].feedback = true;
    passes[3].feedback = true;
    r = compile(tree, preset(passes, 7));
    QVERIFY2(r.ok, r.err.constData());
    QCOMPARE(r.graph.feedbackPassIndex, 2);
    QVERIFY(r.graph.passes[3].isFeedbackTarget && r.graph.passes[3].isFeedbackReader);
    // Pass 1 was the feedback pass in the compile before; with neither a flag nor a valid index it
    // gets no feedback.
    QVERIFY(!r.graph.passes[1].isFeedbackTarget);

    // A cached pass gets no implicit input; cached together with feedback samples only -1,
    // which validation rejects.
    passes = {passDecl("p0"), passDecl("p1")};
    passes[0].cacheByParameters = true;
    passes[0].scaleSource = 2;
    r = compile(tree, preset(passes));
    QVERIFY2(r.ok, r.err.constData());
    QVERIFY(r.graph.passes[0].sampledInputs.isEmpty());
    // The previous compile with caching alone succeeded, so the failure below comes from adding
    // feedback to it.
    passes[0].feedback = true;
    r = compile(tree, preset(passes));
    QVERIFY(!r.ok);
    // The inputs can be read although the compile failed, because the graph is filled in before
    // validation turns it down.
    QCOMPARE(inputsOf(r.graph.passes[0]), QList<int>({-1}));
}

void TestPresetCompiler::directiveInputsResolveEarlierAliases() {
    TestTree tree;
    tree.component(QStringLiteral("p0"), "");
    tree.component(QStringLiteral("p1"), "");
    tree.component(QStringLiteral("p2"), "");
    // The previous pass's alias adds nothing: it is the implicit input already.
    tree.component(QStringLiteral("p3"), "//! input C\n//! input A\n//! input B\n//! input A\n");
    // A component that asks for the alias its own pass will carry; it is used at the end of this
    // test.
    tree.component(QStringLiteral("self"), "//! input S\n");

    std::vector<PassDecl> passes = {passDecl("p0", "A"), passDecl("p1", "B"), passDecl("p2", "C"),
                                    passDecl("p3")};
    Result r = compile(tree, preset(passes));
    QVERIFY2(r.ok, r.err.constData());
    // The implicit input 2 comes first, then the directives in file order. C is pass 2 and already
    // there, A adds 0, B adds 1, and the second A adds nothing.
    QCOMPARE(inputsOf(r.graph.passes[3]), QList<int>({2, 0, 1}));

    // Shadowing: a later pass with the same alias takes over from then on.
    passes = {passDecl("p0", "A"), passDecl("p1", "A"), passDecl("p2"), passDecl("p3")};
    tree.component(QStringLiteral("p3"), "//! input A\n");
    r = compile(tree, preset(passes));
    QVERIFY2(r.ok, r.err.constData());
    // Pass 2 is the implicit input. The alias gives 1 and not 0, since pass 1 was the last to take
    // the name A.
    QCOMPARE(inputsOf(r.graph.passes[3]), QList<int>({2, 1}));

    // A pass cannot see its own alias, unless an earlier pass carries it too.
    passes = {passDecl("self", "S")};
    r = compile(tree, preset(passes));
    QVERIFY(!r.ok);
    QVERIFY(r.err.contains("declares //! input S but no earlier pass carries that alias"));
    // Now pass 0 carries S, so the directive resolves to it. Pass 0 is also the implicit input of
    // pass 1, which is why the list below holds a single 0.
    passes = {passDecl("p0", "S"), passDecl("self", "S")};
    r = compile(tree, preset(passes));
    QVERIFY2(r.ok, r.err.constData());
    QCOMPARE(inputsOf(r.graph.passes[1]), QList<int>({0}));
}

void TestPresetCompiler::limitsAreInclusive() {
    TestTree tree;
    std::vector<PassDecl> passes;
    QByteArrayList texts; // owns the declaration texts; reserved so that they never move
    texts.reserve(64);
    // Declarations hold bare character pointers, so the text is stored first and a pointer into
    // the stored copy is handed out. The comma expression appends before last() looks up the new
    // element. Nine passes with two texts each and sixteen ids make 34 entries, within the 64
    // reserved.
    const auto keep = [&texts](const QByteArray& text) {
        return texts.append(text), texts.last().constData();
    };
    QByteArray inputs;
    for (int i = 0; i < 9; ++i) {
        const QByteArray name = "s" + QByteArray::number(i);
        tree.component(QString::fromLatin1(name), "");
        passes.push_back(passDecl(keep(name), keep("A" + name)));
        // Pass s8 must not name As8, its own alias: that would fail as an unknown input before the
        // limit is reached.
        if (i < 8)
            inputs += "//! input A" + name + "\n";
    }
    // Pass 8 samples pass 7 implicitly and passes 0..7 by directive: 8 inputs.
    tree.component(QStringLiteral("s8"), inputs);
    Result r = compile(tree, preset(passes));
    QVERIFY2(r.ok, r.err.constData());
    QCOMPARE(r.graph.passes[8].sampledInputs.size(), 8);
    passes[8].feedback = true; // adds the feedback image: 9
    r = compile(tree, preset(passes));
    QVERIFY(!r.ok);
    QCOMPARE(r.err, QByteArray("loomcast: preset 'demo' pass 8 ('s8') exceeds "
                               "MaxSampledInputsPerPass\n"));
    // Located at the directive that went beyond: A7 is the implicit input already.
    r = compileWith(tree, preset(passes), ErrorFormat::Gnu);
    QCOMPARE(r.err, tree.path(QStringLiteral("vulkan/components/s8.slang")).toLocal8Bit() +
                        ":7:11: error: preset 'demo' pass 8 ('s8') exceeds "
                        "MaxSampledInputsPerPass\n");

    std::vector<ParamDecl> many;
    QStringList ids;
    for (int k = 0; k < 16; ++k) {
        // Two digits with a leading zero keep the sorted order equal to the numeric one: unpadded,
        // p10 would sort before p2.
        ids.append(QStringLiteral("p%1").arg(k, 2, 10, QLatin1Char('0')));
        many.push_back({keep(ids.last().toLatin1()), "", 0, 0, 1, 0.1f});
    }
    // Fifteen directives give slots 0 to 14, so this reads the last slot of a pass that is exactly
    // full. Metadata exists for sixteen ids; it is the directives that count towards the limit.
    tree.component(QStringLiteral("wide"), paramLines(ids.mid(0, 15)) + "x = pc.params[14];\n");
    PassDecl wide = passDecl("wide");
    // Taken only after the loop has filled the vector, since growing it could move the array and
    // leave this pointer dangling.
    wide.params = many.data();
    wide.paramCount = int(many.size());
    passes = {wide};
    r = compile(tree, preset(passes));
    QVERIFY2(r.ok, r.err.constData());
    QCOMPARE(r.graph.passes[0].params.size(), 15);
    tree.component(QStringLiteral("wide"), paramLines(ids));
    r = compile(tree, preset(passes));
    QVERIFY(!r.ok);
    QCOMPARE(r.err, QByteArray("loomcast: preset 'demo' pass 0 ('wide') exceeds "
                               "MaxParamFloatsPerPass\n"));
    r = compileWith(tree, preset(passes), ErrorFormat::Gnu);
    QCOMPARE(r.err, tree.path(QStringLiteral("vulkan/components/wide.slang")).toLocal8Bit() +
                        ":16:11: error: preset 'demo' pass 0 ('wide') exceeds "
                        "MaxParamFloatsPerPass\n");
}

void TestPresetCompiler::finalPassIsAppended() {
    TestTree tree;
    tree.component(QStringLiteral("crt-abl-x"), "bool h = pc.hdrOutputActive != 0;\n");
    std::vector<PassDecl> passes = {passDecl("crt-abl-x")};
    // The 7 is expected to come out as ScaleSource::Source, while the wrap mode set next is passed
    // through as it is.
    passes[0].scaleSource = 7;
    passes[0].wrapMode = 2;
    const Result r = compile(tree, preset(passes));
    QVERIFY2(r.ok, r.err.constData());
    QCOMPARE(r.graph.presetQrcPath, QStringLiteral(":/shaders/demo.glslp"));
    // Set because the last declared pass reads pc.hdrOutputActive; the appended pass has no part
    // in it.
    QVERIFY(r.graph.finalRealPassRespondsToHdr);
    // One declared pass and the appended one.
    QCOMPARE(r.graph.passes.size(), 2);
    const VulkanRenderGraph::Pass& first = r.graph.passes[0];
    QCOMPARE(first.format, VulkanRenderGraph::Format::RGBA32F);
    QCOMPARE(first.scaleSource, VulkanRenderGraph::ScaleSource::Source);
    QCOMPARE(first.fragmentSpirvResource,
             QStringLiteral(":/shaders/vulkan/spirv/crt-abl-x.frag.spv"));
    QCOMPARE(first.debugName, QStringLiteral("crt-abl-x"));
    QCOMPARE(first.wrapMode, 2);

    // Compared as a whole, so fields not set here must hold their defaults in the appended pass
    // too. Its one input is index 0, the last declared pass.
    VulkanRenderGraph::Pass expected;
    expected.fragmentSpirvResource =
        QStringLiteral(":/shaders/vulkan/spirv/hdr-color-boost.frag.spv");
    expected.vertexSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/fullscreen.vert.spv");
    expected.debugName = QStringLiteral("hdr-color-boost");
    expected.format = VulkanRenderGraph::Format::RGBA16F;
    expected.scaleSource = VulkanRenderGraph::ScaleSource::Viewport;
    expected.isFinalPass = true;
    expected.sampledInputs = {Ref{0}};
    QCOMPARE(r.graph.passes[1], expected);
}

// Each row: the source of the pass under test, an edit of its declaration, the plain line, and
// where the gnu form puts it ("@" stands for the tree's root).
void TestPresetCompiler::diagnostics_data() {
    // A row passes only if it fails to compile in both forms. The gnu text is not spelled out
    // again: the test joins `located` to `expected` without its "loomcast: " prefix.
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<PassEdit>("edit");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("located");

    // Pass 1 of a two-pass preset is the one under test; `edit` changes its declaration.
    const PassEdit none = [](PassDecl&) {};
    // For faults that are reported without a source position: the program's name stands where the
    // path would be.
    const QByteArray catalog = "loomcast: error: ";
    const QByteArray t = "@/vulkan/components/t.slang";
    QTest::newRow("unresolved extent alias")
        << QByteArray() << PassEdit([](PassDecl& d) { d.extentAlias = "NOWHERE"; })
        << QByteArray("loomcast: unresolved extent alias NOWHERE\n") << catalog;
    // Two faults in one declaration. Only the alias is reported, which fixes the order of the two
    // checks.
    QTest::newRow("extent alias before missing component")
        << QByteArray() << PassEdit([](PassDecl& d) {
               d.extentAlias = "NOWHERE";
               d.shader = "absent";
           })
        << QByteArray("loomcast: unresolved extent alias NOWHERE\n") << catalog;
    // The path is given without line and column, since there is no file to point into.
    QTest::newRow("no component") << QByteArray()
                                  << PassEdit([](PassDecl& d) { d.shader = "absent"; })
                                  << QByteArray("loomcast: preset 'demo' pass 1 ('absent') has no "
                                                "shaders/vulkan/components source\n")
                                  << QByteArray("@/vulkan/components/absent.slang: error: ");
    QTest::newRow("unknown input")
        << QByteArray("//! input FIRST\n//! input LATER\n//! param zzz\n") << none
        << QByteArray("loomcast: preset 'demo' pass 1 ('t') declares //! input LATER but no "
                      "earlier pass carries that alias (@/vulkan/components/t.slang)\n")
        << t + ":2:11: error: ";
    // The space after "//!" may be left out. Two spaces, "//!param" and three more spaces take 13
    // columns, so zzz starts at 14. The read of slot 9 is out of range as well, but missing
    // metadata is reported first.
    QTest::newRow("no metadata")
        << QByteArray("//! param a\n  //!param   zzz\nx = pc.params[9];\n") << none
        << QByteArray("loomcast: demo pass 1 declares parameter 'zzz' without metadata\n")
        << t + ":2:14: error: ";
    // Two directives give slots 0 and 1, so the first read is fine. The second read starts at
    // column 20, after "y = pc.params[1] + ".
    QTest::newRow("slot out of range")
        << QByteArray("//! param b\n//! param a\ny = pc.params[1] + pc.params[2];\n") << none
        << QByteArray("loomcast: preset 'demo' pass 1: code reads pc.params[2] but its own //! "
                      "param directives only declare 2 slot(s) (@/vulkan/components/t.slang)\n")
        << t + ":3:20: error: ";
    // The pass has metadata for a, b and c, yet no slots: in a .slang component only directives
    // create them.
    QTest::newRow("no directives, any read fails")
        << QByteArray("y = pc.params[0];\n") << none
        << QByteArray("loomcast: preset 'demo' pass 1: code reads pc.params[0] but its own //! "
                      "param directives only declare 0 slot(s) (@/vulkan/components/t.slang)\n")
        << t + ":1:5: error: ";
    QTest::newRow("smallest slot out of range named, at its first read")
        << QByteArray("//! param a\nx = pc.params[40] + pc.params[17] + pc.params[30] + "
                      "pc.params[0] + pc.params[23] + pc.params[19] + pc.params[51];\n"
                      "y = pc.params[17];\n")
        << none
        << QByteArray("loomcast: preset 'demo' pass 1: code reads pc.params[17] but its own //! "
                      "param directives only declare 1 slot(s) (@/vulkan/components/t.slang)\n")
        << t + ":2:21: error: ";
    // Columns count code points of the line as read: a tab is one, a surrogate pair one, a
    // removed comment and a carriage return count as they stand.
    QTest::newRow("read after a tab, a comment and a pair")
        << QByteArray("//! param a\n\t/*\xf0\x9f\x98\x80*/pc.params[3];\n") << none
        << QByteArray("loomcast: preset 'demo' pass 1: code reads pc.params[3] but its own //! "
                      "param directives only declare 1 slot(s) (@/vulkan/components/t.slang)\n")
        << t + ":2:7: error: ";
    QTest::newRow("read after a carriage return, in a comment's second line")
        << QByteArray("//! param a\n/* one\r\n two */ x =\r pc.params[3];\r\n") << none
        << QByteArray("loomcast: preset 'demo' pass 1: code reads pc.params[3] but its own //! "
                      "param directives only declare 1 slot(s) (@/vulkan/components/t.slang)\n")
        << t + ":3:14: error: ";
    // The id nobody is not in kAbc. The fault shows only when the finished graph is validated, so
    // there is no source line to name.
    QTest::newRow("invalid graph")
        << QByteArray() << PassEdit([](PassDecl& d) { d.constantBlackWhenZero = "nobody"; })
        << QByteArray("loomcast: preset 'demo' produced an invalid VulkanRenderGraph\n") << catalog;
}

void TestPresetCompiler::diagnostics() {
    QFETCH(QByteArray, source);
    QFETCH(PassEdit, edit);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, located);

    TestTree tree;
    tree.component(QStringLiteral("first"), "");
    tree.component(QStringLiteral("t"), source);
    std::vector<PassDecl> passes = {passDecl("first", "FIRST"), passDecl("t", kAbc)};
    // Edits the vector in place, before preset() builds the declaration that points into it.
    edit(passes[1]);
    const QByteArray root = tree.root().toLocal8Bit();
    const Result r = compile(tree, preset(passes));
    QVERIFY(!r.ok);
    QCOMPARE(r.err, QByteArray(expected).replace('@', root));
    QVERIFY(r.out.isEmpty());
    // The same text in the gnu form, after its location.
    const Result gnu = compileWith(tree, preset(passes), ErrorFormat::Gnu);
    // Cuts the plain form's prefix and puts the row's location in its place, so both forms must
    // carry the same message.
    QCOMPARE(gnu.err,
             QByteArray(located + expected.mid(int(qstrlen("loomcast: ")))).replace('@', root));
}

// Strict: a read annotated with a name must read that parameter's slot. Pass 0 declares c, a
// and b on the first three lines, so slot 0 is a, 1 is b, 2 is c.
void TestPresetCompiler::readAnnotations_data() {
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("located");

    // Spaces, tabs or nothing at all may stand between the read and its comment, and around the
    // name inside it.
    QTest::newRow("every annotation right")
        << QByteArray("x = pc.params[0] /* a */ + pc.params[1]/*b*/ + pc.params[2]\t/*\tc\t*/;\n")
        << QByteArray();
    // Read as annotations, both comments would be wrong: slot 1 holds b and slot 2 holds c. The
    // row passes because one follows another operand and the other is a line comment.
    QTest::newRow("no annotation, or not right after the read")
        << QByteArray("x = pc.params[0] + pc.params[1] * 2.0 /* a */;\ny = pc.params[2] // a\n")
        << QByteArray();
    // Three words are not a parameter name, so the comment is not compared with the slot.
    QTest::newRow("a comment of more than a name")
        << QByteArray("x = pc.params[0] /* a or b */;\n") << QByteArray();
    // The name b would be wrong for slot 0, so this row would fail if commented-out reads were
    // checked.
    QTest::newRow("a read in a comment is no read")
        << QByteArray("// x = pc.params[0] /* b */;\n") << QByteArray();
    QTest::newRow("slot shifted by a new parameter")
        << QByteArray("x = pc.params[0] /* a */;\ny = 1.0 + pc.params[1] /* c */;\n")
        << QByteArray("@:5:11: error: preset 'demo' pass 0: code reads pc.params[1] /* c */ but "
                      "slot 1 holds 'b', and 'c' is at slot 2 (@)\n");
    // Both annotations are wrong and the earlier one in the text is reported, although its slot
    // number is higher. The range check differs: it picks the smallest slot.
    QTest::newRow("the first wrong one in the file")
        << QByteArray("x = pc.params[2] /* a */ + pc.params[0] /* c */;\n")
        << QByteArray("@:4:5: error: preset 'demo' pass 0: code reads pc.params[2] /* a */ but "
                      "slot 2 holds 'c', and 'a' is at slot 0 (@)\n");
    // Each read is checked on its own; a correct annotation for slot 1 does not settle later reads
    // of that slot.
    QTest::newRow("a wrong annotation after a right one of the same slot")
        << QByteArray("x = pc.params[1] /* b */;\ny = pc.params[1] /* a */;\n")
        << QByteArray("@:5:5: error: preset 'demo' pass 0: code reads pc.params[1] /* a */ but "
                      "slot 1 holds 'b', and 'a' is at slot 0 (@)\n");
    QTest::newRow("a name the pass does not have: no slot to give")
        << QByteArray("x = pc.params[1] /* zzz */;\n")
        << QByteArray("@:4:5: error: preset 'demo' pass 0: code reads pc.params[1] /* zzz */ but "
                      "slot 1 holds 'b' (@)\n");
}

void TestPresetCompiler::readAnnotations() {
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, located);

    TestTree tree;
    // The directives stand in the order c, a, b while slots are sorted, so a check that used file
    // order would give other answers.
    const QString path = tree.component(QStringLiteral("t"),
                                        paramLines({"c", "a", "b"}) + code + "float4 main();\n");
    const std::vector<PassDecl> passes = {passDecl("t", kAbc)};
    // Without the strict checks, every row compiles.
    Result r = compileWith(tree, preset(passes), ErrorFormat::Gnu, false);
    QVERIFY2(r.ok, r.err.constData());
    r = compileWith(tree, preset(passes), ErrorFormat::Gnu, true);
    const QByteArray expected = QByteArray(located).replace('@', path.toLocal8Bit());
    QCOMPARE(r.err, expected);
    // A row without an expected error must compile, and a row with one must fail.
    QCOMPARE(r.ok, located.isEmpty());
    // The plain form keeps its text: no location, and not where the named id is.
    r = compileWith(tree, preset(passes), ErrorFormat::Plain, true);
    // Takes out the clause such as ", and 'c' is at slot 2", which only the gnu form prints. The
    // comparison is made in QString because the regular expression works on that type. Rows
    // without an error compare two empty strings.
    QCOMPARE(QString::fromLocal8Bit(r.err),
             QString::fromLocal8Bit(plainOf(expected))
                 .remove(QRegularExpression(QStringLiteral(", and '\\w+' is at slot \\d+"))));
}

// Strict, in the gnu form: an input alias that no earlier pass carries, or a parameter id
// without metadata, names its near miss among the earlier passes' aliases (pass order) or the
// preset's ids (order of declaration): at most two edits away, case ignored, fewer edits than
// the name has characters, or the name cut short. Passes 0 and 1 carry BLUR_H and BLUR_V and
// declare ghost_rise, ghost_fall and a to c; pass 2 ('t', alias OWN) is under test, pass 3
// carries LATER. "@" stands for t's source.
void TestPresetCompiler::nearMisses_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("located");

    const auto input = [](const char* column, const char* alias, const char* meant) {
        return "@:1:" + QByteArray(column) + ": error: preset 'demo' pass 2 ('t') declares //! " +
               "input " + alias + " but no earlier pass carries that alias" +
               (*meant ? "; did you mean '" + QByteArray(meant) + "'?" : QByteArray()) + " (@)\n";
    };
    const auto param = [](const char* id, const char* meant) {
        return "@:1:11: error: demo pass 2 declares parameter '" + QByteArray(id) +
               "' without metadata" +
               (*meant ? "; did you mean '" + QByteArray(meant) + "'?" : QByteArray()) + "\n";
    };
    QTest::newRow("input one edit from an earlier alias")
        << QByteArray("//! input BLUR_VV\n") << input("11", "BLUR_VV", "BLUR_V");
    QTest::newRow("input equally near two: the earlier pass's")
        << QByteArray("//! input BLUR_X\n") << input("11", "BLUR_X", "BLUR_H");
    QTest::newRow("input in another case, nearer than an edit")
        << QByteArray("//! input blur_v\n") << input("11", "blur_v", "BLUR_V");
    QTest::newRow("input cut short")
        << QByteArray("//!input BLUR\n") << input("10", "BLUR", "BLUR_H");
    QTest::newRow("input two edits away")
        << QByteArray("//! input BLOR_HX\n") << input("11", "BLOR_HX", "BLUR_H");
    QTest::newRow("input three edits away: as it was")
        << QByteArray("//! input BLOR_HXY\n") << input("11", "BLOR_HXY", "");
    QTest::newRow("input: the pass's own alias is no candidate")
        << QByteArray("//! input OWNN\n") << input("11", "OWNN", "");
    QTest::newRow("input: a later pass's alias is no candidate")
        << QByteArray("//! input LATER\n") << input("11", "LATER", "");
    QTest::newRow("param one edit from an id")
        << QByteArray("//! param ghost_rse\n") << param("ghost_rse", "ghost_rise");
    QTest::newRow("param in another case")
        << QByteArray("//! param Ghost_Fall\n") << param("Ghost_Fall", "ghost_fall");
    QTest::newRow("param cut short")
        << QByteArray("//! param ghost\n") << param("ghost", "ghost_rise");
    QTest::newRow("param of one letter: an edit is all of it")
        << QByteArray("//! param d\n") << param("d", "");
    QTest::newRow("param far from every id")
        << QByteArray("//! param vignette\n") << param("vignette", "");
}

void TestPresetCompiler::nearMisses() {
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, located);

    TestTree tree;
    tree.component(QStringLiteral("first"), "x;\n");
    tree.component(QStringLiteral("second"), "x;\n");
    const QString path = tree.component(QStringLiteral("t"), source + "x;\n");
    tree.component(QStringLiteral("later"), "x;\n");
    const std::vector<PassDecl> passes = {passDecl("first", kGhost, "BLUR_H"),
                                          passDecl("second", kAbc, "BLUR_V"), passDecl("t", "OWN"),
                                          passDecl("later", "LATER")};
    const QByteArray expected = QByteArray(located).replace('@', path.toLocal8Bit());
    Result r = compileWith(tree, preset(passes), ErrorFormat::Gnu, true);
    QVERIFY(!r.ok);
    QCOMPARE(r.err, expected);
    // The line without it: in the plain form, and without the strict checks.
    const QByteArray without =
        QString::fromLocal8Bit(expected)
            .remove(QRegularExpression(QStringLiteral("; did you mean '\\w+'\\?")))
            .toLocal8Bit();
    r = compileWith(tree, preset(passes), ErrorFormat::Plain, true);
    QCOMPARE(r.err, plainOf(without));
    r = compileWith(tree, preset(passes), ErrorFormat::Gnu, false);
    QCOMPARE(r.err, without);
}

// Strict: a line shaped like a directive whose word is near "input" or "param" fails when the
// pass's Slang source is located, before the checks of its inputs, slots and annotations. Pass 1
// ('t') is the pass under test; pass 0 declares a, b and c; "@" stands for t's source.
void TestPresetCompiler::misspeltDirectives_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("located");

    // Builds the message from the word's "line:column", the word as written and the directive it
    // resembles. After "//! " the word starts at column 5.
    const auto misspelt = [](const char* at, const char* word, const char* meant) {
        return "@:" + QByteArray(at) + ": error: preset 'demo' pass 1 ('t') has '//! " + word +
               "', which is no directive: did you mean '//! " + meant + "'? (@)\n";
    };
    // Two swapped letters are near enough to be reported.
    QTest::newRow("an input lost to a swap")
        << QByteArray("//! inptu FIRST\nx;\n") << misspelt("1:5", "inptu", "input");
    QTest::newRow("before an unknown input on an earlier line")
        << QByteArray("//! input NOWHERE\n//! parm a\nx;\n") << misspelt("2:5", "parm", "param");
    // The read of slot 4 would fail with no slots declared, yet the spelling is reported. A wrong
    // capital counts as a misspelling; two spaces and "//!" put the word at column 6.
    QTest::newRow("before a slot read beyond the count")
        << QByteArray("x = pc.params[4];\n  //!Param a\n") << misspelt("2:6", "Param", "param");
    // One near word followed by a single other word has the shape of a directive, so even this
    // prose is reported.
    QTest::newRow("a two-word documentation comment that resembles one")
        << QByteArray("//! Input image\nx;\n") << misspelt("1:5", "Input", "input");
    // Returns is near neither directive word. The second line is a correct directive, and a
    // trailing comment after its id does no harm.
    QTest::newRow("documentation comments that pass")
        << QByteArray("//! Returns the themed frame\n//! param a // the gain\nx;\n")
        << QByteArray();
    // From impt to input takes two edits, m to n and an added u; prama is likewise two away from
    // param. At that distance the line is left as a comment.
    QTest::newRow("two edits from both")
        << QByteArray("//! impt a\n//! prama a\nx;\n") << QByteArray();
}

void TestPresetCompiler::misspeltDirectives() {
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, located);

    TestTree tree;
    tree.component(QStringLiteral("first"), paramLines({"a", "b", "c"}) + "x;\n");
    const QString path = tree.component(QStringLiteral("t"), source);
    const std::vector<PassDecl> passes = {passDecl("first", kAbc, "FIRST"), passDecl("t")};
    const QByteArray expected = QByteArray(located).replace('@', path.toLocal8Bit());
    const Result r = compileWith(tree, preset(passes), ErrorFormat::Gnu, true);
    QCOMPARE(r.err, expected);
    QCOMPARE(r.ok, expected.isEmpty());
    if (expected.isEmpty())
        return;
    const Result plain = compileWith(tree, preset(passes), ErrorFormat::Plain, true);
    QCOMPARE(plain.err, plainOf(expected));
    // Without the strict checks the line is a comment, as it always was.
    const Result lenient = compileWith(tree, preset(passes), ErrorFormat::Gnu, false);
    QVERIFY(!lenient.err.contains("no directive"));
}

// Strict: a Slang source that exists but holds no code fails at its line 1, column 1, after every
// other check of the preset; a .frag component is never read. Pass 1 ('t') is the pass under
// test, `other` the source of pass 2 ("absent" for none); pass 0 declares a, b and c; "@" stands
// for the tree.
void TestPresetCompiler::componentsWithoutCode_data() {
    // `suffix` picks the file type of pass 1's component, and an empty `located` means that the
    // strict compile succeeds.
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("suffix");
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<QByteArray>("located");

    const QByteArray t = "@/vulkan/components/t.slang";
    const QByteArray withoutCode =
        t +
        ":1:1: error: preset 'demo' pass 1 ('t') has a component source without code: it is "
        "empty or only comments (" +
        t + ")\n";
    QTest::newRow("an empty file")
        << QByteArray() << QByteArray("slang") << QByteArray("x;") << withoutCode;
    // Neither directives, a read inside a block comment, nor blank lines count as code.
    QTest::newRow("directives and comments only")
        << QByteArray("//! param a\n/* x = pc.params[0];\n*/\n// y;\n   \n") << QByteArray("slang")
        << QByteArray("x;") << withoutCode;
    // A lone semicolon after a comment is enough to count as code.
    QTest::newRow("one character of code")
        << QByteArray("/* a */;") << QByteArray("slang") << QByteArray("x;") << QByteArray();
    QTest::newRow("an empty .frag is not read")
        << QByteArray() << QByteArray("frag") << QByteArray("x;") << QByteArray();
    // Pass 1 is empty as well, but the missing file of pass 2 is reported, because the check for
    // code comes last.
    QTest::newRow("after a later pass's missing component")
        << QByteArray() << QByteArray("slang") << QByteArray("absent")
        << QByteArray("@/vulkan/components/u.slang: error: preset 'demo' pass 2 ('u') has no "
                      "shaders/vulkan/components source\n");
    // Pass 2 has an empty source too; just the first such pass is named.
    QTest::newRow("the first pass without code")
        << QByteArray("// only a comment\n") << QByteArray("slang") << QByteArray("")
        << withoutCode;
}

void TestPresetCompiler::componentsWithoutCode() {
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, suffix);
    QFETCH(QByteArray, other);
    QFETCH(QByteArray, located);

    TestTree tree;
    tree.component(QStringLiteral("first"), paramLines({"a", "b", "c"}) + "x;\n");
    tree.component(QStringLiteral("t"), source, QString::fromLatin1(suffix));
    if (other != "absent")
        tree.component(QStringLiteral("u"), other);
    const std::vector<PassDecl> passes = {passDecl("first", kAbc), passDecl("t"), passDecl("u")};
    const QByteArray expected = QByteArray(located).replace('@', tree.root().toLocal8Bit());
    const Result r = compileWith(tree, preset(passes), ErrorFormat::Gnu, true);
    QCOMPARE(r.err, expected);
    QCOMPARE(r.ok, expected.isEmpty());
    // Without the strict checks a source without code compiles, as it always did.
    const Result lenient = compileWith(tree, preset(passes), ErrorFormat::Gnu, false);
    QCOMPARE(lenient.ok, other != "absent");
}

// Strict: a "//! param" line with more after its id is no directive. It fails at what follows the
// id where the id is a parameter the catalog gives the pass or a read of the source names, after a
// misspelt directive and before the inputs; an id of neither is a directive turned off on purpose.
// Pass 0 ('first') declares and describes a, b and c; pass 1 ('t', under test) describes
// ghost_rise and ghost_fall; "@" stands for t's source.
void TestPresetCompiler::trailedParams_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("located");

    const auto trailed = [](const char* at, const char* id) {
        return "@:" + QByteArray(at) +
               ": error: preset 'demo' pass 1 ('t') has a //! param line "
               "for '" +
               id + "' that is no directive: nothing may follow the name (@)\n";
    };
    const QByteArray fall = "//! param ghost_fall\n";
    QTest::newRow("an id of the pass, with a comment after it")
        << "//! param ghost_rise // rise time\n" + fall << trailed("1:22", "ghost_rise");
    QTest::newRow("an id of the pass, with a word after it")
        << "  //!param ghost_rise\tfast\n" + fall << trailed("1:23", "ghost_rise");
    QTest::newRow("an id of the pass, with a sign right after it")
        << "//! param ghost_rise-1\n" + fall << trailed("1:21", "ghost_rise");
    QTest::newRow("an id of another pass that a read names")
        << "//! param ghost_rise\n" + fall + "//! param a // the gain\nx = pc.params[0] /* a */;\n"
        << trailed("3:13", "a");
    QTest::newRow("an id of another pass, not read: turned off on purpose")
        << "//! param ghost_rise\n" + fall + "//! param a // folded into ghost_rise\n"
        << QByteArray();
    QTest::newRow("an id of no parameter, as the reference tree turns one off")
        << "//! param ghost_rise\n" + fall + "//! param sharpness // dropped, see above\n"
        << QByteArray();
    QTest::newRow("an id a directive declares too: nothing lost")
        << "//! param ghost_rise // the rise\n//! param ghost_rise\n" + fall << QByteArray();
    QTest::newRow("the first such line in the source")
        << QByteArray("//! param ghost_fall ?\n//! param ghost_rise // the rise\n")
        << trailed("1:22", "ghost_fall");
    QTest::newRow("after a misspelt directive")
        << QByteArray("//! param ghost_rise // the rise\n//! parm ghost_fall\n")
        << QByteArray("@:2:5: error: preset 'demo' pass 1 ('t') has '//! parm', which is no "
                      "directive: did you mean '//! param'? (@)\n");
    QTest::newRow("before an unknown input")
        << "//! input NOWHERE\n//! param ghost_rise // the rise\n" + fall
        << trailed("2:22", "ghost_rise");
}

void TestPresetCompiler::trailedParams() {
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, located);

    TestTree tree;
    tree.component(QStringLiteral("first"), paramLines({"a", "b", "c"}) + "x;\n");
    const QString path = tree.component(QStringLiteral("t"), source + "y;\n");
    const std::vector<PassDecl> passes = {passDecl("first", kAbc), passDecl("t", kGhost)};
    const QByteArray expected = QByteArray(located).replace('@', path.toLocal8Bit());
    const Result r = compileWith(tree, preset(passes), ErrorFormat::Gnu, true);
    QCOMPARE(r.err, expected);
    QCOMPARE(r.ok, expected.isEmpty());
    if (expected.isEmpty())
        return;
    QCOMPARE(compileWith(tree, preset(passes), ErrorFormat::Plain, true).err, plainOf(expected));
    // Without the strict checks the line is a comment, as it always was.
    QVERIFY(
        !compileWith(tree, preset(passes), ErrorFormat::Gnu, false).err.contains("no directive"));
}

// Strict: every parameter of the preset is declared by a "//! param" line of some pass's Slang
// source, or is one of a .frag pass's own, which that pass packs; one that is not is a control
// that does nothing. It fails after every other check of the preset, at the first such parameter
// in pass order: at its id in a catalog file, else with no file. Pass 0 ('first') describes a, b
// and c, pass 1 ('t') ghost_rise and ghost_fall.
void TestPresetCompiler::parametersDeclared_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("t");
    QTest::addColumn<QByteArray>("suffix");
    QTest::addColumn<bool>("catalog");
    QTest::addColumn<QByteArray>("located");

    const QByteArray abc = paramLines({"a", "b", "c"}) + "x;\n";
    const QByteArray ghost = paramLines({"ghost_rise", "ghost_fall"}) + "x;\n";
    const QByteArray slang = "slang";
    const auto nothing = [](const char* where, const char* pass, const char* id) {
        return QByteArray(where) + "error: preset 'demo' " + pass + ": parameter '" + id +
               "' is declared by no //! param line of the preset's components, so it does "
               "nothing\n";
    };
    QTest::newRow("every parameter declared") << abc << ghost << slang << false << QByteArray();
    QTest::newRow("one no directive declares")
        << paramLines({"a", "c"}) + "x;\n"
        << ghost << slang << false << nothing("loomcast: ", "pass 0 ('first')", "b");
    QTest::newRow("one no directive declares, in a catalog file: at its id, in both forms")
        << paramLines({"a", "c"}) + "x;\n"
        << ghost << slang << true << nothing("c.toml:7:12: ", "pass 0 ('first')", "b");
    QTest::newRow("declared by another pass's directive")
        << paramLines({"a", "c"}) + "x;\n"
        << paramLines({"b", "ghost_rise", "ghost_fall"}) + "x;\n"
        << slang << false << QByteArray();
    QTest::newRow("a .frag pass's own parameters are packed")
        << abc << QByteArray() << QByteArray("frag") << false << QByteArray();
    QTest::newRow("the first in pass order")
        << paramLines({"a"}) + "x;\n"
        << QByteArray("x;\n") << slang << false << nothing("loomcast: ", "pass 0 ('first')", "b");
    QTest::newRow("after a component without code")
        << abc << QByteArray("// nothing\n") << slang << false
        << QByteArray("@/vulkan/components/t.slang:1:1: error: preset 'demo' pass 1 ('t') has a "
                      "component source without code: it is empty or only comments "
                      "(@/vulkan/components/t.slang)\n");
}

void TestPresetCompiler::parametersDeclared() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, t);
    QFETCH(QByteArray, suffix);
    QFETCH(bool, catalog);
    QFETCH(QByteArray, located);

    TestTree tree;
    tree.component(QStringLiteral("first"), first);
    tree.component(QStringLiteral("t"), t, QString::fromLatin1(suffix));
    const std::vector<PassDecl> passes = {passDecl("first", kAbc), passDecl("t", kGhost)};
    CatalogPlaces places;
    places.file = "c.toml";
    places.setField(&kAbc[1].id, {7, 12});
    const CatalogPlaces* file = catalog ? &places : nullptr;
    const QByteArray expected = QByteArray(located).replace('@', tree.root().toLocal8Bit());
    const Result r = compileWith(tree, preset(passes), ErrorFormat::Gnu, true, file);
    QCOMPARE(r.err, expected);
    QCOMPARE(r.ok, expected.isEmpty());
    // The plain form names a catalog file's place too.
    QCOMPARE(compileWith(tree, preset(passes), ErrorFormat::Plain, true, file).err,
             catalog ? "loomcast: " + QByteArray(expected).replace(": error: ", ": ")
                     : plainOf(expected));
    // Without the strict checks every row compiles.
    QVERIFY(compileWith(tree, preset(passes), ErrorFormat::Gnu, false, file).ok);
}

// With a catalog file, a missing component is reported at the pass's shader value, in both forms
// and whether the strict checks are on or off, naming the .slang path looked for first and the
// near miss among the components of the tree: the names of its .slang and .frag files that a
// shader may take, by the rule of the catalog's unknown keys. "@" stands for the tree.
void TestPresetCompiler::missingComponentOfACatalogFile_data() {
    QTest::addColumn<QByteArray>("shader");
    QTest::addColumn<QByteArray>("meant");

    QTest::newRow("one letter too many") << QByteArray("sepia-tones") << QByteArray("sepia-tone");
    QTest::newRow("another case") << QByteArray("Sepia-Tone") << QByteArray("sepia-tone");
    QTest::newRow("a .frag component") << QByteArray("glwo") << QByteArray("glow");
    QTest::newRow("equally near two: the first by name")
        << QByteArray("blur-x") << QByteArray("blur-h");
    QTest::newRow("far from every component") << QByteArray("vignette") << QByteArray();
    QTest::newRow("a file that is no component") << QByteArray("notes") << QByteArray();
    QTest::newRow("a file whose name no shader may take")
        << QByteArray("two-words") << QByteArray();
}

void TestPresetCompiler::missingComponentOfACatalogFile() {
    QFETCH(QByteArray, shader);
    QFETCH(QByteArray, meant);

    TestTree tree;
    for (const char* file : {"sepia-tone.slang", "glow.frag", "blur-v.slang", "blur-h.slang",
                             "notes.txt", "two words.slang"})
        tree.write(QStringLiteral("vulkan/components/") + QLatin1StringView(file), "x;\n");
    const std::vector<PassDecl> passes = {passDecl(shader.constData())};
    CatalogPlaces places;
    places.file = "c.toml";
    places.setField(&passes[0].shader, {4, 10});
    const QByteArray text =
        "preset 'demo' pass 0 ('" + shader + "') has no shaders/vulkan/components source" +
        (meant.isEmpty() ? QByteArray() : "; did you mean '" + meant + "'?") + " (" +
        tree.root().toLocal8Bit() + "/vulkan/components/" + shader + ".slang)\n";
    for (const bool strict : {true, false}) {
        QCOMPARE(compileWith(tree, preset(passes), ErrorFormat::Gnu, strict, &places).err,
                 "c.toml:4:10: error: " + text);
        QCOMPARE(compileWith(tree, preset(passes), ErrorFormat::Plain, strict, &places).err,
                 "loomcast: c.toml:4:10: " + text);
    }
}

// A component that exists, or may exist, but cannot be read ends the compilation with a
// ReadFailure for the driver to report, whichever of its reads meets it.
void TestPresetCompiler::unreadableComponentThrows() {
    TestTree tree;
    tree.component(QStringLiteral("first"), "");
    // The link below is made with a direct system call, which does not create directories.
    QVERIFY(QDir().mkpath(tree.path(QStringLiteral("vulkan/components"))));
    const QByteArray loop =
        QFile::encodeName(tree.path(QStringLiteral("vulkan/components/t.slang")));
    // The relative target resolves in the link's own directory, so the link points at itself and
    // opening it fails with a loop error. Unlike removed read permission, this also holds when the
    // tests run as root.
    QVERIFY(::symlink("t.slang", loop.constData()) == 0);
    const std::vector<PassDecl> passes = {passDecl("first", "FIRST"), passDecl("t", kAbc)};
    Run run(tree.root(), {}, Diagnostics::Keep);
    VulkanRenderGraph graph;
    QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, compilePreset(run, preset(passes), graph));
    // The failure travels in the exception alone. An error line kept here as well would make the
    // driver's report a duplicate.
    QCOMPARE(run.diagnostics.keptErrors(), QByteArray());
}

void TestPresetCompiler::catalogCompilesAgainstReferenceTree() {
    const QString shaders = QStringLiteral(LOOMCAST_SOURCE_DIR "/examples/shaders");
    for (const PresetDecl& decl : FirstPartyPresetSource::kPresets) {
        // A new run for each preset, so the text shown on a failure belongs to that preset.
        Run run(shaders, {}, Diagnostics::Keep);
        VulkanRenderGraph graph;
        const bool ok = compilePreset(run, decl, graph);
        const QByteArray err = run.diagnostics.keptErrors();
        QVERIFY2(ok, err.constData());
        // The declared passes and the appended hdr-color-boost pass.
        QCOMPARE(graph.passes.size(), decl.passCount + 1);
        QCOMPARE(graph.passes.last().debugName, QStringLiteral("hdr-color-boost"));

        const QByteArray name(decl.name);
        if (name == "gba-lcd") {
            QCOMPARE(graph.feedbackPassIndex, 1);
            // Looks at the first input only, since directives may add more after it; pass 3 below
            // is compared in full.
            QCOMPARE(inputsOf(graph.passes[0]).first(), -2);
            QCOMPARE(inputsOf(graph.passes[1]).mid(0, 2), QList<int>({0, -1}));
            QCOMPARE(inputsOf(graph.passes[2]).first(), 1);
            QCOMPARE(inputsOf(graph.passes[3]), QList<int>({2}));
        }
        if (name.startsWith("crt-") && name != "crt-consumer") {
            QCOMPARE(graph.feedbackPassIndex, 6);
            QCOMPARE(graph.passes[4].scaleInputPassIndex, 0);
            // The loop covers the appended pass too: passes 1 to 3 must be RGBA32F and no other
            // pass may be.
            for (int i = 0; i < graph.passes.size(); ++i)
                QCOMPARE(graph.passes[i].format == VulkanRenderGraph::Format::RGBA32F,
                         i >= 1 && i <= 3);
        }
    }
}

// A path's control bytes in the gnu form are escaped, whether in the location or in the text; the
// plain form prints them raw; a path without them prints as it is.
void TestPresetCompiler::gnuFormIsOneLine_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("gnu");

    // A backslash and the byte 0x80 are not control bytes, so both stay as they are; the backslash
    // is not doubled.
    QTest::newRow("no control bytes, as they are")
        << QByteArray("s/a b\\\x80.slang") << QByteArray("s/a b\\\x80.slang");
    QTest::newRow("line feed") << QByteArray("s/a\nb") << QByteArray("s/a\\nb");
    QTest::newRow("tab and carriage return") << QByteArray("\ts\r") << QByteArray("\\ts\\r");
    // Line feed, tab and carriage return have short escapes; other control bytes become \x and two
    // upper-case hex digits.
    QTest::newRow("escape") << QByteArray("s/\x1b[31m") << QByteArray("s/\\x1B[31m");
    QTest::newRow("0x01 and 0x1f") << QByteArray("\x01\x1f") << QByteArray("\\x01\\x1F");
    // Delete is a control byte too, although it lies above the printable range and not below the
    // space.
    QTest::newRow("delete") << QByteArray("a\x7f") << QByteArray("a\\x7F");
}

void TestPresetCompiler::gnuFormIsOneLine() {
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, gnu);

    Diagnostics gnuForm({ErrorFormat::Gnu, true, false}, Diagnostics::Keep);
    // The path is passed twice, as the location and as an argument of the text, so escaping is
    // checked in both places. The pair gives ":2:3"; the empty position in the next call leaves
    // line and column out.
    gnuForm.reportErrorAt({path, {2, 3}}, "'%s' is odd", path.constData());
    gnuForm.reportErrorAt({path, {}}, "'%s' is odd", path.constData());
    Diagnostics plainForm({}, Diagnostics::Keep);
    plainForm.reportErrorAt({path, {}}, "'%s' is odd", path.constData());
    // The three lines are joined so that one comparison covers the gnu form with a position, the
    // gnu form without one, and the plain form with raw bytes.
    QCOMPARE(gnuForm.keptErrors() + plainForm.keptErrors(),
             gnu + ":2:3: error: '" + gnu + "' is odd\n" + gnu + ": error: '" + gnu + "' is odd\n" +
                 "loomcast: '" + path + "' is odd\n");
}

// Held error lines are printed in order when released for printing, and never when dropped.
void TestPresetCompiler::heldErrorsPrintedOrDropped() {
    Diagnostics diagnostics({}, Diagnostics::Keep);
    diagnostics.holdErrors();
    diagnostics.reportError("first");
    diagnostics.reportError("second");
    diagnostics.releaseErrors(true);
    // A second hold begins after the first was printed. Dropping it must discard just its own
    // line, keep the two released earlier and let "after" through at once.
    diagnostics.holdErrors();
    diagnostics.reportError("dropped");
    diagnostics.releaseErrors(false);
    diagnostics.reportError("after");
    QCOMPARE(diagnostics.keptErrors(),
             QByteArray("loomcast: first\nloomcast: second\nloomcast: after\n"));
}

// These tests need no event loop or application object. The include below brings in the moc
// output, required here because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestPresetCompiler)
#include "tst_presetcompiler.moc"
