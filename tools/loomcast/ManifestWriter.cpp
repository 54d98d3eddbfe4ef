// The header is rendered into memory and saved in one step: identical bytes are left alone,
// a device or pipe at the path is written through, and any other target is replaced by a
// renamed temporary file only once every byte is on disk, so a failed run keeps the old one.

#include "ManifestWriter.h"

#include "Diagnostics.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cmath>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace loomcast {

namespace {

// The fixed head of the header: the record types, and the opening of the namespace.
constexpr const char16_t* kPreamble[] = {
    u"// GENERATED FILE -- do not edit by hand.",
    u"//",
    u"// Produced by tools/loomcast from the hand-authored literal preset data in",
    u"// tools/loomcast/FirstPartyPresets, at build time -- running the same",
    u"// transform logic VulkanRenderGraphCompiler::compile() used to run at runtime (see main's",
    u"// compilePreset()). Included only by src/platform/common/vulkan/VulkanRenderGraphCatalog. "
    u"See",
    u"// docs/vulkan-shader-render-graph-design.md.",
    u"#pragma once",
    u"",
    u"namespace RenderGraphManifestData {",
    u"",
    u"struct ParamEntry {",
    u"  const char* id;",
    u"  unsigned int floatOffset;",
    u"};",
    u"",
    u"// Per-preset UI parameter metadata (id/description/defaultValue/min/max/step from the",
    u"// authored #pragma-parameter dictionary; initialValue = the preset's own tuned .glslp",
    u"// value) -- the runtime source for OpenGLShaderPipeline::ShaderData::parameters now that",
    u"// Vulkan-only presets ship no .glslp text to parse.",
    u"struct PresetParamEntry {",
    u"  const char* id;",
    u"  const char* description;",
    u"  float initialValue;",
    u"  float defaultValue;",
    u"  float min;",
    u"  float max;",
    u"  float step;",
    u"};",
    u"",
    u"struct PassEntry {",
    u"  const char* fragmentSpirvResource;",
    u"  const char* vertexSpirvResource;",
    u"  const char* debugName;",
    u"  int format;         // VulkanRenderGraph::Format",
    u"  int scaleSource;    // VulkanRenderGraph::ScaleSource",
    u"  float scaleX;",
    u"  float scaleY;",
    u"  int absoluteWidth;",
    u"  int absoluteHeight;",
    u"  int scaleInputPassIndex;",
    u"  bool linearFilter;",
    u"  bool mipmap;",
    u"  bool cacheByParameters;",
    u"  const char* constantBlackWhenZero;",
    u"  float constantBlackAlpha;",
    u"  bool shareConstantBlack;",
    u"  int wrapMode;",
    u"  bool isFeedbackTarget;",
    u"  bool isFeedbackReader;",
    u"  bool isFinalPass;",
    u"  const int* sampledInputs;",
    u"  int sampledInputCount;",
    u"  const ParamEntry* params;",
    u"  int paramCount;",
    u"};",
    u"",
    u"struct PresetEntry {",
    u"  const char* presetQrcPath;",
    u"  const PassEntry* passes;",
    u"  int passCount;",
    u"  int feedbackPassIndex;",
    u"  bool finalRealPassRespondsToHdr;",
    u"  const PresetParamEntry* presetParams;",
    u"  int presetParamCount;",
    u"  // True == no GL text for this preset ships in res/qrc/shaders.qrc; the app can only",
    u"  // render it through this manifest's Vulkan graph (see FirstPartyPresets's",
    u"  // PresetDecl::vulkanOnly).",
    u"  bool vulkanOnly;",
    u"  // True == some pass's Slang source genuinely reads pc.frameCount/pc.frameDirection",
    u"  // (build-time scan, see main's sourceUsesFrameCount()) -- the Vulkan-native",
    u"  // stand-in for the GL path's resolved-uniform animation detection",
    u"  // (OpenGLShaderPipeline::isAnimated()).",
    u"  bool usesFrameCount;",
    u"};",
    u"",
};

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString quoted(const QString& text) {
    return u'"' + cEscape(text) + u'"';
}

QString formatName(VulkanRenderGraph::Format format) {
    switch (int(format)) {
    case 1:
        return QStringLiteral("RGBA16F");
    case 2:
        return QStringLiteral("RGBA8");
    case 3:
        return QStringLiteral("RGBA32F");
    default:
        return QStringLiteral("R11G11B10F");
    }
}

QString scaleSourceName(VulkanRenderGraph::ScaleSource source) {
    switch (int(source)) {
    case 1:
        return QStringLiteral("Viewport");
    case 2:
        return QStringLiteral("Absolute");
    default:
        return QStringLiteral("Source");
    }
}

// Identifiers use the preset name with every "-" made "_".
QString identifierStem(const QString& name) {
    QString stem = name;
    return stem.replace(u'-', u'_');
}

void writePreamble(QString& out) {
    for (const char16_t* line : kPreamble) {
        out += QStringView(line);
        out += u'\n';
    }
}

// The sampled-input array, the parameter array (when there are parameters) and the record
// of pass `index`.
void writePass(QString& out, const QString& stem, qsizetype index,
               const VulkanRenderGraph::Pass& pass) {
    const QString suffix = stem + u'_' + QString::number(index);
    const QString inputsName = u"kSampledInputs_"_s + suffix;
    const QString paramsName = u"kParams_"_s + suffix;

    QStringList inputs;
    for (const VulkanRenderGraph::ResourceRef& input : pass.sampledInputs)
        inputs += QString::number(input.index);
    if (inputs.isEmpty())
        inputs += QStringLiteral("0");
    out += u"inline constexpr int "_s + inputsName + u"[] = {"_s + inputs.join(u", "_s) + u"};\n"_s;

    if (!pass.params.isEmpty()) {
        out += u"inline constexpr ParamEntry "_s + paramsName + u"[] = {\n"_s;
        for (const VulkanRenderGraph::PushConstantParam& param : pass.params)
            out += u"  { "_s + quoted(param.id) + u", "_s + QString::number(param.floatOffset) +
                   u"u },\n"_s;
        out += u"};\n"_s;
    }

    out += u"inline constexpr PassEntry kPass_"_s + suffix + u" = {\n"_s;
    out += u"  "_s + quoted(pass.fragmentSpirvResource) + u",\n"_s;
    out += u"  "_s + quoted(pass.vertexSpirvResource) + u",\n"_s;
    out += u"  "_s + quoted(pass.debugName) + u",\n"_s;
    out +=
        u"  "_s + QString::number(int(pass.format)) + u", // "_s + formatName(pass.format) + u'\n';
    out += u"  "_s + QString::number(int(pass.scaleSource)) + u", // "_s +
           scaleSourceName(pass.scaleSource) + u'\n';
    out += u"  "_s + floatLiteral(pass.scaleX) + u", "_s + floatLiteral(pass.scaleY) + u",\n"_s;
    out += u"  "_s + QString::number(pass.absoluteWidth) + u", "_s +
           QString::number(pass.absoluteHeight) + u",\n"_s;
    out += u"  "_s + QString::number(pass.scaleInputPassIndex) + u",\n"_s;
    out += u"  "_s + boolText(pass.linearFilter) + u", "_s + boolText(pass.mipmap) + u",\n"_s;
    out += u"  "_s + boolText(pass.cacheByParameters) + u",\n"_s;
    out += u"  "_s + quoted(pass.constantBlackWhenZero) + u", "_s +
           floatLiteral(pass.constantBlackAlpha) + u",\n"_s;
    out += u"  "_s + boolText(pass.shareConstantBlack) + u",\n"_s;
    out += u"  "_s + QString::number(pass.wrapMode) + u",\n"_s;
    out += u"  "_s + boolText(pass.isFeedbackTarget) + u", "_s + boolText(pass.isFeedbackReader) +
           u", "_s + boolText(pass.isFinalPass) + u",\n"_s;
    out += u"  "_s + inputsName + u", "_s + QString::number(pass.sampledInputs.size()) + u",\n"_s;
    if (pass.params.isEmpty())
        out += u"  nullptr, 0,\n"_s;
    else
        out += u"  "_s + paramsName + u", "_s + QString::number(pass.params.size()) + u",\n"_s;
    out += u"};\n\n"_s;
}

// Everything of one preset: its passes, the pass array, the parameter array (when there are
// parameters) and the preset record.
void writePreset(QString& out, const EmittedPreset& preset) {
    const QString stem = identifierStem(preset.name);
    const VulkanRenderGraph& graph = preset.graph;
    const QString passesName = u"kPasses_"_s + stem;
    const QString paramsName = u"kPresetParams_"_s + stem;

    QStringList passNames;
    for (qsizetype i = 0; i < graph.passes.size(); ++i) {
        writePass(out, stem, i, graph.passes[i]);
        passNames += u"kPass_"_s + stem + u'_' + QString::number(i);
    }
    out += u"inline constexpr PassEntry "_s + passesName + u"[] = {"_s + passNames.join(u", "_s) +
           u"};\n\n"_s;

    if (!preset.presetParams.isEmpty()) {
        out += u"inline constexpr PresetParamEntry "_s + paramsName + u"[] = {\n"_s;
        for (const PresetParamMeta& param : preset.presetParams)
            out += u"  { "_s + quoted(param.id) + u", "_s + quoted(param.description) + u", "_s +
                   floatLiteral(param.initialValue) + u", "_s + floatLiteral(param.defaultValue) +
                   u", "_s + floatLiteral(param.min) + u", "_s + floatLiteral(param.max) + u", "_s +
                   floatLiteral(param.step) + u" },\n"_s;
        out += u"};\n\n"_s;
    }

    out += u"inline constexpr PresetEntry kPreset_"_s + stem + u" = { "_s +
           quoted(graph.presetQrcPath) + u", "_s + passesName + u", "_s +
           QString::number(graph.passes.size()) + u", "_s +
           QString::number(graph.feedbackPassIndex) + u", "_s +
           boolText(graph.finalRealPassRespondsToHdr) + u", "_s +
           (preset.presetParams.isEmpty() ? QStringLiteral("nullptr") : paramsName) + u", "_s +
           QString::number(preset.presetParams.size()) + u", "_s + boolText(preset.vulkanOnly) +
           u", "_s + boolText(preset.usesFrameCount) + u" };\n\n"_s;
}

// The table of all presets, then the end of the namespace the preamble opened.
void writePresetTable(QString& out, const QList<EmittedPreset>& presets) {
    out += u"inline constexpr PresetEntry kPresets[] = {\n"_s;
    for (const EmittedPreset& preset : presets)
        out += u"  kPreset_"_s + identifierStem(preset.name) + u",\n"_s;
    out += u"};\n\n"_s;
    out += u"}  // namespace RenderGraphManifestData\n"_s;
}

// False when the data written to `fd` may not all have reached the disk; a file system that
// cannot sync is no failure.
bool syncToDisk(int fd) {
    if (::fsync(fd) == 0)
        return true;
    return errno == EINVAL || errno == EROFS || errno == ENOTSUP;
}

enum class SaveResult { Saved, OpenFailed, WriteFailed };

// A device or pipe cannot be replaced by a rename, and must not be: write through it.
SaveResult writeThrough(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveResult::OpenFailed;
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.error() == QFileDevice::NoError ? SaveResult::Saved
                                                           : SaveResult::WriteFailed;
}

// A temporary file beside the target takes the bytes and is renamed over the target on
// commit. The file is unbuffered and synced here because QSaveFile::commit() renames even
// when flushing its own buffer or syncing failed, which would install a truncated header.
// A failure at the rename means the target itself cannot be replaced: the open fault.
SaveResult saveAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveResult::OpenFailed;
    if (file.write(bytes) != bytes.size() || !file.flush() || !syncToDisk(file.handle())) {
        file.cancelWriting();
        file.commit();
        return SaveResult::WriteFailed;
    }
    if (file.commit())
        return SaveResult::Saved;
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::RenameError:
        return SaveResult::OpenFailed;
    default:
        return SaveResult::WriteFailed;
    }
}

// True when the regular file at `info` already holds exactly `bytes`. A file that cannot be
// read counts as different.
bool holdsBytes(const QFileInfo& info, const QByteArray& bytes) {
    if (!info.isFile() || info.size() != bytes.size())
        return false;
    QFile file(info.filePath());
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

} // namespace

QString cEscape(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

QString floatLiteral(float value) {
    // The general format would print "inf" and "nan", which are no C++ literals; these
    // compiler built-ins are constant expressions in GCC, Clang and MSVC alike.
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-__builtin_huge_valf()")
                         : QStringLiteral("__builtin_huge_valf()");
    if (std::isnan(value))
        return QStringLiteral("__builtin_nanf(\"0\")");
    // QString::number always uses the C locale, whatever the process or default locale is.
    QString text = QString::number(double(value), 'g', 9);
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'E'))
        text += u".0"_s;
    return text + u'f';
}

QByteArray renderManifest(const QList<EmittedPreset>& presets) {
    QString out;
    writePreamble(out);
    for (const EmittedPreset& preset : presets)
        writePreset(out, preset);
    writePresetTable(out, presets);
    return out.toUtf8();
}

bool writeManifest(const QString& outPath, const QList<EmittedPreset>& presets) {
    const QByteArray bytes = renderManifest(presets);

    const QFileInfo target(outPath);
    if (holdsBytes(target, bytes))
        return true;

    const bool special = target.exists() && !target.isFile() && !target.isDir();
    switch (special ? writeThrough(outPath, bytes) : saveAtomically(outPath, bytes)) {
    case SaveResult::Saved:
        return true;
    case SaveResult::OpenFailed:
        reportError("failed to open '%s' for writing", local8(outPath).constData());
        return false;
    case SaveResult::WriteFailed:
        reportError("failed to write '%s'", local8(outPath).constData());
        return false;
    }
    return false;
}

} // namespace loomcast
