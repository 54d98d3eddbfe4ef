// The header is rendered into memory, then saved in one step by writeOutputFile().

#include "ManifestWriter.h"

#include "LinePatterns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

using namespace Qt::StringLiterals;

namespace loomcast {

namespace {

// The fixed head of the header: the record types, and the opening of the namespace.
// clang-format off
constexpr std::string_view kPreamble[] = {
    "// GENERATED FILE -- do not edit by hand.",
    "//",
    "// Produced by tools/loomcast from the hand-authored literal preset data in",
    "// tools/loomcast/FirstPartyPresets, at build time -- running the same",
    "// transform logic VulkanRenderGraphCompiler::compile() used to run at runtime (see main's",
    "// compilePreset()). Included only by src/platform/common/vulkan/VulkanRenderGraphCatalog. See",
    "// docs/vulkan-shader-render-graph-design.md.",
    "#pragma once",
    "",
    "namespace RenderGraphManifestData {",
    "",
    "struct ParamEntry {",
    "  const char* id;",
    "  unsigned int floatOffset;",
    "};",
    "",
    "// Per-preset UI parameter metadata (id/description/defaultValue/min/max/step from the",
    "// authored #pragma-parameter dictionary; initialValue = the preset's own tuned .glslp",
    "// value) -- the runtime source for OpenGLShaderPipeline::ShaderData::parameters now that",
    "// Vulkan-only presets ship no .glslp text to parse.",
    "struct PresetParamEntry {",
    "  const char* id;",
    "  const char* description;",
    "  float initialValue;",
    "  float defaultValue;",
    "  float min;",
    "  float max;",
    "  float step;",
    "};",
    "",
    "struct PassEntry {",
    "  const char* fragmentSpirvResource;",
    "  const char* vertexSpirvResource;",
    "  const char* debugName;",
    "  int format;         // VulkanRenderGraph::Format",
    "  int scaleSource;    // VulkanRenderGraph::ScaleSource",
    "  float scaleX;",
    "  float scaleY;",
    "  int absoluteWidth;",
    "  int absoluteHeight;",
    "  int scaleInputPassIndex;",
    "  bool linearFilter;",
    "  bool mipmap;",
    "  bool cacheByParameters;",
    "  const char* constantBlackWhenZero;",
    "  float constantBlackAlpha;",
    "  bool shareConstantBlack;",
    "  int wrapMode;",
    "  bool isFeedbackTarget;",
    "  bool isFeedbackReader;",
    "  bool isFinalPass;",
    "  const int* sampledInputs;",
    "  int sampledInputCount;",
    "  const ParamEntry* params;",
    "  int paramCount;",
    "};",
    "",
    "struct PresetEntry {",
    "  const char* presetQrcPath;",
    "  const PassEntry* passes;",
    "  int passCount;",
    "  int feedbackPassIndex;",
    "  bool finalRealPassRespondsToHdr;",
    "  const PresetParamEntry* presetParams;",
    "  int presetParamCount;",
    "  // True == no GL text for this preset ships in res/qrc/shaders.qrc; the app can only",
    "  // render it through this manifest's Vulkan graph (see FirstPartyPresets's",
    "  // PresetDecl::vulkanOnly).",
    "  bool vulkanOnly;",
    "  // True == some pass's Slang source genuinely reads pc.frameCount/pc.frameDirection",
    "  // (build-time scan, see main's sourceUsesFrameCount()) -- the Vulkan-native",
    "  // stand-in for the GL path's resolved-uniform animation detection",
    "  // (OpenGLShaderPipeline::isAnimated()).",
    "  bool usesFrameCount;",
    "};",
    "",
};
// clang-format on

// The characters that a backslash must precede inside a C string literal here: the quote, the
// backslash, and a "?" after a "?", so that the header holds no "??" and so no trigraph. GCC and
// clang warn of a trigraph in every mode ("trigraph ??= ignored"), an error under -Werror, and
// with -trigraphs replace it: "x??/" would escape the closing quote. "\?" is "?" in C and C++.
bool isEscaped(QChar c, QChar previous) {
    return c == u'"' || c == u'\\' || (c == u'?' && previous == u'?');
}

// The header as it is built: UTF-8 bytes, appended in place into the one array the header is
// handed on in. Everything generated is ASCII except the text of quoted strings.
class HeaderText {
public:
    HeaderText() { grow(256 * 1024); }

    // Inlined, so that a literal's length is known when compiling.
    [[gnu::always_inline]] HeaderText& operator<<(std::string_view text) {
        append(text.data(), qsizetype(text.size()));
        return *this;
    }
    [[gnu::always_inline]] HeaderText& operator<<(const char* text) {
        return *this << std::string_view(text);
    }
    [[gnu::always_inline]] HeaderText& operator<<(char c) {
        append(&c, 1);
        return *this;
    }
    HeaderText& operator<<(const QByteArray& text) {
        append(text.constData(), text.size());
        return *this;
    }
    HeaderText& operator<<(int number) { return decimal(number); }
    HeaderText& operator<<(unsigned number) { return decimal(number); }
    HeaderText& operator<<(long long number) { return decimal(number); }

    // The text in double quotes, through cEscape(): as it is when it is ASCII with no character
    // that cEscape() might escape, as nearly every text is.
    void quoted(const QString& text) {
        *this << '"';
        if (!plainAscii(text))
            utf8(cEscape(text));
        *this << '"';
    }

    // floatLiteral() of the value. A header repeats few distinct values, and formatting one
    // costs as much as the rest of its line, so each is formatted once and kept in a small
    // table of the last one seen per slot.
    void literal(float value) {
        const quint32 bits = std::bit_cast<quint32>(value);
        FloatText& known = floats_[(bits * 0x9E3779B1u) >> (32 - kFloatSlotBits)];
        if (!known.size || known.bits != bits) {
            const QByteArray text = floatLiteral(value).toLatin1();
            if (text.size() > qsizetype(sizeof known.text)) {
                *this << text;
                return;
            }
            known.bits = bits;
            known.size = quint8(text.size());
            std::memcpy(known.text, text.constData(), size_t(text.size()));
        }
        append(known.text, known.size);
    }

    // The bytes, handed on without a copy.
    QByteArray take() {
        bytes_.truncate(size_);
        return std::move(bytes_);
    }

private:
    void grow(qsizetype more) {
        bytes_.resize(std::max(2 * bytes_.size(), size_ + more));
        data_ = bytes_.data();
    }

    [[gnu::always_inline]] void append(const char* text, qsizetype size) {
        if (size_ + size > bytes_.size())
            grow(size);
        std::memcpy(data_ + size_, text, size_t(size));
        size_ += size;
    }

    // Appends `text` when it is ASCII and holds no '"', '\\' or '?'; else appends nothing and
    // returns false.
    bool plainAscii(QStringView text) {
        if (size_ + text.size() > bytes_.size())
            grow(text.size());
        char* out = data_ + size_;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= 0x80 || u == u'"' || u == u'\\' || u == u'?')
                return false;
            *out++ = char(u);
        }
        size_ += text.size();
        return true;
    }

    // The UTF-8 form of `text`: its ASCII characters byte for byte, the rest from the first
    // that is not converted whole.
    void utf8(QStringView text) {
        if (size_ + text.size() > bytes_.size())
            grow(text.size());
        qsizetype ascii = 0;
        while (ascii < text.size() && text[ascii].unicode() < 0x80) {
            data_[size_ + ascii] = char(text[ascii].unicode());
            ++ascii;
        }
        size_ += ascii;
        if (ascii < text.size())
            *this << text.sliced(ascii).toUtf8();
    }

    template <typename Number>
    HeaderText& decimal(Number number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        append(digits, qsizetype(end - digits));
        return *this;
    }

    // One formatted float; an empty slot has size 0.
    struct FloatText {
        quint32 bits = 0;
        quint8 size = 0;
        char text[27];
    };
    static constexpr int kFloatSlotBits = 8;

    QByteArray bytes_;
    char* data_ = nullptr;
    qsizetype size_ = 0;
    std::array<FloatText, 1 << kFloatSlotBits> floats_{};
};

std::string_view boolText(bool value) {
    return value ? "true" : "false";
}

void writePreamble(HeaderText& out) {
    for (const std::string_view line : kPreamble)
        out << line << '\n';
}

// The sampled-input array, the parameter array (when there are parameters) and the record
// of pass `index`.
void writePass(HeaderText& out, const QByteArray& stem, qsizetype index,
               const VulkanRenderGraph::Pass& pass) {
    out << "inline constexpr int kSampledInputs_" << stem << '_' << index << "[] = {";
    if (pass.sampledInputs.isEmpty())
        out << '0';
    for (qsizetype i = 0; i < pass.sampledInputs.size(); ++i)
        out << (i == 0 ? "" : ", ") << pass.sampledInputs[i].index;
    out << "};\n";

    if (!pass.params.isEmpty()) {
        out << "inline constexpr ParamEntry kParams_" << stem << '_' << index << "[] = {\n";
        for (const VulkanRenderGraph::PushConstantParam& param : pass.params) {
            out << "  { ";
            out.quoted(param.id);
            out << ", " << param.floatOffset << "u },\n";
        }
        out << "};\n";
    }

    out << "inline constexpr PassEntry kPass_" << stem << '_' << index << " = {\n";
    for (const QString* text :
         {&pass.fragmentSpirvResource, &pass.vertexSpirvResource, &pass.debugName}) {
        out << "  ";
        out.quoted(*text);
        out << ",\n";
    }
    out << "  " << int(pass.format) << ", // " << formatName(pass.format) << '\n';
    out << "  " << int(pass.scaleSource) << ", // " << scaleSourceName(pass.scaleSource) << '\n';
    out << "  ";
    out.literal(pass.scaleX);
    out << ", ";
    out.literal(pass.scaleY);
    out << ",\n";
    out << "  " << pass.absoluteWidth << ", " << pass.absoluteHeight << ",\n";
    out << "  " << pass.scaleInputPassIndex << ",\n";
    out << "  " << boolText(pass.linearFilter) << ", " << boolText(pass.mipmap) << ",\n";
    out << "  " << boolText(pass.cacheByParameters) << ",\n";
    out << "  ";
    out.quoted(pass.constantBlackWhenZero);
    out << ", ";
    out.literal(pass.constantBlackAlpha);
    out << ",\n";
    out << "  " << boolText(pass.shareConstantBlack) << ",\n";
    out << "  " << pass.wrapMode << ",\n";
    out << "  " << boolText(pass.isFeedbackTarget) << ", " << boolText(pass.isFeedbackReader)
        << ", " << boolText(pass.isFinalPass) << ",\n";
    out << "  kSampledInputs_" << stem << '_' << index << ", " << pass.sampledInputs.size()
        << ",\n";
    if (pass.params.isEmpty())
        out << "  nullptr, 0,\n";
    else
        out << "  kParams_" << stem << '_' << index << ", " << pass.params.size() << ",\n";
    out << "};\n\n";
}

// Everything of one preset: its passes, the pass array, the parameter array (when there are
// parameters) and the preset record.
void writePreset(HeaderText& out, const EmittedPreset& preset) {
    const QByteArray stem = identifierStem(preset.name);
    const VulkanRenderGraph& graph = preset.graph;

    for (qsizetype i = 0; i < graph.passes.size(); ++i)
        writePass(out, stem, i, graph.passes[i]);
    out << "inline constexpr PassEntry kPasses_" << stem << "[] = {";
    for (qsizetype i = 0; i < graph.passes.size(); ++i)
        out << (i == 0 ? "" : ", ") << "kPass_" << stem << '_' << i;
    out << "};\n\n";

    if (!preset.presetParams.isEmpty()) {
        out << "inline constexpr PresetParamEntry kPresetParams_" << stem << "[] = {\n";
        for (const PresetParamMeta& param : preset.presetParams) {
            out << "  { ";
            out.quoted(param.id);
            out << ", ";
            out.quoted(param.description);
            for (const float value :
                 {param.initialValue, param.defaultValue, param.min, param.max, param.step}) {
                out << ", ";
                out.literal(value);
            }
            out << " },\n";
        }
        out << "};\n\n";
    }

    out << "inline constexpr PresetEntry kPreset_" << stem << " = { ";
    out.quoted(graph.presetQrcPath);
    out << ", kPasses_" << stem << ", " << graph.passes.size() << ", " << graph.feedbackPassIndex
        << ", " << boolText(graph.finalRealPassRespondsToHdr) << ", ";
    if (preset.presetParams.isEmpty())
        out << "nullptr";
    else
        out << "kPresetParams_" << stem;
    out << ", " << preset.presetParams.size() << ", " << boolText(preset.vulkanOnly) << ", "
        << boolText(preset.usesFrameCount) << " };\n\n";
}

// The table of all presets, then the end of the namespace the preamble opened.
void writePresetTable(HeaderText& out, const QList<EmittedPreset>& presets) {
    out << "inline constexpr PresetEntry kPresets[] = {\n";
    for (const EmittedPreset& preset : presets)
        out << "  kPreset_" << identifierStem(preset.name) << ",\n";
    out << "};\n\n";
    out << "}  // namespace RenderGraphManifestData\n";
}

} // namespace

QString cEscape(const QString& text) {
    // Most texts hold nothing to escape: they are shared as they are.
    if (indexOfAscii(text, '"') < 0 && indexOfAscii(text, '\\') < 0 && indexOfAscii(text, '?') < 0)
        return text;
    QString escaped;
    escaped.reserve(text.size() + 8);
    QChar previous;
    for (const QChar c : text) {
        if (isEscaped(c, previous))
            escaped += u'\\';
        escaped += c;
        previous = c;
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
    HeaderText out;
    writePreamble(out);
    for (const EmittedPreset& preset : presets)
        writePreset(out, preset);
    writePresetTable(out, presets);
    return out.take();
}

QByteArray identifierStem(const QString& name) {
    QString stem = name;
    return stem.replace(u'-', u'_').toUtf8();
}

} // namespace loomcast
