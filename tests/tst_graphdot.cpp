// The Graphviz DOT text of compiled graphs: its whole text for a small preset, the label and
// style of each kind of pass, the edges, the quoting of strings, and that dot draws it.

#include "GraphDot.h"
#include "ProcessRun.h"
#include "ReferencePresets.h"
#include "TestTree.h"

#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

using loomcast::EmittedPreset;
using Pass = VulkanRenderGraph::Pass;

namespace {

const QByteArray kHead =
    "// GENERATED FILE -- do not edit by hand.\n"
    "// The render graphs compiled by loomcast, one cluster a preset;\n"
    "// render it with: dot -Tsvg <file>\n"
    "digraph \"loomcast\" {\n"
    "  graph [fontname=\"Helvetica\", fontsize=12];\n"
    "  node [fontname=\"Helvetica\", fontsize=10, shape=box, style=\"rounded,filled\", "
    "fillcolor=\"white\"];\n"
    "  edge [fontname=\"Helvetica\", fontsize=9];\n";

Pass pass(const QString& name, QList<VulkanRenderGraph::ResourceRef> inputs) {
    Pass p;
    p.fragmentSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/%1.frag.spv").arg(name);
    p.vertexSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/fullscreen.vert.spv");
    p.debugName = name;
    p.format = VulkanRenderGraph::Format::RGBA16F;
    p.sampledInputs = inputs;
    return p;
}

Pass finalPass(std::int32_t input) {
    Pass p = pass(QStringLiteral("hdr-color-boost"), {{input}});
    p.scaleSource = VulkanRenderGraph::ScaleSource::Viewport;
    p.isFinalPass = true;
    return p;
}

// "demo-one": one pass with one parameter, then the final pass; two preset parameters.
EmittedPreset demoPreset() {
    EmittedPreset preset;
    preset.name = QStringLiteral("demo-one");
    Pass first = pass(QStringLiteral("demo"), {{-2}});
    first.params = {{QStringLiteral("gain"), 0}};
    preset.graph.passes = {first, finalPass(0)};
    preset.graph.presetQrcPath = QStringLiteral(":/shaders/demo-one.glslp");
    preset.presetParams = {{QStringLiteral("gain"), QStringLiteral("Gain")},
                           {QStringLiteral("bias"), QStringLiteral("Bias")}};
    return preset;
}

// The preset "p" whose pass 0 is `first`, followed by the final pass.
EmittedPreset onePass(const Pass& first) {
    EmittedPreset preset;
    preset.name = QStringLiteral("p");
    preset.graph.passes = {first, finalPass(0)};
    return preset;
}

// The lines of the text that hold `marker`, in order.
QList<QByteArray> linesWith(const QByteArray& text, const QByteArray& marker) {
    QList<QByteArray> found;
    for (const QByteArray& line : text.split('\n')) {
        if (line.contains(marker))
            found << line;
    }
    return found;
}

// The titles of the clusters and all text lines that an SVG drawing shows.
struct Drawing {
    QStringList clusterTitles;
    QStringList texts;
};

Drawing readSvg(const QByteArray& svg) {
    Drawing drawing;
    QXmlStreamReader xml(svg);
    bool inCluster = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"g")
            inCluster =
                xml.attributes().value(QLatin1StringView("class")) == QLatin1StringView("cluster");
        else if (xml.name() == u"title" && inCluster)
            drawing.clusterTitles << xml.readElementText();
        else if (xml.name() == u"text")
            drawing.texts << xml.readElementText();
    }
    if (xml.hasError())
        qWarning("unreadable SVG: %s", qPrintable(xml.errorString()));
    return drawing;
}

} // namespace

class TestGraphDot : public QObject {
    Q_OBJECT

private slots:
    void wholeText() {
        const QByteArray expected =
            kHead + "\n"
                    "  subgraph \"cluster_demo-one\" {\n"
                    "    label=\"demo-one\\n2 parameters\";\n"
                    "    style=\"rounded\";\n"
                    "    color=\"#888888\";\n"
                    "    \"demo-one/source\" [label=\"source image\", shape=ellipse, "
                    "style=\"filled\", fillcolor=\"#eeeeee\"];\n"
                    "    \"demo-one/0\" [label=\"#0 demo\\nRGBA16F, source x1\\n1 parameter\"];\n"
                    "    \"demo-one/1\" [label=\"#1 hdr-color-boost\\nRGBA16F, viewport "
                    "x1\\nfinal\", penwidth=2];\n"
                    "    \"demo-one/source\" -> \"demo-one/0\";\n"
                    "    \"demo-one/0\" -> \"demo-one/1\";\n"
                    "  }\n"
                    "}\n";
        QByteArray difference;
        QVERIFY2(sameText(loomcast::renderGraphDot({demoPreset()}), expected, &difference),
                 difference.constData());
    }

    void emptyList() { QCOMPARE(loomcast::renderGraphDot({}), kHead + "}\n"); }

    // One cluster per preset, in list order, each labelled with its name and parameter count.
    void clusters() {
        EmittedPreset none = onePass(pass(QStringLiteral("a"), {{-2}}));
        none.name = QStringLiteral("none");
        EmittedPreset one = none;
        one.name = QStringLiteral("one");
        one.presetParams = {{QStringLiteral("x"), QStringLiteral("X")}};
        const QByteArray text = loomcast::renderGraphDot({demoPreset(), none, one});
        QCOMPARE(
            linesWith(text, "subgraph"),
            (QList<QByteArray>{"  subgraph \"cluster_demo-one\" {", "  subgraph \"cluster_none\" {",
                               "  subgraph \"cluster_one\" {"}));
        QCOMPARE(linesWith(text, "    label=\"").size(), 3);
        QVERIFY(text.contains("    label=\"none\\n0 parameters\";\n"));
        QVERIFY(text.contains("    label=\"one\\n1 parameter\";\n"));
    }

    // Each row changes pass 0 of a one-pass preset and gives the node line it must get.
    void passNode_data() {
        QTest::addColumn<Pass>("first");
        QTest::addColumn<QByteArray>("line");

        const Pass plain = pass(QStringLiteral("a"), {{-2}});
        const auto row = [](const char* name, const Pass& p, const QByteArray& attributes) {
            QTest::newRow(name) << p << "    \"p/0\" [label=\"" + attributes + "];";
        };
        row("plain", plain, "#0 a\\nRGBA16F, source x1\"");

        Pass p = plain;
        p.scaleX = p.scaleY = 3.0f;
        row("uniform scale", p, "#0 a\\nRGBA16F, source x3\"");
        p.scaleX = 1.5f;
        p.scaleY = 0.1f;
        row("two scales, shortest floats", p, "#0 a\\nRGBA16F, source 1.5x0.1\"");

        p = plain;
        p.scaleSource = VulkanRenderGraph::ScaleSource::Viewport;
        p.scaleX = p.scaleY = 0.5f;
        row("viewport", p, "#0 a\\nRGBA16F, viewport x0.5\"");

        p = plain;
        p.scaleSource = VulkanRenderGraph::ScaleSource::Absolute;
        p.absoluteWidth = 4096;
        p.absoluteHeight = 0;
        row("absolute", p, "#0 a\\nRGBA16F, absolute 4096x0\"");

        p = plain;
        p.scaleSource = VulkanRenderGraph::ScaleSource{7};
        row("unknown scale source reads as source", p, "#0 a\\nRGBA16F, source x1\"");

        const std::pair<int, const char*> formats[] = {
            {2, "RGBA8"}, {3, "RGBA32F"}, {0, "R11G11B10F"}, {9, "R11G11B10F"}};
        for (const auto& [format, name] : formats) {
            p = plain;
            p.format = VulkanRenderGraph::Format(format);
            QTest::addRow("format %d", format)
                << p << "    \"p/0\" [label=\"#0 a\\n" + QByteArray(name) + ", source x1\"];";
        }

        p = plain;
        p.isFeedbackTarget = p.isFeedbackReader = true;
        row("feedback target and reader", p,
            "#0 a\\nRGBA16F, source x1\\nfeedback target and reader\", fillcolor=\"#fde2c4\"");
        p.isFeedbackReader = false;
        row("feedback target only", p,
            "#0 a\\nRGBA16F, source x1\\nfeedback target\", fillcolor=\"#fde2c4\"");
        p.isFeedbackTarget = false;
        p.isFeedbackReader = true;
        row("feedback reader only", p,
            "#0 a\\nRGBA16F, source x1\\nfeedback reader\", fillcolor=\"#fde2c4\"");

        p = plain;
        p.sampledInputs.clear();
        p.mipmap = true;
        p.cacheByParameters = true;
        p.params = {{QStringLiteral("u"), 0}, {QStringLiteral("v"), 1}};
        row("mipmapped and cached", p,
            "#0 a\\nRGBA16F, source x1\\nmipmap\\ncached by parameters\\n2 parameters\", "
            "fillcolor=\"#dbe9f6\"");

        p = plain;
        p.constantBlackWhenZero = QStringLiteral("bloom_strength");
        row("constant black", p,
            "#0 a\\nRGBA16F, source x1\\nconstant black while bloom_strength = 0\", "
            "fillcolor=\"#e6e6e6\"");
        p.shareConstantBlack = true;
        row("shared constant black", p,
            "#0 a\\nRGBA16F, source x1\\nconstant black while bloom_strength = 0, shared\", "
            "fillcolor=\"#e6e6e6\"");

        p = plain;
        p.isFinalPass = true;
        row("final", p, "#0 a\\nRGBA16F, source x1\\nfinal\", penwidth=2");
    }

    void passNode() {
        QFETCH(Pass, first);
        QFETCH(QByteArray, line);
        const QList<QByteArray> lines =
            linesWith(loomcast::renderGraphDot({onePass(first)}), "    \"p/0\" [");
        QCOMPARE(lines, QList<QByteArray>{line});
    }

    // Sampled inputs in order, numbered when a pass has several; the extent reference dashed;
    // the feedback image with the pass it comes from.
    void edges() {
        EmittedPreset preset;
        preset.name = QStringLiteral("f");
        preset.graph.feedbackPassIndex = 1;
        Pass ghost = pass(QStringLiteral("ghost"), {{0}, {-1}});
        ghost.isFeedbackTarget = ghost.isFeedbackReader = true;
        Pass mix = pass(QStringLiteral("mix"), {{1}, {-2}, {0}, {1}});
        mix.scaleInputPassIndex = 0;
        preset.graph.passes = {pass(QStringLiteral("color"), {{-2}}), ghost, mix, finalPass(2)};
        const QByteArray text = loomcast::renderGraphDot({preset});

        QCOMPARE(linesWith(text, " -> "),
                 (QList<QByteArray>{
                     "    \"f/source\" -> \"f/0\";",
                     "    \"f/0\" -> \"f/1\" [label=\"0\"];",
                     "    \"f/feedback\" -> \"f/1\" [label=\"1\"];",
                     "    \"f/1\" -> \"f/2\" [label=\"0\"];",
                     "    \"f/source\" -> \"f/2\" [label=\"1\"];",
                     "    \"f/0\" -> \"f/2\" [label=\"2\"];",
                     "    \"f/1\" -> \"f/2\" [label=\"3\"];",
                     "    \"f/0\" -> \"f/2\" [style=\"dashed\", arrowhead=\"empty\", "
                     "label=\"extent\"];",
                     "    \"f/2\" -> \"f/3\";",
                     "    \"f/1\" -> \"f/feedback\" [style=\"dotted\", constraint=false, "
                     "label=\"next frame\"];",
                 }));
        QCOMPARE(linesWith(text, "\"f/feedback\" [label="),
                 QList<QByteArray>{"    \"f/feedback\" [label=\"feedback image\\nprevious frame "
                                   "of #1\", shape=ellipse, style=\"dashed\"];"});
    }

    // A feedback image appears only where it is sampled or a feedback pass is named.
    void feedbackImageOnlyWhenUsed() {
        const QByteArray plain = loomcast::renderGraphDot({demoPreset()});
        QVERIFY(!plain.contains("/feedback"));

        Pass reader = pass(QStringLiteral("r"), {{-2}, {-1}});
        reader.isFeedbackTarget = reader.isFeedbackReader = true;
        const QByteArray sampled = loomcast::renderGraphDot({onePass(reader)});
        QCOMPARE(linesWith(sampled, "\"p/feedback\" [label="),
                 QList<QByteArray>{"    \"p/feedback\" [label=\"feedback image\", shape=ellipse, "
                                   "style=\"dashed\"];"});
        QVERIFY(!sampled.contains("next frame"));
    }

    void quoting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("quoted");
        QTest::newRow("plain") << QStringLiteral("crt-pvm") << QByteArray("\"crt-pvm\"");
        QTest::newRow("empty") << QString() << QByteArray("\"\"");
        QTest::newRow("double quote") << QStringLiteral("a\"b") << QByteArray("\"a\\\"b\"");
        QTest::newRow("backslash, also before a letter Graphviz expands")
            << QStringLiteral("a\\N\\l") << QByteArray("\"a\\\\N\\\\l\"");
        QTest::newRow("trailing backslash") << QStringLiteral("a\\") << QByteArray("\"a\\\\\"");
        QTest::newRow("line break") << QStringLiteral("a\nb") << QByteArray("\"a\\nb\"");
        QTest::newRow("other control characters")
            << QStringLiteral("a\tb\rc") + QChar(0x7f) << QByteArray("\"a b c \"");
        QTest::newRow("non-ASCII as UTF-8")
            << QStringLiteral("r\u00e9glage \u03bb") << QByteArray("\"r\xc3\xa9glage \xce\xbb\"");
        QTest::newRow("angle brackets stay text") << QStringLiteral("<b>") << QByteArray("\"<b>\"");
    }

    void quoting() {
        QFETCH(QString, text);
        QFETCH(QByteArray, quoted);
        QCOMPARE(loomcast::dotQuoted(text), quoted);
    }

    // dot reads the whole text and draws every preset: the catalog of the reference tree, and
    // names that need quoting. Clusters are drawn with their DOT names as titles, in which
    // Graphviz keeps every backslash of the quoted text.
    void dotDrawsIt_data() {
        QTest::addColumn<QList<EmittedPreset>>("presets");
        QTest::addColumn<QStringList>("clusterTitles");
        QTest::addColumn<QStringList>("shownTexts");

        const QList<EmittedPreset> reference = referencePresets();
        QVERIFY(!reference.isEmpty());
        QStringList titles;
        for (const EmittedPreset& preset : reference)
            titles << QStringLiteral("cluster_") + preset.name;
        QTest::newRow("reference tree") << reference << titles
                                        << QStringList{QStringLiteral("gba-lcd"),
                                                       QStringLiteral("7 parameters"),
                                                       QStringLiteral("#15 crt-phosphor-tile"),
                                                       QStringLiteral("feedback target and reader"),
                                                       QStringLiteral("cached by parameters"),
                                                       QStringLiteral("extent")};

        EmittedPreset odd = demoPreset();
        odd.name = QStringLiteral("odd \"name\" \\N \u00e9 end\\");
        odd.graph.passes[0].debugName = QStringLiteral("sh\"ader\\");
        EmittedPreset other = demoPreset();
        other.name = QStringLiteral("odd \"name\" \\N \u00e9 end");
        QTest::newRow("names that need quoting")
            << QList<EmittedPreset>{odd, other}
            << QStringList{QStringLiteral("cluster_odd \"name\" \\\\N \u00e9 end\\\\"),
                           QStringLiteral("cluster_odd \"name\" \\\\N \u00e9 end")}
            << QStringList{odd.name, other.name, QStringLiteral("#0 sh\"ader\\")};
    }

    void dotDrawsIt() {
        QFETCH(QList<EmittedPreset>, presets);
        QFETCH(QStringList, clusterTitles);
        QFETCH(QStringList, shownTexts);

        const QString dot = QStandardPaths::findExecutable(QStringLiteral("dot"));
        if (dot.isEmpty())
            QSKIP("Graphviz's dot is not installed");
        TestTree tree;
        const QString file =
            tree.write(QStringLiteral("graphs.dot"), loomcast::renderGraphDot(presets));
        const Run r = run(dot, {QStringLiteral("-Tsvg"), file});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);

        const Drawing drawing = readSvg(r.out);
        QCOMPARE(drawing.clusterTitles, clusterTitles);
        for (const QString& text : shownTexts)
            QVERIFY2(drawing.texts.contains(text), qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(TestGraphDot)
#include "tst_graphdot.moc"
