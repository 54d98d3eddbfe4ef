// Renders the compiled render graphs as a Graphviz DOT file, so that a preset can be looked
// at as a picture: `dot -Tsvg` draws it. The text depends on the records alone.
//
// Each preset's nodes and edges stay inside its cluster's block, and a block opens with a line
// `  subgraph "cluster_<name>" {` and closes with `  }`, so a script can cut one preset out.
// A preset's own file (--graph-dir, GraphDirectory.cpp) is written by the same code: its cluster,
// with each pass's parameter ids added, then a legend.

#include "GraphDot.h"

#include "Diagnostics.h"

#include <QStringList>

#include <charconv>
#include <cstdint>

namespace loomcast {

namespace {

using Pass = VulkanRenderGraph::Pass;
using ResourceRef = VulkanRenderGraph::ResourceRef;

// The head of the file of all presets: a comment, the opening of the graph and the default
// attributes. A preset's own file has a comment of its own and the same attributes.
constexpr const char* kHead = "// GENERATED FILE -- do not edit by hand.\n"
                              "// The render graphs compiled by loomcast, one cluster a preset;\n"
                              "// render it with: dot -Tsvg <file>\n"
                              "digraph \"loomcast\" {\n";
constexpr const char* kPresetHead = "// GENERATED FILE -- do not edit by hand.\n"
                                    "// The render graph of one preset compiled by loomcast;\n"
                                    "// render it with: dot -Tsvg <file>\n";
constexpr const char* kAttributes = "  graph [fontname=\"Helvetica\", fontsize=12];\n"
                                    "  node [fontname=\"Helvetica\", fontsize=10, shape=box, "
                                    "style=\"rounded,filled\", fillcolor=\"white\"];\n"
                                    "  edge [fontname=\"Helvetica\", fontsize=9];\n";

// The styles of the two kinds of edge that are no sampled input, in the graph and the legend.
constexpr const char* kExtentEdge = " [style=\"dashed\", arrowhead=\"empty\", label=\"extent\"]";
constexpr const char* kNextFrameEdge =
    " [style=\"dotted\", constraint=false, label=\"next frame\"]";

// `text` as a quoted Graphviz DOT string: a backslash before every double quote and every
// backslash, a line break as the escape \n, and any other control character as a blank.
QByteArray dotQuoted(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\n') {
            escaped += QStringLiteral("\\n");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            escaped += u' ';
        } else {
            escaped += c;
        }
    }
    escaped += u'"';
    return escaped.toUtf8();
}

// A line of parameter ids in a pass's label is cut after the id that reaches this length.
constexpr qsizetype kIdLineLength = 32;

// A 32-bit float in its shortest form that reads back as the same value: 1, 0.5, 3.
QByteArray shortFloat(float value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return QByteArray(digits, end - digits);
}

// What the pass's render-target size derives from, after the scale source's name in lower case:
// "source x1", "viewport 1.5x2", "absolute 640x480".
QByteArray sizeText(const Pass& pass) {
    const QByteArray base = QByteArray(scaleSourceName(pass.scaleSource)).toLower() + ' ';
    if (pass.scaleSource == VulkanRenderGraph::ScaleSource::Absolute)
        return base + QByteArray::number(pass.absoluteWidth) + 'x' +
               QByteArray::number(pass.absoluteHeight);
    if (pass.scaleX == pass.scaleY)
        return base + 'x' + shortFloat(pass.scaleX);
    return base + shortFloat(pass.scaleX) + 'x' + shortFloat(pass.scaleY);
}

} // namespace

QString parameterCount(qsizetype count) {
    return count == 1 ? QStringLiteral("1 parameter") : QStringLiteral("%1 parameters").arg(count);
}

namespace {

// The pass's parameter ids in slot order, comma-separated, on a new line after the id that
// makes a line long enough.
QStringList parameterIdLines(const Pass& pass) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < pass.params.size(); ++i) {
        if (i > 0 && line.size() >= kIdLineLength) {
            lines << line + u',';
            line.clear();
        } else if (i > 0) {
            line += QStringLiteral(", ");
        }
        line += pass.params[i].id;
    }
    lines << line;
    return lines;
}

// The node label of a pass, one line per item; special roles each get a line of their own.
// A preset's own picture adds the pass's alias under its name (the appended final pass has no
// declaration, so none) and the parameter ids under the count.
QString passLabel(qsizetype index, const Pass& pass, bool parameterIds, const QString& alias) {
    QStringList lines;
    lines << QStringLiteral("#%1 %2").arg(index).arg(pass.debugName);
    if (parameterIds && !alias.isEmpty() && !pass.isFinalPass)
        lines << QStringLiteral("alias ") + alias;
    lines << QString::fromLatin1(formatName(pass.format) + QByteArray(", ") + sizeText(pass));
    if (pass.isFeedbackTarget && pass.isFeedbackReader)
        lines << QStringLiteral("feedback target and reader");
    else if (pass.isFeedbackTarget)
        lines << QStringLiteral("feedback target");
    else if (pass.isFeedbackReader)
        lines << QStringLiteral("feedback reader");
    if (pass.mipmap)
        lines << QStringLiteral("mipmap");
    if (pass.cacheByParameters)
        lines << QStringLiteral("cached by parameters");
    if (!pass.constantBlackWhenZero.isEmpty())
        lines << QStringLiteral("constant black while %1 = 0%2")
                     .arg(pass.constantBlackWhenZero,
                          pass.shareConstantBlack ? QStringLiteral(", shared") : QString());
    if (!pass.params.isEmpty())
        lines << parameterCount(pass.params.size());
    if (!pass.params.isEmpty() && parameterIds)
        lines << parameterIdLines(pass);
    if (pass.isFinalPass)
        lines << QStringLiteral("final");
    return lines.join(u'\n');
}

// Fill colours tell the special passes apart at a glance; the final pass has a bold frame.
QByteArray passStyle(const Pass& pass) {
    QByteArray style;
    if (pass.cacheByParameters)
        style += ", fillcolor=\"#dbe9f6\"";
    else if (pass.isFeedbackTarget || pass.isFeedbackReader)
        style += ", fillcolor=\"#fde2c4\"";
    else if (!pass.constantBlackWhenZero.isEmpty())
        style += ", fillcolor=\"#e6e6e6\"";
    if (pass.isFinalPass)
        style += ", penwidth=2";
    return style;
}

class PresetWriter {
public:
    PresetWriter(QByteArray& out, const EmittedPreset& preset, bool parameterIds,
                 const QStringList& aliases = {})
        : out_(out), preset_(preset), parameterIds_(parameterIds), aliases_(aliases) {}

    void write() {
        const VulkanRenderGraph& graph = preset_.graph;
        out_ += "\n  subgraph " + dotQuoted(QStringLiteral("cluster_") + preset_.name) + " {\n";
        out_ += "    label=" +
                dotQuoted(preset_.name + u'\n' + parameterCount(preset_.presetParams.size())) +
                ";\n";
        out_ += "    style=\"rounded\";\n";
        out_ += "    color=\"#888888\";\n";

        // 1. The images the graph starts from.
        out_ += "    " + node(QStringLiteral("source")) +
                " [label=\"source image\", shape=ellipse, style=\"filled\", "
                "fillcolor=\"#eeeeee\"];\n";
        if (hasFeedbackImage()) {
            QString label = QStringLiteral("feedback image");
            if (graph.feedbackPassIndex >= 0)
                label += QStringLiteral("\nprevious frame of #%1").arg(graph.feedbackPassIndex);
            out_ += "    " + node(QStringLiteral("feedback")) + " [label=" + dotQuoted(label) +
                    ", shape=ellipse, style=\"dashed\"];\n";
        }

        // 2. A node per pass.
        for (qsizetype i = 0; i < graph.passes.size(); ++i) {
            const Pass& pass = graph.passes[i];
            out_ += "    " + passNode(i) +
                    " [label=" + dotQuoted(passLabel(i, pass, parameterIds_, aliases_.value(i))) +
                    passStyle(pass) + "];\n";
        }

        // 3. An edge per sampled input, numbered in sampling order when there are several;
        // the extent reference as a dashed edge; the feedback pass's output as the next
        // frame's feedback image.
        for (qsizetype i = 0; i < graph.passes.size(); ++i) {
            const Pass& pass = graph.passes[i];
            for (qsizetype k = 0; k < pass.sampledInputs.size(); ++k) {
                out_ += "    " + imageNode(pass.sampledInputs[k].index) + " -> " + passNode(i);
                if (pass.sampledInputs.size() > 1)
                    out_ += " [label=\"" + QByteArray::number(k) + "\"]";
                out_ += ";\n";
            }
            if (pass.scaleInputPassIndex >= 0)
                out_ += "    " + passNode(pass.scaleInputPassIndex) + " -> " + passNode(i) +
                        kExtentEdge + ";\n";
        }
        if (graph.feedbackPassIndex >= 0)
            out_ += "    " + passNode(graph.feedbackPassIndex) + " -> " +
                    node(QStringLiteral("feedback")) + kNextFrameEdge + ";\n";
        out_ += "  }\n";
    }

private:
    bool hasFeedbackImage() const {
        if (preset_.graph.feedbackPassIndex >= 0)
            return true;
        for (const Pass& pass : preset_.graph.passes) {
            for (const ResourceRef& input : pass.sampledInputs) {
                if (input.index == ResourceRef::FeedbackImage)
                    return true;
            }
        }
        return false;
    }

    // Node names carry the preset's name, so that they are unique across the whole file.
    QByteArray node(const QString& suffix) const { return dotQuoted(preset_.name + u'/' + suffix); }
    QByteArray passNode(qsizetype index) const { return node(QString::number(index)); }

    // Any other negative reference is no image of the graph; it is drawn as a node of its own.
    QByteArray imageNode(std::int32_t index) const {
        if (index == ResourceRef::SourceImage)
            return node(QStringLiteral("source"));
        if (index == ResourceRef::FeedbackImage)
            return node(QStringLiteral("feedback"));
        return passNode(index);
    }

    QByteArray& out_;
    const EmittedPreset& preset_;
    bool parameterIds_;
    QStringList aliases_;
};

// The legend of a preset's own picture: every mark a picture can carry, in words, as three
// small framed tables (images and the output, passes, arrows). They are chained by invisible
// edges, so that they take the graph's first three ranks beside it, one table a rank, and do
// not reach much above or below the graph, however few passes it has. Its names cannot meet a
// preset's: the subgraph's is no "cluster_<name>", and its node names hold a blank after the
// slash, which no node of a preset has.
void writeLegend(QByteArray& out) {
    // A row of a table: the mark as the graph draws it, then what it means.
    const auto row = [](const char* cellAttributes, const char* mark, const char* meaning) {
        const QByteArray cell = *cellAttributes ? QByteArray("<TD ") + cellAttributes : "<TD";
        return "<TR>" + cell + ">" + mark + "</TD><TD ALIGN=\"LEFT\" BALIGN=\"LEFT\">" + meaning +
               "</TD></TR>";
    };
    const auto table = [](const char* name, const char* title, const QByteArray& rows) {
        return QByteArray("    \"legend/ ") + name +
               "\" [shape=plaintext, style=\"\", fontsize=9, label=<<TABLE STYLE=\"rounded\" "
               "BORDER=\"1\" COLOR=\"#bbbbbb\" CELLBORDER=\"0\" CELLSPACING=\"2\" "
               "CELLPADDING=\"3\"><TR><TD COLSPAN=\"2\" ALIGN=\"LEFT\"><B>" +
               title + "</B></TD></TR>" + rows + "</TABLE>>];\n";
    };
    const char* plainCell = "BORDER=\"1\" COLOR=\"black\" STYLE=\"rounded\"";
    out += "\n  subgraph \"legend\" {\n";
    out += table("images", "legend: images (ovals), and the output",
                 row("BORDER=\"1\" COLOR=\"black\" STYLE=\"rounded\" BGCOLOR=\"#eeeeee\"",
                     "source image", "the picture the preset starts from") +
                     row("BORDER=\"1\" COLOR=\"black\" STYLE=\"dashed\"", "feedback image",
                         "the feedback pass's output of the previous frame") +
                     row("BORDER=\"2\" COLOR=\"black\" STYLE=\"rounded\"", "bold frame",
                         "the final pass: its output is the preset's picture"));
    out += table("passes", "legend: passes (boxes)",
                 row(plainCell, "#2 shader<BR/>alias NAME",
                     "pass 2 of the preset and its component shader; later<BR/>passes sample it "
                     "with //! input NAME or size to it with extentAlias") +
                     row("BORDER=\"1\" COLOR=\"black\" STYLE=\"rounded\" BGCOLOR=\"#fde2c4\"",
                         "orange", "feedback pass: keeps its output for the next frame") +
                     row("BORDER=\"1\" COLOR=\"black\" STYLE=\"rounded\" BGCOLOR=\"#e6e6e6\"",
                         "grey", "outputs constant black while the parameter named is 0") +
                     row("BORDER=\"1\" COLOR=\"black\" STYLE=\"rounded\" BGCOLOR=\"#dbe9f6\"",
                         "blue", "cached: drawn again only when a parameter changes"));
    out += table("arrows", "legend: arrows",
                 row("", "&#9472;&#9472;&#9654; 0, 1",
                     "the pass samples this image; with several, numbered in sampling order "
                     "(binding 0, 1, ...)") +
                     row("", "&#9548;&#9548;&#9655; extent",
                         "the pass takes its size from this pass's output") +
                     row("", "&#9480;&#9480;&#9654; next frame",
                         "the feedback pass's output becomes the next frame's feedback image"));
    out += "    \"legend/ images\" -> \"legend/ passes\" -> \"legend/ arrows\" [style=\"invis\"];\n"
           "  }\n";
}

} // namespace

QByteArray renderGraphDot(const QList<EmittedPreset>& presets) {
    QByteArray out = QByteArray(kHead) + kAttributes;
    for (const EmittedPreset& preset : presets)
        PresetWriter(out, preset, false).write();
    out += "}\n";
    return out;
}

QByteArray renderPresetDot(const EmittedPreset& preset, const QStringList& aliases) {
    QByteArray out =
        QByteArray(kPresetHead) + "digraph " + dotQuoted(preset.name) + " {\n" + kAttributes;
    PresetWriter(out, preset, true, aliases).write();
    writeLegend(out);
    out += "}\n";
    return out;
}

QStringList passAliases(const FirstPartyPresetSource::PresetDecl& decl) {
    QStringList aliases;
    for (std::int32_t i = 0; i < decl.passCount; ++i)
        aliases << fromDecl(decl.passes[i].alias);
    return aliases;
}

} // namespace loomcast
