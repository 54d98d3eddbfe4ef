#include "CapturedOutput.h"
#include "FileLimits.h"
#include "ManifestWriter.h"
#include "OutputFile.h"
#include "Sockets.h"
#include "TestTree.h"
#include "TreeSnapshot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>
#include <QtTest>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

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

// A character device node inside `dir` standing in for a system device, so that a writer that
// replaced the node could not harm the real one; without the privilege to make nodes, the
// real device is used, which an unprivileged writer cannot replace either. Empty when neither
// is safe.
QByteArray deviceNode(const TestTree& dir, const char* name, unsigned minor, const char* fallback) {
    const QByteArray node = QFile::encodeName(dir.path(QString::fromLatin1(name)));
    if (mknod(node.constData(), S_IFCHR | 0666, makedev(1, minor)) == 0) {
        const int fd = open(node.constData(), O_WRONLY);
        if (fd >= 0) {
            close(fd);
            return node;
        }
        unlink(node.constData());
    }
    return geteuid() == 0 ? QByteArray() : QByteArray(fallback);
}

// A path as a message shows it: a C string, which ends at a NUL byte.
QByteArray shown(const QByteArray& path) {
    const qsizetype end = path.indexOf('\0');
    return end < 0 ? path : path.left(end);
}

QByteArray failedToOpen(const QByteArray& path) {
    return "loomcast: failed to open '" + shown(path) + "' for writing\n";
}

QByteArray failedToWrite(const QByteArray& path) {
    return "loomcast: failed to write '" + shown(path) + "'\n";
}

QByteArray native(const TestTree& tree, const QString& relative) {
    return QFile::encodeName(tree.path(relative));
}

void makeLink(const TestTree& tree, const QByteArray& text, const QString& relative) {
    if (::symlink(text.constData(), native(tree, relative).constData()) != 0)
        qFatal("cannot link %s", qPrintable(relative));
}

void hardLink(const TestTree& tree, const QString& existing, const QString& relative) {
    if (::link(native(tree, existing).constData(), native(tree, relative).constData()) != 0)
        qFatal("cannot link %s", qPrintable(relative));
}

int openAt(const TestTree& tree, const QString& relative, int flags) {
    const int fd = ::open(native(tree, relative).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        qFatal("cannot open %s", qPrintable(relative));
    return fd;
}

bool setMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Sets the append-only and immutable flags of the inode at `path` to those in `flags`.
bool setInodeFlags(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    int current = 0;
    bool set = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &current) == 0;
    if (set) {
        current = (current & ~(FS_APPEND_FL | FS_IMMUTABLE_FL)) | flags;
        set = ::ioctl(fd, FS_IOC_SETFLAGS, &current) == 0;
    }
    if (fd >= 0)
        ::close(fd);
    return set;
}

QByteArray readNative(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    QByteArray bytes = fd < 0 ? QByteArray("<unreadable>") : QByteArray();
    char buffer[4096];
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    if (fd >= 0)
        ::close(fd);
    return bytes;
}

// Everything that can be read from `fd` now, without waiting for more.
QByteArray drain(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    return bytes;
}

std::shared_ptr<void> onExit(std::function<void()> action) {
    return std::shared_ptr<void>(nullptr, [action](void*) { action(); });
}

std::shared_ptr<void> closeOnExit(int fd) {
    return onExit([fd] { ::close(fd); });
}

enum class Outcome { Saved, OpenFailed, WriteFailed };

const QByteArray kEarlierLines = "earlier lines\n";

// An output target made for one row, and what the row expects of it beyond the outcome.
struct Scene {
    Scene() = default;
    explicit Scene(const QByteArray& path, const QString& replaced = {})
        : path(path), replaced(replaced) {}

    QByteArray path;               // given to the writer
    QString replaced;              // the entry of the tree that then holds `prefix` + the new bytes
    QByteArray prefix;             // what stays before the new bytes: a descriptor writes at its
                                   // position
    bool toStandardOutput = false; // the new bytes go to standard output
    std::function<QByteArray()> received; // what reached the far end of a pipe or socket
    bool checkListing = true;             // the tree afterwards is the tree before, but for
                                          // `replaced`
    uid_t user = uid_t(-1);               // the effective user of the write, when not the test's
    bool startNoted = false; // the setup noted the process's descriptors before opening its own;
                             // else every descriptor it opened counts as one the process began with
    QByteArray skip;         // why the row cannot run here
    QList<std::shared_ptr<void>> guards; // undo the scene when it goes

    static Scene skipped(const char* why) {
        Scene scene;
        scene.skip = why;
        return scene;
    }

    // A write by a user whom file permissions bind: nobody when the test runs as root.
    static Scene unprivileged(const TestTree& tree, const QByteArray& path) {
        Scene scene{path};
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || !setMode(tree.root(), 0755))
                return skipped("no unprivileged user here");
            scene.user = nobody->pw_uid;
        }
        return scene;
    }
};

using Setup = std::function<Scene(const TestTree&)>;

// "build.log" holding earlier lines, open for appending.
int openLogForAppending(const TestTree& tree) {
    tree.write(QStringLiteral("build.log"), kEarlierLines);
    return openAt(tree, QStringLiteral("build.log"), O_WRONLY | O_APPEND);
}

// A write to `path`, which leads to `fd` of openLogForAppending().
Scene descriptorScene(const QByteArray& path, int fd) {
    Scene scene{path, QStringLiteral("build.log")};
    scene.prefix = kEarlierLines;
    scene.guards << closeOnExit(fd);
    return scene;
}

// The effective user switched to `user` while the object lives (root only).
class UserForAccess {
public:
    explicit UserForAccess(uid_t user) : switched(user != uid_t(-1) && ::seteuid(user) == 0) {}
    ~UserForAccess() {
        if (switched && ::seteuid(0) != 0)
            qFatal("cannot return to root");
    }

private:
    bool switched;
};

} // namespace

Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Outcome)

class Tst_manifestwriter : public QObject {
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

    // The new header takes the place of the old with the old one's permissions, also those
    // of a file only root may write.
    void permissionsKept_data() {
        QTest::addColumn<uint>("mode");
        QTest::newRow("0640") << 0640u;
        QTest::newRow("0604") << 0604u;
        QTest::newRow("0444") << 0444u;
        QTest::newRow("set-group-id 02755") << 02755u;
    }

    void permissionsKept() {
        QFETCH(uint, mode);
        if (!(mode & 0200) && ::geteuid() != 0)
            QSKIP("only root writes a read-only file");
        TestTree tree;
        const QString out = tree.write(QStringLiteral("old.h"), "old\n");
        const QByteArray name = QFile::encodeName(out);
        QVERIFY(::chmod(name.constData(), mode_t(mode)) == 0);
        QVERIFY(loomcast::writeManifest(out, {demoPreset()}));
        compareText(readFile(out), kPreamble + kDemoBody);
        struct stat status;
        QVERIFY(::stat(name.constData(), &status) == 0);
        QCOMPARE(uint(status.st_mode & 07777), mode);
    }

    void createsNewFile() {
        TestTree tree;
        const QString out = tree.path(QStringLiteral("new.h"));
        QVERIFY(loomcast::writeManifest(out, {}));
        QCOMPARE(readFile(out), loomcast::renderManifest({}));
    }

    void unchangedFileKeepsTime() {
        TestTree tree;
        const QString out = tree.write(QStringLiteral("out.h"), kPreamble + kDemoBody);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), QTimeZone::UTC);
#else
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
#endif
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        file.close();

        QVERIFY(loomcast::writeManifest(out, {demoPreset()}));
        QCOMPARE(QFileInfo(out).lastModified().toUTC(), old);

        // One changed byte is written.
        EmittedPreset changed = demoPreset();
        changed.usesFrameCount = true;
        QVERIFY(loomcast::writeManifest(out, {changed}));
        QVERIFY(QFileInfo(out).lastModified().toUTC() != old);
        QCOMPARE(readFile(out), loomcast::renderManifest({changed}));
    }

    // Every kind of output target: what the save prints, and what the tree holds afterwards,
    // which is the tree as it was with at most the one file that takes the new bytes.
    void outputTargets_data();
    void outputTargets();
};

void Tst_manifestwriter::outputTargets_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray header = loomcast::renderManifest({demoPreset()});
    const QByteArray old = "old header\n";
    const auto add = [&](const char* name, Outcome outcome, Setup setup) {
        QTest::newRow(name) << setup << outcome << header;
    };

    // Regular files are replaced whole; the path may name them through links of every kind.
    add("new file", Outcome::Saved, [](const TestTree& tree) {
        return Scene{native(tree, QStringLiteral("out.h")), QStringLiteral("out.h")};
    });
    add("longer file", Outcome::Saved, [](const TestTree& tree) {
        tree.write(QStringLiteral("out.h"), QByteArray(20000, 'x'));
        return Scene{native(tree, QStringLiteral("out.h")), QStringLiteral("out.h")};
    });
    add("hard link keeps the old bytes", Outcome::Saved, [old](const TestTree& tree) {
        tree.write(QStringLiteral("out.h"), old);
        hardLink(tree, QStringLiteral("out.h"), QStringLiteral("other.h"));
        return Scene{native(tree, QStringLiteral("out.h")), QStringLiteral("out.h")};
    });
    add("link to a file: link kept", Outcome::Saved, [old](const TestTree& tree) {
        tree.write(QStringLiteral("real/out.h"), old);
        makeLink(tree, "real/out.h", QStringLiteral("link.h"));
        return Scene{native(tree, QStringLiteral("link.h")), QStringLiteral("real/out.h")};
    });
    add("dangling link: creates the file it names", Outcome::Saved, [](const TestTree& tree) {
        QDir(tree.root()).mkdir(QStringLiteral("real"));
        makeLink(tree, "real/out.h", QStringLiteral("link.h"));
        return Scene{native(tree, QStringLiteral("link.h")), QStringLiteral("real/out.h")};
    });
    // The kernel reads a relative link text from the link's directory as it really is, after
    // the linked directories that led there: here b/c, not a.
    add("link inside a linked directory", Outcome::Saved, [old](const TestTree& tree) {
        tree.write(QStringLiteral("b/c/hdr.h"), old);
        QDir(tree.root()).mkpath(QStringLiteral("a"));
        QDir(tree.root()).mkpath(QStringLiteral("b/c/real"));
        makeLink(tree, "../b/c/real", QStringLiteral("a/dirlink"));
        makeLink(tree, "../hdr.h", QStringLiteral("b/c/real/manifest.h"));
        return Scene{native(tree, QStringLiteral("a/dirlink/manifest.h")),
                     QStringLiteral("b/c/hdr.h")};
    });
    add("link text climbs out of a linked directory", Outcome::Saved, [old](const TestTree& tree) {
        tree.write(QStringLiteral("b/c/hdr.h"), old);
        QDir(tree.root()).mkpath(QStringLiteral("a"));
        QDir(tree.root()).mkpath(QStringLiteral("b/c/real"));
        makeLink(tree, "../b/c/real", QStringLiteral("a/dirlink"));
        makeLink(tree, "a/dirlink/../hdr.h", QStringLiteral("out.h"));
        return Scene{native(tree, QStringLiteral("out.h")), QStringLiteral("b/c/hdr.h")};
    });
    add("path climbs out of a linked directory", Outcome::Saved, [old](const TestTree& tree) {
        tree.write(QStringLiteral("b/c/hdr.h"), old);
        QDir(tree.root()).mkpath(QStringLiteral("b/c/real"));
        makeLink(tree, "b/c/real", QStringLiteral("dirlink"));
        return Scene{native(tree, QStringLiteral("dirlink/../hdr.h")), QStringLiteral("b/c/hdr.h")};
    });
    // The kernel follows at most 40 links in one path.
    for (const int links : {40, 41}) {
        const QByteArray row = QByteArray::number(links) + " links in a row";
        QTest::newRow(row.constData()) << Setup([links](const TestTree& tree) {
            for (int i = 0; i < links; ++i)
                makeLink(tree, "l" + QByteArray::number(i + 1), QStringLiteral("l%1").arg(i));
            return Scene{native(tree, QStringLiteral("l0")),
                         links <= 40 ? QStringLiteral("l%1").arg(links) : QString()};
        }) << (links <= 40 ? Outcome::Saved : Outcome::OpenFailed)
                                       << header;
    }
    add("link loop at the path", Outcome::OpenFailed, [](const TestTree& tree) {
        makeLink(tree, "b.h", QStringLiteral("a.h"));
        makeLink(tree, "a.h", QStringLiteral("b.h"));
        return Scene{native(tree, QStringLiteral("a.h"))};
    });
    add("link loop in the directory part", Outcome::OpenFailed, [](const TestTree& tree) {
        makeLink(tree, "loop", QStringLiteral("loop"));
        return Scene{native(tree, QStringLiteral("loop/out.h"))};
    });
    add("link to a directory", Outcome::OpenFailed, [](const TestTree& tree) {
        QDir(tree.root()).mkdir(QStringLiteral("dir"));
        makeLink(tree, "dir", QStringLiteral("link.h"));
        return Scene{native(tree, QStringLiteral("link.h"))};
    });

    // Names: exactly the bytes given, and as long as the directory allows.
    add("name that is not UTF-8", Outcome::Saved, [](const TestTree& tree) {
        Scene scene{native(tree, QStringLiteral("h")) + "\xff\xfe.h"};
        scene.received = [path = scene.path] { return readNative(path); };
        scene.guards << onExit([path = scene.path] { ::unlink(path.constData()); });
        // The listing decodes names, so it cannot tell this one from its decoded twin.
        scene.checkListing = false;
        return scene;
    });
    add("NUL in the name", Outcome::OpenFailed, [](const TestTree& tree) {
        return Scene{native(tree, QStringLiteral("out.h")) + QByteArray("\0.h", 3)};
    });
    for (const int length : {248, 249, 255}) {
        const QString name(length, u'n');
        const QByteArray row = "name of " + QByteArray::number(length) + " bytes";
        QTest::newRow(row.constData()) << Setup([name, old](const TestTree& tree) {
            tree.write(name, old);
            return Scene{native(tree, name), name};
        }) << Outcome::Saved << header;
    }
    add("path ending in a slash", Outcome::OpenFailed,
        [](const TestTree& tree) { return Scene{native(tree, QStringLiteral("out.h")) + '/'}; });

    // Descriptors of the process are written through at their position, never replaced.
    add("/dev/stdout", Outcome::Saved, [](const TestTree&) {
        Scene scene{"/dev/stdout"};
        scene.toStandardOutput = true;
        return scene;
    });
    add("/dev/fd/N open for appending", Outcome::Saved, [](const TestTree& tree) {
        const int fd = openLogForAppending(tree);
        return descriptorScene("/dev/fd/" + QByteArray::number(fd), fd);
    });
    add("/proc/self/fd/N after a seek", Outcome::Saved, [](const TestTree& tree) {
        tree.write(QStringLiteral("out.h"), "0123456789");
        const int fd = openAt(tree, QStringLiteral("out.h"), O_WRONLY);
        ::lseek(fd, 4, SEEK_SET);
        Scene scene{"/proc/self/fd/" + QByteArray::number(fd), QStringLiteral("out.h")};
        scene.prefix = "0123";
        scene.guards << closeOnExit(fd);
        return scene;
    });
    add("link to /dev/fd/N", Outcome::Saved, [](const TestTree& tree) {
        const int fd = openLogForAppending(tree);
        makeLink(tree, "/dev/fd/" + QByteArray::number(fd), QStringLiteral("out.h"));
        return descriptorScene(native(tree, QStringLiteral("out.h")), fd);
    });
    add("/dev/fd/N of a pipe", Outcome::Saved, [](const TestTree&) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return Scene::skipped("no pipe");
        Scene scene{"/dev/fd/" + QByteArray::number(ends[1])};
        scene.received = [ends] { return drain(ends[0]); };
        scene.guards << closeOnExit(ends[0]) << closeOnExit(ends[1]);
        return scene;
    });
    add("/proc/self/fd/N of a socket", Outcome::Saved, [](const TestTree&) {
        auto sockets = std::make_shared<SocketPair>();
        if (!sockets->valid())
            return Scene::skipped("no socket pair");
        Scene scene{"/proc/self/fd/" + QByteArray::number(sockets->first())};
        scene.received = [sockets] { return drain(sockets->second()); };
        scene.guards << sockets;
        return scene;
    });
    QTest::newRow("/dev/fd/N of a terminal") << Setup([](const TestTree&) {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return Scene::skipped("no pseudo-terminal");
        const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        struct termios raw;
        if (terminal < 0 || ::tcgetattr(terminal, &raw) != 0)
            return Scene::skipped("no pseudo-terminal");
        ::cfmakeraw(&raw);
        ::tcsetattr(terminal, TCSANOW, &raw);
        Scene scene{"/dev/fd/" + QByteArray::number(terminal)};
        scene.received = [master] { return drain(master); };
        scene.guards << closeOnExit(master) << closeOnExit(terminal);
        return scene;
    }) << Outcome::Saved << header.left(1000); // little enough for the terminal's buffer
    add("/dev/fd/N open for reading only", Outcome::OpenFailed, [old](const TestTree& tree) {
        tree.write(QStringLiteral("out.h"), old);
        const int fd = openAt(tree, QStringLiteral("out.h"), O_RDONLY);
        Scene scene{"/dev/fd/" + QByteArray::number(fd)};
        scene.guards << closeOnExit(fd);
        return scene;
    });
    // Only a descriptor the process began with: one it opened later, such as Qt's own, is no
    // output of the run's caller.
    add("/dev/fd/N opened after the start", Outcome::OpenFailed, [](const TestTree& tree) {
        loomcast::noteInheritedDescriptors();
        const int fd = openLogForAppending(tree);
        Scene scene{"/dev/fd/" + QByteArray::number(fd)};
        scene.startNoted = true;
        scene.guards << closeOnExit(fd);
        return scene;
    });
    add("/dev/fd/N not open", Outcome::OpenFailed, [](const TestTree&) {
        const int fd = ::fcntl(0, F_DUPFD_CLOEXEC, 900);
        ::close(fd);
        return Scene{"/dev/fd/" + QByteArray::number(fd)};
    });

    // Files that are not regular ones are written through.
    add("FIFO", Outcome::Saved, [](const TestTree& tree) {
        const QByteArray fifo = native(tree, QStringLiteral("out.h"));
        const int reader = ::mkfifo(fifo.constData(), 0600) == 0
                               ? ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                               : -1;
        if (reader < 0)
            return Scene::skipped("cannot make a FIFO here");
        Scene scene{fifo};
        scene.received = [reader] { return drain(reader); };
        scene.guards << closeOnExit(reader);
        return scene;
    });
    add("null device", Outcome::Saved, [](const TestTree& tree) {
        const QByteArray node = deviceNode(tree, "null", 3, "/dev/null");
        return node.isEmpty() ? Scene::skipped("cannot make a device node here") : Scene{node};
    });
    add("device that is always full", Outcome::WriteFailed, [](const TestTree& tree) {
        const QByteArray node = deviceNode(tree, "full", 7, "/dev/full");
        return node.isEmpty() ? Scene::skipped("cannot make a device node here") : Scene{node};
    });
    add("socket file", Outcome::OpenFailed, [](const TestTree& tree) {
        if (!bindSocket(tree.path(QStringLiteral("out.h"))))
            return Scene::skipped("cannot bind a socket here");
        return Scene{native(tree, QStringLiteral("out.h"))};
    });

    // Targets that cannot be opened, or whose bytes cannot all be written: the old file stays,
    // and nothing is left beside it.
    add("missing directory", Outcome::OpenFailed,
        [](const TestTree& tree) { return Scene{native(tree, QStringLiteral("missing/out.h"))}; });
    add("directory at the path", Outcome::OpenFailed, [](const TestTree& tree) {
        tree.write(QStringLiteral("dir/keep"), "kept\n");
        return Scene{native(tree, QStringLiteral("dir"))};
    });
    add("file-size limit", Outcome::WriteFailed, [old](const TestTree& tree) {
        tree.write(QStringLiteral("out.h"), old);
        Scene scene{native(tree, QStringLiteral("out.h"))};
        auto limit = std::make_shared<FileSizeLimit>(1024);
        if (!limit->isSet())
            return Scene::skipped("cannot set a file-size limit");
        scene.guards << limit;
        return scene;
    });
    QTest::newRow("full disk") << Setup([old](const TestTree& tree) {
        const QString disk = tree.path(QStringLiteral("disk"));
        QDir().mkpath(disk);
        if (!mountSmallFileSystem(disk, 64 * 1024))
            return Scene::skipped("cannot mount a small file system here");
        Scene scene{native(tree, QStringLiteral("disk/out.h"))};
        scene.guards << onExit([disk] { unmount(disk); });
        tree.write(QStringLiteral("disk/out.h"), old);
        return scene;
    }) << Outcome::WriteFailed << header.repeated(64);
    add("append-only directory", Outcome::OpenFailed, [old](const TestTree& tree) {
        tree.write(QStringLiteral("log/out.h"), old);
        const QString dir = tree.path(QStringLiteral("log"));
        if (!setInodeFlags(dir, FS_APPEND_FL))
            return Scene::skipped("cannot make a directory append-only here");
        Scene scene{native(tree, QStringLiteral("log/out.h"))};
        scene.guards << onExit([dir] { setInodeFlags(dir, 0); });
        return scene;
    });

    // Permissions, for a user they bind (the test itself, or nobody when it runs as root).
    add("read-only directory, writable file", Outcome::OpenFailed, [old](const TestTree& tree) {
        const QString out = tree.write(QStringLiteral("ro/out.h"), old);
        setMode(out, 0666);
        setMode(tree.path(QStringLiteral("ro")), 0555);
        Scene scene = Scene::unprivileged(tree, native(tree, QStringLiteral("ro/out.h")));
        scene.guards << onExit([&tree] { setMode(tree.path(QStringLiteral("ro")), 0755); });
        return scene;
    });
    add("read-only directory, new file", Outcome::OpenFailed, [](const TestTree& tree) {
        QDir(tree.root()).mkdir(QStringLiteral("ro"));
        setMode(tree.path(QStringLiteral("ro")), 0555);
        return Scene::unprivileged(tree, native(tree, QStringLiteral("ro/out.h")));
    });
    add("file the user may not write", Outcome::OpenFailed, [old](const TestTree& tree) {
        const QString out = tree.write(QStringLiteral("rw/out.h"), old);
        setMode(out, 0444);
        setMode(tree.path(QStringLiteral("rw")), 0777);
        return Scene::unprivileged(tree, native(tree, QStringLiteral("rw/out.h")));
    });
    // In a sticky directory only a file's owner may replace it, writable or not: the rename
    // is refused after the temporary file was written.
    add("rename refused", Outcome::OpenFailed, [old](const TestTree& tree) {
        if (::geteuid() != 0)
            return Scene::skipped("needs a file of another user");
        const QString out = tree.write(QStringLiteral("sticky/out.h"), old);
        setMode(out, 0666);
        setMode(tree.path(QStringLiteral("sticky")), 01777);
        return Scene::unprivileged(tree, QFile::encodeName(out));
    });
}

void Tst_manifestwriter::outputTargets() {
    QFETCH(Setup, setup);
    QFETCH(Outcome, outcome);
    QFETCH(QByteArray, bytes);

    TestTree tree;
    Scene scene = setup(tree);
    if (!scene.skip.isEmpty())
        QSKIP(scene.skip.constData());
    if (!scene.startNoted)
        loomcast::noteInheritedDescriptors();
    const QByteArrayList before = snapshot(tree.root());

    bool ok = false;
    QByteArray out;
    QByteArray err;
    {
        CapturedOutput captured;
        {
            const UserForAccess user(scene.user);
            ok = loomcast::writeOutputFile(scene.path, bytes);
        }
        out = captured.standardOutput();
        err = captured.standardError();
    }
    const QByteArray received = scene.received ? scene.received() : QByteArray();
    const QByteArrayList after = snapshot(tree.root());

    const bool saved = outcome == Outcome::Saved;
    QCOMPARE(err, outcome == Outcome::OpenFailed    ? failedToOpen(scene.path)
                  : outcome == Outcome::WriteFailed ? failedToWrite(scene.path)
                                                    : QByteArray());
    QCOMPARE(ok, saved);
    QCOMPARE(out, scene.toStandardOutput && saved ? bytes : QByteArray());
    if (scene.received)
        QCOMPARE(received, saved ? bytes : QByteArray());
    if (scene.checkListing) {
        QCOMPARE(after, saved && !scene.replaced.isEmpty()
                            ? withFile(before, scene.replaced, scene.prefix + bytes)
                            : before);
    }
}

QTEST_APPLESS_MAIN(Tst_manifestwriter)
#include "tst_manifestwriter.moc"
