// The Graphviz DOT text of compiled graphs: its whole text for a small preset, the label and
// style of each kind of pass, the edges, the quoting of strings, and that dot draws it; a
// preset's own picture with its legend, parameter ids and aliases.

#include "FirstPartyPresets.h"
#include "GraphDot.h"
#include "GraphPresets.h"
#include "ProcessRun.h"
#include "ReferencePresets.h"
#include "TestTree.h"
#include "WriteFailures.h"

#include <QCryptographicHash>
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

// The lines of the text that hold `marker`, in order.
QList<QByteArray> linesWith(const QByteArray& text, const QByteArray& marker) {
    QList<QByteArray> found;
    for (const QByteArray& line : text.split('\n')) {
        if (line.contains(marker))
            found << line;
    }
    return found;
}

// The quoted name of the preset's own digraph, as its file writes it.
QByteArray quotedName(const QString& name) {
    EmittedPreset named = demoPreset();
    named.name = name;
    const QByteArray dot = loomcast::renderPresetDot(named);
    const qsizetype start = dot.indexOf("\ndigraph ") + qsizetype(qstrlen("\ndigraph "));
    return dot.mid(start, dot.indexOf(" {\n", start) - start);
}

// The head of a preset's own file, up to its cluster.
QByteArray presetHead(const QByteArray& quotedName) {
    return "// GENERATED FILE -- do not edit by hand.\n"
           "// The render graph of one preset compiled by loomcast;\n"
           "// render it with: dot -Tsvg <file>\n"
           "digraph " +
           quotedName + " {\n" + kHead.mid(kHead.indexOf("  graph ["));
}

// The legend that closes a preset's own file: every mark a picture can carry, in words.
const QByteArray kLegend =
    "\n"
    "  subgraph \"legend\" {\n"
    "    \"legend/ images\" [shape=plaintext, style=\"\", fontsize=9, label=<<TABLE S"
    "TYLE=\"rounded\" BORDER=\"1\" COLOR=\"#bbbbbb\" CELLBORDER=\"0\" CELLSPACING=\"2"
    "\" CELLPADDING=\"3\"><TR><TD COLSPAN=\"2\" ALIGN=\"LEFT\"><B>legend: images (ova"
    "ls), and the output</B></TD></TR><TR><TD BORDER=\"1\" COLOR=\"black\" STYLE=\"ro"
    "unded\" BGCOLOR=\"#eeeeee\">source image</TD><TD ALIGN=\"LEFT\" BALIGN=\"LEFT\">"
    "the picture the preset starts from</TD></TR><TR><TD BORDER=\"1\" COLOR=\"black\""
    " STYLE=\"dashed\">feedback image</TD><TD ALIGN=\"LEFT\" BALIGN=\"LEFT\">the feed"
    "back pass's output of the previous frame</TD></TR><TR><TD BORDER=\"2\" COLOR=\"b"
    "lack\" STYLE=\"rounded\">bold frame</TD><TD ALIGN=\"LEFT\" BALIGN=\"LEFT\">the f"
    "inal pass: its output is the preset's picture</TD></TR></TABLE>>];\n"
    "    \"legend/ passes\" [shape=plaintext, style=\"\", fontsize=9, label=<<TABLE S"
    "TYLE=\"rounded\" BORDER=\"1\" COLOR=\"#bbbbbb\" CELLBORDER=\"0\" CELLSPACING=\"2"
    "\" CELLPADDING=\"3\"><TR><TD COLSPAN=\"2\" ALIGN=\"LEFT\"><B>legend: passes (box"
    "es)</B></TD></TR><TR><TD BORDER=\"1\" COLOR=\"black\" STYLE=\"rounded\">#2 shade"
    "r<BR/>alias NAME</TD><TD ALIGN=\"LEFT\" BALIGN=\"LEFT\">pass 2 of the preset and"
    " its component shader; later<BR/>passes sample it with //! input NAME or size to"
    " it with extentAlias</TD></TR><TR><TD BORDER=\"1\" COLOR=\"black\" STYLE=\"round"
    "ed\" BGCOLOR=\"#fde2c4\">orange</TD><TD ALIGN=\"LEFT\" BALIGN=\"LEFT\">feedback "
    "pass: keeps its output for the next frame</TD></TR><TR><TD BORDER=\"1\" COLOR=\""
    "black\" STYLE=\"rounded\" BGCOLOR=\"#e6e6e6\">grey</TD><TD ALIGN=\"LEFT\" BALIGN"
    "=\"LEFT\">outputs constant black while the parameter named is 0</TD></TR><TR><TD"
    " BORDER=\"1\" COLOR=\"black\" STYLE=\"rounded\" BGCOLOR=\"#dbe9f6\">blue</TD><TD"
    " ALIGN=\"LEFT\" BALIGN=\"LEFT\">cached: drawn again only when a parameter change"
    "s</TD></TR></TABLE>>];\n"
    "    \"legend/ arrows\" [shape=plaintext, style=\"\", fontsize=9, label=<<TABLE S"
    "TYLE=\"rounded\" BORDER=\"1\" COLOR=\"#bbbbbb\" CELLBORDER=\"0\" CELLSPACING=\"2"
    "\" CELLPADDING=\"3\"><TR><TD COLSPAN=\"2\" ALIGN=\"LEFT\"><B>legend: arrows</B><"
    "/TD></TR><TR><TD>&#9472;&#9472;&#9654; 0, 1</TD><TD ALIGN=\"LEFT\" BALIGN=\"LEFT"
    "\">the pass samples this image; with several, numbered in sampling order (bindin"
    "g 0, 1, ...)</TD></TR><TR><TD>&#9548;&#9548;&#9655; extent</TD><TD ALIGN=\"LEFT"
    "\" BALIGN=\"LEFT\">the pass takes its size from this pass's output</TD></TR><TR>"
    "<TD>&#9480;&#9480;&#9654; next frame</TD><TD ALIGN=\"LEFT\" BALIGN=\"LEFT\">the "
    "feedback pass's output becomes the next frame's feedback image</TD></TR></TABLE>"
    ">];\n"
    "    \"legend/ images\" -> \"legend/ passes\" -> \"legend/ arrows\" [style=\"invi"
    "s\"];\n"
    "  }\n";

// The titles of the clusters, the node count and all text lines that an SVG drawing shows.
struct Drawing {
    QStringList clusterTitles;
    int nodes = 0;
    QStringList texts;
};

Drawing readSvg(const QByteArray& svg) {
    Drawing drawing;
    QXmlStreamReader xml(svg);
    bool inCluster = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"g") {
            const auto kind = xml.attributes().value(QLatin1StringView("class"));
            inCluster = kind == QLatin1StringView("cluster");
            drawing.nodes += kind == QLatin1StringView("node");
        } else if (xml.name() == u"title" && inCluster)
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

        // The names of the formats and scale sources are tst_rendergraph's.
        p = plain;
        p.format = VulkanRenderGraph::Format::RGBA8;
        row("format", p, "#0 a\\nRGBA8, source x1\"");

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
        // A preset's own file names its digraph after the preset, quoted.
        EmittedPreset named = demoPreset();
        named.name = text;
        QVERIFY(loomcast::renderPresetDot(named).contains("\ndigraph " + quoted + " {\n"));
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

    // A preset's own file: the cluster as in the file of all presets, with the parameter ids
    // under the count, and the legend.
    void presetWholeText() {
        const QByteArray expected =
            presetHead("\"demo-one\"") +
            "\n"
            "  subgraph \"cluster_demo-one\" {\n"
            "    label=\"demo-one\\n2 parameters\";\n"
            "    style=\"rounded\";\n"
            "    color=\"#888888\";\n"
            "    \"demo-one/source\" [label=\"source image\", shape=ellipse, "
            "style=\"filled\", fillcolor=\"#eeeeee\"];\n"
            "    \"demo-one/0\" [label=\"#0 demo\\nRGBA16F, source x1\\n1 parameter\\ngain\"];\n"
            "    \"demo-one/1\" [label=\"#1 hdr-color-boost\\nRGBA16F, viewport "
            "x1\\nfinal\", penwidth=2];\n"
            "    \"demo-one/source\" -> \"demo-one/0\";\n"
            "    \"demo-one/0\" -> \"demo-one/1\";\n"
            "  }\n" +
            kLegend + "}\n";
        QByteArray difference;
        QVERIFY2(sameText(loomcast::renderPresetDot(demoPreset()), expected, &difference),
                 difference.constData());
    }

    // The ids in slot order under the count, a line cut after the id that reaches 32
    // characters; the file of all presets keeps the count alone.
    void parameterIds_data() {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QByteArray>("lines");
        QTest::newRow("none") << QStringList() << QByteArray();
        QTest::newRow("one") << QStringList{QStringLiteral("gain")}
                             << QByteArray("\\n1 parameter\\ngain");
        QTest::newRow("short ones share a line")
            << QStringList{QStringLiteral("persist_r"), QStringLiteral("persist_g"),
                           QStringLiteral("persist_b")}
            << QByteArray("\\n3 parameters\\npersist_r, persist_g, persist_b");
        QTest::newRow("a line reaching 32 characters ends after its id")
            << QStringList{QStringLiteral("LCD_COLOR_PROFILE"), QStringLiteral("lcd_aperture_x"),
                           QStringLiteral("lcd_aperture_y"), QStringLiteral("lcd_diffuse")}
            << QByteArray("\\n4 parameters\\nLCD_COLOR_PROFILE, lcd_aperture_x,\\nlcd_aperture_y, "
                          "lcd_diffuse");
        QTest::newRow("an id longer than a line")
            << QStringList{QString(40, u'a'), QStringLiteral("b")}
            << "\\n2 parameters\\n" + QByteArray(40, 'a') + ",\\nb";
        QTest::newRow("empty and repeated ids are kept")
            << QStringList{QString(), QStringLiteral("x"), QStringLiteral("x")}
            << QByteArray("\\n3 parameters\\n, x, x");
        QTest::newRow("ids are quoted")
            << QStringList{QStringLiteral("a\"b\\")} << QByteArray("\\n1 parameter\\na\\\"b\\\\");
    }

    void parameterIds() {
        QFETCH(QStringList, ids);
        QFETCH(QByteArray, lines);
        Pass first = pass(QStringLiteral("a"), {{-2}});
        for (qsizetype i = 0; i < ids.size(); ++i)
            first.params.append({ids[i], std::uint32_t(i)});
        const QByteArray label = "    \"p/0\" [label=\"#0 a\\nRGBA16F, source x1";
        QCOMPARE(linesWith(loomcast::renderPresetDot(onePass(first)), "    \"p/0\" ["),
                 QList<QByteArray>{label + lines + "\"];"});
        const QByteArray count = lines.left(qMax(0, int(lines.indexOf("\\n", 2))));
        QCOMPARE(linesWith(loomcast::renderGraphDot({onePass(first)}), "    \"p/0\" ["),
                 QList<QByteArray>{label + (ids.isEmpty() ? QByteArray() : count) + "\"];"});
    }

    // A preset's own file shows each pass's alias under its name; a pass without one, the final
    // pass (past the declared ones) and the file of all presets show none.
    void aliases_data() {
        QTest::addColumn<QStringList>("aliases");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        const QByteArray plain = "    \"demo-one/0\" [label=\"#0 demo\\n";
        const QByteArray final = "    \"demo-one/1\" [label=\"#1 hdr-color-boost\\n";
        QTest::newRow("none") << QStringList() << plain << final;
        QTest::newRow("empty alias") << QStringList{QString()} << plain << final;
        QTest::newRow("alias")
            << QStringList{QStringLiteral("CRT_LINEARIZED")}
            << QByteArray("    \"demo-one/0\" [label=\"#0 demo\\nalias CRT_LINEARIZED\\n") << final;
        QTest::newRow("the final pass shows none")
            << QStringList{QString(), QStringLiteral("X"), QStringLiteral("Y")} << plain << final;
        QTest::newRow("quoted") << QStringList{QStringLiteral("a\"b\\")}
                                << QByteArray(
                                       "    \"demo-one/0\" [label=\"#0 demo\\nalias a\\\"b\\\\\\n")
                                << final;
    }

    void aliases() {
        QFETCH(QStringList, aliases);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        const QByteArray text = loomcast::renderPresetDot(demoPreset(), aliases);
        const QList<QByteArray> nodes = linesWith(text, "    \"demo-one/");
        QVERIFY(nodes.size() >= 3);
        QVERIFY2(nodes[1].startsWith(first), nodes[1].constData());
        QVERIFY2(nodes[2].startsWith(second), nodes[2].constData());
        QVERIFY(!nodes[2].contains("alias"));
        QVERIFY(!loomcast::renderGraphDot({demoPreset()}).contains("alias"));
    }

    // A preset's file is its cluster as the file of all presets writes it, between its own
    // head and the legend; only the parameter ids are added, so passes without parameters
    // leave the cluster the same.
    void presetFileHoldsTheClusterOfTheWholeFile() {
        const QList<EmittedPreset> reference = referencePresets();
        QVERIFY(!reference.isEmpty());
        QVERIFY(!loomcast::renderGraphDot(reference).contains("legend"));
        for (EmittedPreset preset : reference) {
            for (Pass& p : preset.graph.passes)
                p.params.clear();
            QByteArray cluster = loomcast::renderGraphDot({preset});
            cluster = cluster.mid(kHead.size(), cluster.size() - kHead.size() - 2);
            QCOMPARE(loomcast::renderPresetDot(preset),
                     presetHead(quotedName(preset.name)) + cluster + kLegend + "}\n");
        }
    }

    // dot draws each preset's own file, the reference catalog and names that a legend's
    // could meet, with every node of the preset and of the legend.
    void dotDrawsEachPreset_data() {
        QTest::addColumn<EmittedPreset>("preset");
        for (const EmittedPreset& preset : referencePresets())
            QTest::newRow(qPrintable(preset.name)) << preset;
        EmittedPreset legend = demoPreset();
        legend.name = QStringLiteral("legend");
        QTest::newRow("a preset named legend") << legend;
        legend.name = QStringLiteral("legend/ images");
        QTest::newRow("a preset named after a legend node") << legend;
        legend.name = QStringLiteral("/legend");
        QTest::newRow("a preset named after the legend's subgraph") << legend;
    }

    void dotDrawsEachPreset() {
        QFETCH(EmittedPreset, preset);
        const QString dot = QStandardPaths::findExecutable(QStringLiteral("dot"));
        if (dot.isEmpty())
            QSKIP("Graphviz's dot is not installed");
        TestTree tree;
        const QString file =
            tree.write(QStringLiteral("preset.dot"), loomcast::renderPresetDot(preset));
        const Run r = run(dot, {QStringLiteral("-Tsvg"), file});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);

        const Drawing drawing = readSvg(r.out);
        QCOMPARE(drawing.clusterTitles, QStringList{QStringLiteral("cluster_") + preset.name});
        const bool feedbackImage = loomcast::renderGraphDot({preset}).contains("/feedback\" [");
        QCOMPARE(drawing.nodes, int(preset.graph.passes.size()) + 1 + feedbackImage + 3);
        for (const QString& text :
             {QStringLiteral("legend: arrows"), QStringLiteral("source image"),
              QStringLiteral("feedback image"), QStringLiteral("orange"), QStringLiteral("grey"),
              QStringLiteral("blue"), QStringLiteral("bold frame"), preset.name})
            QVERIFY2(drawing.texts.contains(text), qPrintable(text));
        for (const QString& text : {QStringLiteral("alias NAME"), QStringLiteral(" 0, 1"),
                                    QStringLiteral(" extent"), QStringLiteral(" next frame")})
            QVERIFY2(!drawing.texts.filter(text).isEmpty(), qPrintable(text));
        for (const Pass& p : preset.graph.passes) {
            for (const VulkanRenderGraph::PushConstantParam& param : p.params)
                QVERIFY2(drawing.texts.filter(param.id).size() > 0, qPrintable(param.id));
        }
    }
};

QTEST_GUILESS_MAIN(TestGraphDot)
#include "tst_graphdot.moc"
