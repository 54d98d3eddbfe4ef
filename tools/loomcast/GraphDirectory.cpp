// The graph directory (--graph-dir): one DOT file a preset (GraphDot.cpp renders it), named after
// the preset's stem, and an index page that shows every preset's picture and names the hash of
// its DOT text, so that a step that draws the pictures from the page runs when one changes.

#include "GraphDirectory.h"

#include "GraphDot.h"

#include <cstdint>

namespace loomcast {

namespace {

// The stem of a preset's file names (graphDirectoryFiles()).
QByteArray graphFileStem(const QString& name) {
    if (name.isEmpty())
        return "%";
    QByteArray stem = name.toUtf8().toPercentEncoding();
    if (stem.startsWith('.'))
        stem.replace(0, 1, "%2E");
    return stem;
}

// The directory as the prefix of its files' paths.
QByteArray graphDirectoryBase(const QByteArray& dir) {
    return dir.endsWith('/') ? dir : dir + '/';
}

// The paths of the files of a graph directory, in the order they are written.
QList<QByteArray> graphDirectoryPaths(const QByteArray& dir, const QList<EmittedPreset>& presets) {
    const QByteArray base = graphDirectoryBase(dir);
    QList<QByteArray> paths;
    for (const EmittedPreset& preset : presets)
        paths << base + graphFileStem(preset.name) + ".dot";
    paths << graphDirectoryIndex(dir);
    return paths;
}

// <text> for HTML text and attribute values: &, <, >, " as entities, control characters as
// blanks.
QByteArray htmlEscaped(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        if (c == u'&')
            escaped += QStringLiteral("&amp;");
        else if (c == u'<')
            escaped += QStringLiteral("&lt;");
        else if (c == u'>')
            escaped += QStringLiteral("&gt;");
        else if (c == u'"')
            escaped += QStringLiteral("&quot;");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            escaped += u' ';
        else
            escaped += c;
    }
    return escaped.toUtf8();
}

QByteArray passCount(qsizetype count) {
    return count == 1 ? QByteArray("1 pass") : QByteArray::number(count) + " passes";
}

// The index page; `dots` holds each preset's DOT text, in the order of `presets`.
QByteArray renderIndex(const QList<EmittedPreset>& presets, const QList<QByteArray>& dots) {
    QByteArray out =
        "<!DOCTYPE html>\n"
        "<!-- GENERATED FILE -- do not edit by hand. -->\n"
        "<!-- The render graphs compiled by loomcast, one picture a preset. Each <figure> line\n"
        "     names the preset's DOT file, its picture and the FNV-1a hash of the DOT file's "
        "bytes,\n"
        "     so that a step that draws the pictures from this page runs when one changes. -->\n"
        "<html lang=\"en\">\n"
        "<head>\n"
        "<meta charset=\"utf-8\">\n"
        "<title>loomcast render graphs</title>\n"
        "<style>\n"
        "body { font-family: Helvetica, Arial, sans-serif; margin: 2em; }\n"
        "figure { margin: 2em 0; }\n"
        "figure img { max-width: 100%; }\n"
        "</style>\n"
        "</head>\n"
        "<body>\n"
        "<h1>loomcast render graphs</h1>\n"
        "<ul>\n";
    // A stem holds no character that HTML escapes; in a link, its '%' is written "%25".
    QList<QByteArray> stems, links;
    for (const EmittedPreset& preset : presets) {
        stems << graphFileStem(preset.name);
        links << QByteArray(stems.back()).replace('%', "%25");
    }
    for (qsizetype i = 0; i < presets.size(); ++i) {
        const EmittedPreset& preset = presets[i];
        out += "<li><a href=\"#" + links[i] + "\">" + htmlEscaped(preset.name) + "</a> (" +
               passCount(preset.graph.passes.size()) + ", " +
               parameterCount(preset.presetParams.size()).toUtf8() + "): <a href=\"" + links[i] +
               ".dot\">" + stems[i] + ".dot</a>, <a href=\"" + links[i] + ".svg\">" + stems[i] +
               ".svg</a></li>\n";
    }
    out += "</ul>\n";
    for (qsizetype i = 0; i < presets.size(); ++i) {
        const QByteArray name = htmlEscaped(presets[i].name);
        out += "<figure id=\"" + stems[i] + "\" data-dot=\"" + stems[i] + ".dot\" data-svg=\"" +
               stems[i] + ".svg\" data-fnv1a=\"" + dotTextHash(dots[i]) + "\">\n";
        out += "<img src=\"" + links[i] + ".svg\" alt=\"render graph of " + name + "\">\n";
        out += "<figcaption>" + name + "</figcaption>\n";
        out += "</figure>\n";
    }
    out += "</body>\n"
           "</html>\n";
    return out;
}

} // namespace

QByteArray dotTextHash(QByteArrayView bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return QByteArray::number(qulonglong(hash), 16).rightJustified(16, '0');
}

QByteArray graphDirectoryIndex(const QByteArray& dir) {
    return graphDirectoryBase(dir) + "index.html";
}

QList<RenderedOutput> graphDirectoryFiles(const QByteArray& dir,
                                          const QList<EmittedPreset>& presets,
                                          const QList<QStringList>& aliases) {
    const QList<QByteArray> paths = graphDirectoryPaths(dir, presets);
    QList<RenderedOutput> files;
    QList<QByteArray> dots;
    for (qsizetype i = 0; i < presets.size(); ++i) {
        dots << renderPresetDot(presets[i], aliases.value(i));
        files.append({paths[i], dots.back()});
    }
    files.append({paths.back(), renderIndex(presets, dots)});
    for (RenderedOutput& file : files)
        file.checkedLast = true;
    files.front().makeDirectory = dir;
    return files;
}

} // namespace loomcast
