// Renders the compiled render graphs as a Graphviz DOT file, so that a preset can be looked
// at as a picture: `dot -Tsvg` draws it. The text depends on the records alone.
//
// Each preset's nodes and edges stay inside its cluster's block, and a block opens with a line
// `  subgraph "cluster_<name>" {` and closes with `  }`, so a script can cut one preset out.

#include "GraphDot.h"

#include "ManifestWriter.h"

#include <QStringList>

#include <charconv>
#include <cstdint>

namespace loomcast {

namespace {

using Pass = VulkanRenderGraph::Pass;
using ResourceRef = VulkanRenderGraph::ResourceRef;

// The head of every file: a comment, the opening of the graph and the default attributes.
constexpr const char* kHead = "// GENERATED FILE -- do not edit by hand.\n"
                              "// The render graphs compiled by loomcast, one cluster a preset;\n"
                              "// render it with: dot -Tsvg <file>\n"
                              "digraph \"loomcast\" {\n"
                              "  graph [fontname=\"Helvetica\", fontsize=12];\n"
                              "  node [fontname=\"Helvetica\", fontsize=10, shape=box, "
                              "style=\"rounded,filled\", fillcolor=\"white\"];\n"
                              "  edge [fontname=\"Helvetica\", fontsize=9];\n";

// A 32-bit float in its shortest form that reads back as the same value: 1, 0.5, 3.
QByteArray shortFloat(float value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return QByteArray(digits, end - digits);
}

// What the pass's render-target size derives from: "source x1", "viewport 1.5x2",
// "absolute 640x480". An unknown scale source reads as the source, as the compiler takes it.
QByteArray sizeText(const Pass& pass) {
    using ScaleSource = VulkanRenderGraph::ScaleSource;
    if (pass.scaleSource == ScaleSource::Absolute)
        return "absolute " + QByteArray::number(pass.absoluteWidth) + 'x' +
               QByteArray::number(pass.absoluteHeight);
    const QByteArray base = pass.scaleSource == ScaleSource::Viewport ? "viewport " : "source ";
    if (pass.scaleX == pass.scaleY)
        return base + 'x' + shortFloat(pass.scaleX);
    return base + shortFloat(pass.scaleX) + 'x' + shortFloat(pass.scaleY);
}

QString parameterCount(qsizetype count) {
    return count == 1 ? QStringLiteral("1 parameter") : QStringLiteral("%1 parameters").arg(count);
}

// The node label of a pass, one line per item; special roles each get a line of their own.
QString passLabel(qsizetype index, const Pass& pass) {
    QStringList lines;
    lines << QStringLiteral("#%1 %2").arg(index).arg(pass.debugName);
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
    PresetWriter(QByteArray& out, const EmittedPreset& preset) : out_(out), preset_(preset) {}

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
            out_ += "    " + passNode(i) + " [label=" + dotQuoted(passLabel(i, pass)) +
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
                        " [style=\"dashed\", arrowhead=\"empty\", label=\"extent\"];\n";
        }
        if (graph.feedbackPassIndex >= 0)
            out_ += "    " + passNode(graph.feedbackPassIndex) + " -> " +
                    node(QStringLiteral("feedback")) +
                    " [style=\"dotted\", constraint=false, label=\"next frame\"];\n";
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
};

} // namespace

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

QByteArray renderGraphDot(const QList<EmittedPreset>& presets) {
    QByteArray out = kHead;
    for (const EmittedPreset& preset : presets)
        PresetWriter(out, preset).write();
    out += "}\n";
    return out;
}

} // namespace loomcast
