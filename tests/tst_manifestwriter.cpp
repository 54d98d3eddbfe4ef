// The header's text: the preamble, the records of passes and presets, escaped strings and float
// literals, whatever the locale; and that writeManifest() saves that text.

#include "ManifestWriter.h"
#include "Standalone.h"
#include "TestTree.h"

#include <QLocale>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <cstring>

using loomcast::EmittedPreset;
using loomcast::PresetParamMeta;

namespace {

// The fixed 76 lines every header starts with.
const QByteArray kPreamble =
    "// GENERATED FILE -- do not edit by hand.\n"
    "//\n"
    "// Produced by tools/loomcast from the hand-authored literal preset data in\n"
    "// tools/loomcast/FirstPartyPresets, at build time -- running the same\n"
    "// transform logic VulkanRenderGraphCompiler::compile() used to run at runtime (see main's\n"
    "// compilePreset()). Included only by src/platform/common/vulkan/VulkanRenderGraphCatalog. "
    "See\n"
    "// docs/vulkan-shader-render-graph-design.md.\n"
    "#pragma once\n"
    "\n"
    "namespace RenderGraphManifestData {\n"
    "\n"
    "struct ParamEntry {\n"
    "  const char* id;\n"
    "  unsigned int floatOffset;\n"
    "};\n"
    "\n"
    "// Per-preset UI parameter metadata (id/description/defaultValue/min/max/step from the\n"
    "// authored #pragma-parameter dictionary; initialValue = the preset's own tuned .glslp\n"
    "// value) -- the runtime source for OpenGLShaderPipeline::ShaderData::parameters now that\n"
    "// Vulkan-only presets ship no .glslp text to parse.\n"
    "struct PresetParamEntry {\n"
    "  const char* id;\n"
    "  const char* description;\n"
    "  float initialValue;\n"
    "  float defaultValue;\n"
    "  float min;\n"
    "  float max;\n"
    "  float step;\n"
    "};\n"
    "\n"
    "struct PassEntry {\n"
    "  const char* fragmentSpirvResource;\n"
    "  const char* vertexSpirvResource;\n"
    "  const char* debugName;\n"
    "  int format;         // VulkanRenderGraph::Format\n"
    "  int scaleSource;    // VulkanRenderGraph::ScaleSource\n"
    "  float scaleX;\n"
    "  float scaleY;\n"
    "  int absoluteWidth;\n"
    "  int absoluteHeight;\n"
    "  int scaleInputPassIndex;\n"
    "  bool linearFilter;\n"
    "  bool mipmap;\n"
    "  bool cacheByParameters;\n"
    "  const char* constantBlackWhenZero;\n"
    "  float constantBlackAlpha;\n"
    "  bool shareConstantBlack;\n"
    "  int wrapMode;\n"
    "  bool isFeedbackTarget;\n"
    "  bool isFeedbackReader;\n"
    "  bool isFinalPass;\n"
    "  const int* sampledInputs;\n"
    "  int sampledInputCount;\n"
    "  const ParamEntry* params;\n"
    "  int paramCount;\n"
    "};\n"
    "\n"
    "struct PresetEntry {\n"
    "  const char* presetQrcPath;\n"
    "  const PassEntry* passes;\n"
    "  int passCount;\n"
    "  int feedbackPassIndex;\n"
    "  bool finalRealPassRespondsToHdr;\n"
    "  const PresetParamEntry* presetParams;\n"
    "  int presetParamCount;\n"
    "  // True == no GL text for this preset ships in res/qrc/shaders.qrc; the app can only\n"
    "  // render it through this manifest's Vulkan graph (see FirstPartyPresets's\n"
    "  // PresetDecl::vulkanOnly).\n"
    "  bool vulkanOnly;\n"
    "  // True == some pass's Slang source genuinely reads pc.frameCount/pc.frameDirection\n"
    "  // (build-time scan, see main's sourceUsesFrameCount()) -- the Vulkan-native\n"
    "  // stand-in for the GL path's resolved-uniform animation detection\n"
    "  // (OpenGLShaderPipeline::isAnimated()).\n"
    "  bool usesFrameCount;\n"
    "};\n"
    "\n";

const QByteArray kClosing = "}  // namespace RenderGraphManifestData\n";

// The one-pass, one-parameter preset "demo-one" and the lines it renders after the preamble.
EmittedPreset demoPreset() {
    VulkanRenderGraph::Pass pass;
    pass.fragmentSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/demo.frag.spv");
    pass.vertexSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/fullscreen.vert.spv");
    pass.debugName = QStringLiteral("demo");
    pass.format = VulkanRenderGraph::Format::RGBA16F;
    pass.scaleSource = VulkanRenderGraph::ScaleSource::Source;
    pass.scaleX = 1.0f;
    pass.scaleY = 1.0f;
    pass.absoluteWidth = 0;
    pass.absoluteHeight = 0;
    pass.scaleInputPassIndex = -1;
    pass.linearFilter = true;
    pass.mipmap = false;
    pass.cacheByParameters = false;
    pass.constantBlackWhenZero = QStringLiteral("demo_gain");
    pass.constantBlackAlpha = 0.0f;
    pass.shareConstantBlack = false;
    pass.wrapMode = 1;
    pass.isFeedbackTarget = false;
    pass.isFeedbackReader = false;
    pass.isFinalPass = true;
    pass.sampledInputs = {{-2}};
    pass.params = {{QStringLiteral("demo_gain"), 0}};

    EmittedPreset preset;
    preset.name = QStringLiteral("demo-one");
    preset.graph.passes = {pass};
    preset.graph.feedbackPassIndex = -1;
    preset.graph.presetQrcPath = QStringLiteral(":/shaders/demo-one.glslp");
    preset.graph.finalRealPassRespondsToHdr = false;
    preset.presetParams = {
        {QStringLiteral("demo_gain"), QStringLiteral("Gain"), 0.5f, 1.0f, 0.0f, 2.0f, 0.05f}};
    preset.vulkanOnly = true;
    preset.usesFrameCount = false;
    return preset;
}

const QByteArray kDemoBody =
    "inline constexpr int kSampledInputs_demo_one_0[] = {-2};\n"
    "inline constexpr ParamEntry kParams_demo_one_0[] = {\n"
    "  { \"demo_gain\", 0u },\n"
    "};\n"
    "inline constexpr PassEntry kPass_demo_one_0 = {\n"
    "  \":/shaders/vulkan/spirv/demo.frag.spv\",\n"
    "  \":/shaders/vulkan/spirv/fullscreen.vert.spv\",\n"
    "  \"demo\",\n"
    "  1, // RGBA16F\n"
    "  0, // Source\n"
    "  1.0f, 1.0f,\n"
    "  0, 0,\n"
    "  -1,\n"
    "  true, false,\n"
    "  false,\n"
    "  \"demo_gain\", 0.0f,\n"
    "  false,\n"
    "  1,\n"
    "  false, false, true,\n"
    "  kSampledInputs_demo_one_0, 1,\n"
    "  kParams_demo_one_0, 1,\n"
    "};\n"
    "\n"
    "inline constexpr PassEntry kPasses_demo_one[] = {kPass_demo_one_0};\n"
    "\n"
    "inline constexpr PresetParamEntry kPresetParams_demo_one[] = {\n"
    "  { \"demo_gain\", \"Gain\", 0.5f, 1.0f, 0.0f, 2.0f, 0.0500000007f },\n"
    "};\n"
    "\n"
    "inline constexpr PresetEntry kPreset_demo_one = { \":/shaders/demo-one.glslp\", "
    "kPasses_demo_one, 1, -1, false, kPresetParams_demo_one, 1, true, false };\n"
    "\n"
    "inline constexpr PresetEntry kPresets[] = {\n"
    "  kPreset_demo_one,\n"
    "};\n"
    "\n"
    "}  // namespace RenderGraphManifestData\n";

// Fails on the first line where the two texts part, showing both lines.
void compareText(const QByteArray& actual, const QByteArray& expected) {
    QByteArray difference;
    QVERIFY2(sameText(actual, expected, &difference), difference.constData());
}

// Lines of the text after the preamble, for checking single rows.
QList<QByteArray> bodyLines(const QList<EmittedPreset>& presets) {
    const QByteArray text = loomcast::renderManifest(presets);
    if (!text.startsWith(kPreamble))
        return {};
    return text.mid(kPreamble.size()).split('\n');
}

float bits(quint32 value) {
    float f;
    std::memcpy(&f, &value, sizeof f);
    return f;
}

} // namespace

class TestManifestWriter : public QObject {
    Q_OBJECT
private slots:
    void workedExample() {
        compareText(loomcast::renderManifest({demoPreset()}), kPreamble + kDemoBody);
    }

    void emptyList() {
        compareText(loomcast::renderManifest({}),
                    kPreamble + "inline constexpr PresetEntry kPresets[] = {\n};\n\n" + kClosing);
    }

    // Passes without inputs or parameters, a preset without parameters, hyphens, escapes and
    // negative numbers: each row names a line the text must hold.
    void rows_data() {
        QTest::addColumn<QList<EmittedPreset>>("presets");
        QTest::addColumn<QByteArray>("line");

        EmittedPreset bare;
        bare.name = QStringLiteral("gc-player-signal");
        bare.graph.presetQrcPath = QStringLiteral(":/shaders/gc-player-signal.glslp");
        bare.graph.feedbackPassIndex = 1;
        bare.graph.finalRealPassRespondsToHdr = true;
        bare.vulkanOnly = false;
        bare.usesFrameCount = true;
        bare.graph.passes.resize(3);
        bare.graph.passes[1].params = {{QStringLiteral("a"), 3}, {QStringLiteral("b"), 14}};
        bare.graph.passes[2].sampledInputs = {{1}, {-1}, {-2}};
        bare.graph.passes[2].format = VulkanRenderGraph::Format::RGBA32F;
        bare.graph.passes[2].scaleSource = VulkanRenderGraph::ScaleSource::Viewport;
        bare.graph.passes[1].format = VulkanRenderGraph::Format::RGBA8;
        bare.graph.passes[1].scaleSource = VulkanRenderGraph::ScaleSource::Absolute;
        bare.graph.passes[1].absoluteWidth = -320;
        bare.graph.passes[1].absoluteHeight = 240;
        bare.graph.passes[1].scaleInputPassIndex = 0;
        bare.graph.passes[0].scaleX = -0.25f;
        bare.graph.passes[0].scaleY = 1200.0f;
        bare.graph.passes[0].wrapMode = -3;
        const QList<EmittedPreset> bareList = {bare};

        QTest::newRow("no inputs: {0}") << bareList
                                        << QByteArray("inline constexpr int "
                                                      "kSampledInputs_gc_player_signal_0[] = {0};");
        QTest::newRow("no inputs: count 0")
            << bareList << QByteArray("  kSampledInputs_gc_player_signal_0, 0,");
        QTest::newRow("inputs in order")
            << bareList
            << QByteArray(
                   "inline constexpr int kSampledInputs_gc_player_signal_2[] = {1, -1, -2};");
        QTest::newRow("input count")
            << bareList << QByteArray("  kSampledInputs_gc_player_signal_2, 3,");
        QTest::newRow("no params: nullptr") << bareList << QByteArray("  nullptr, 0,");
        QTest::newRow("params of pass 1")
            << bareList
            << QByteArray("inline constexpr ParamEntry kParams_gc_player_signal_1[] = {");
        QTest::newRow("param row") << bareList << QByteArray("  { \"b\", 14u },");
        QTest::newRow("param count") << bareList << QByteArray("  kParams_gc_player_signal_1, 2,");
        // The names themselves are tst_rendergraph's; these show the code and its name.
        QTest::newRow("format code and name") << bareList << QByteArray("  2, // RGBA8");
        QTest::newRow("scale source code and name") << bareList << QByteArray("  2, // Absolute");
        QTest::newRow("negative size") << bareList << QByteArray("  -320, 240,");
        QTest::newRow("negative scale") << bareList << QByteArray("  -0.25f, 1200.0f,");
        QTest::newRow("negative wrap") << bareList << QByteArray("  -3,");
        QTest::newRow("empty string") << bareList << QByteArray("  \"\", 1.0f,");
        QTest::newRow("pass array")
            << bareList
            << QByteArray("inline constexpr PassEntry kPasses_gc_player_signal[] = "
                          "{kPass_gc_player_signal_0, kPass_gc_player_signal_1, "
                          "kPass_gc_player_signal_2};");
        QTest::newRow("preset without params")
            << bareList
            << QByteArray("inline constexpr PresetEntry kPreset_gc_player_signal = { "
                          "\":/shaders/gc-player-signal.glslp\", kPasses_gc_player_signal, 3, 1, "
                          "true, nullptr, 0, false, true };");
        QTest::newRow("table entry") << bareList << QByteArray("  kPreset_gc_player_signal,");

        EmittedPreset quotes = demoPreset();
        quotes.graph.passes[0].debugName = QStringLiteral("a\"b\\c\td\u00e9");
        quotes.presetParams[0].description =
            QStringLiteral("Mask Type (0 grille, 1 dots, 2 slots)");
        quotes.presetParams[0].min = -2.0f;
        QTest::newRow("escapes") << QList<EmittedPreset>{quotes}
                                 << QByteArray("  \"a\\\"b\\\\c\td\xc3\xa9\",");
        // A character beyond the BMP is one four-byte sequence; an unpaired surrogate is
        // encoded as QString::toUtf8() encodes it, whatever follows it in the header.
        EmittedPreset wide = demoPreset();
        wide.graph.passes[0].debugName =
            QStringLiteral("\U0001F600\\") + QChar(0xD800) + QStringLiteral("\"x");
        QTest::newRow("supplementary character, unpaired surrogate")
            << QList<EmittedPreset>{wide}
            << QByteArray("  \"\xf0\x9f\x98\x80\\\\" + QString(QChar(0xD800)).toUtf8() +
                          "\\\"x\",");
        QTest::newRow("plain text, negative float")
            << QList<EmittedPreset>{quotes}
            << QByteArray("  { \"demo_gain\", \"Mask Type (0 grille, 1 dots, 2 slots)\", 0.5f, "
                          "1.0f, -2.0f, 2.0f, 0.0500000007f },");
    }

    void rows() {
        QFETCH(QList<EmittedPreset>, presets);
        QFETCH(QByteArray, line);
        const QList<QByteArray> lines = bodyLines(presets);
        QVERIFY2(!lines.isEmpty(), "the text does not start with the preamble");
        QVERIFY2(lines.contains(line), line.constData());
    }

    // The parameter arrays skip the passes that have none; the lines around them stay in place.
    void passWithoutParameters() {
        EmittedPreset preset = demoPreset();
        preset.graph.passes.prepend(VulkanRenderGraph::Pass());
        const QByteArray text = loomcast::renderManifest({preset});
        QVERIFY(!text.contains("kParams_demo_one_0"));
        QVERIFY(text.contains("inline constexpr int kSampledInputs_demo_one_0[] = {0};\n"
                              "inline constexpr PassEntry kPass_demo_one_0 = {\n"));
        QVERIFY(text.contains("inline constexpr int kSampledInputs_demo_one_1[] = {-2};\n"
                              "inline constexpr ParamEntry kParams_demo_one_1[] = {\n"
                              "  { \"demo_gain\", 0u },\n"
                              "};\n"
                              "inline constexpr PassEntry kPass_demo_one_1 = {\n"));
        QVERIFY(text.contains("  kParams_demo_one_1, 1,\n};\n\n"));
    }

    void twoPresetsInOrder() {
        EmittedPreset second = demoPreset();
        second.name = QStringLiteral("b");
        const QByteArray text = loomcast::renderManifest({demoPreset(), second});
        QVERIFY(text.endsWith("inline constexpr PresetEntry kPresets[] = {\n"
                              "  kPreset_demo_one,\n"
                              "  kPreset_b,\n"
                              "};\n\n" +
                              kClosing));
        QVERIFY(text.indexOf("kPass_demo_one_0 = {") < text.indexOf("kPass_b_0 = {"));
        QVERIFY(text.indexOf("kPreset_demo_one = {") < text.indexOf("kSampledInputs_b_0[]"));
    }

    void escape_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("plain") << QStringLiteral("a b/c'") << QStringLiteral("a b/c'");
        QTest::newRow("quote") << QStringLiteral("\"x\"") << QStringLiteral("\\\"x\\\"");
        QTest::newRow("backslash") << QStringLiteral("a\\n") << QStringLiteral("a\\\\n");
        QTest::newRow("both") << QStringLiteral("\\\"") << QStringLiteral("\\\\\\\"");
        QTest::newRow("controls, non-ASCII")
            << QStringLiteral("\n\t\u00e9\U0001F600") << QStringLiteral("\n\t\u00e9\U0001F600");
        // It works on UTF-16 code units: an unpaired surrogate is copied, and escapes around it.
        QTest::newRow("unpaired surrogates")
            << QString(QChar(0xD800)) + u'"' + QChar(0xDC00) + u'\\'
            << QString(QChar(0xD800)) + QStringLiteral("\\\"") + QChar(0xDC00) +
                   QStringLiteral("\\\\");
    }

    void escape() {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(loomcast::cEscape(text), escaped);
    }

    void floatLiteral_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1.0f << QStringLiteral("1.0f");
        QTest::newRow("0") << 0.0f << QStringLiteral("0.0f");
        QTest::newRow("0.5") << 0.5f << QStringLiteral("0.5f");
        QTest::newRow("-0.25") << -0.25f << QStringLiteral("-0.25f");
        QTest::newRow("2") << 2.0f << QStringLiteral("2.0f");
        QTest::newRow("1200") << 1200.0f << QStringLiteral("1200.0f");
        QTest::newRow("nearest 0.05") << 0.05f << QStringLiteral("0.0500000007f");
        QTest::newRow("nearest 0.1") << 0.1f << QStringLiteral("0.100000001f");
        QTest::newRow("1e9") << 1e9f << QStringLiteral("1e+09f");
        QTest::newRow("nearest 1e-5") << 1e-5f << QStringLiteral("9.99999975e-06f");
        QTest::newRow("nearest 0.9896908") << 0.9896908f << QStringLiteral("0.989690781f");
        QTest::newRow("100000") << 100000.0f << QStringLiteral("100000.0f");
        // The general format drops the sign of zero.
        QTest::newRow("-0") << -0.0f << QStringLiteral("0.0f");
        // 10.00390625 exactly: a tie at the tenth digit is rounded away from zero.
        QTest::newRow("tie") << bits(0x41201000) << QStringLiteral("10.0039063f");
        QTest::newRow("negative tie") << -bits(0x41201000) << QStringLiteral("-10.0039063f");
        QTest::newRow("inf") << INFINITY << QStringLiteral("__builtin_huge_valf()");
        QTest::newRow("-inf") << -INFINITY << QStringLiteral("-__builtin_huge_valf()");
        QTest::newRow("nan") << NAN << QStringLiteral("__builtin_nanf(\"0\")");
    }

    void floatLiteral() {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(loomcast::floatLiteral(value), text);
    }

    // A German default locale (and C locale, where installed) changes nothing.
    void floatLiteralUnderGermanLocale() {
        const QByteArray oldC = std::setlocale(LC_ALL, nullptr);
        const QLocale oldDefault;
        QLocale::setDefault(QLocale(QLocale::German));
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name))
                break;
        }
        const QString texts[] = {loomcast::floatLiteral(0.5f), loomcast::floatLiteral(1e-5f),
                                 loomcast::floatLiteral(1200.0f)};
        const QByteArray header = loomcast::renderManifest({demoPreset()});
        std::setlocale(LC_ALL, oldC.constData());
        QLocale::setDefault(oldDefault);
        QCOMPARE(texts[0], QStringLiteral("0.5f"));
        QCOMPARE(texts[1], QStringLiteral("9.99999975e-06f"));
        QCOMPARE(texts[2], QStringLiteral("1200.0f"));
        compareText(header, kPreamble + kDemoBody);
    }

    void createsNewFile() {
        TestTree tree;
        const QString out = tree.path(QStringLiteral("new.h"));
        QVERIFY(loomcast::writeManifest(out, {}));
        QCOMPARE(readFile(out), loomcast::renderManifest({}));
    }
};

QTEST_APPLESS_MAIN(TestManifestWriter)
#include "tst_manifestwriter.moc"
