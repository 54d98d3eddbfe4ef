// The writer's refusal of outputs that would destroy an input of the run or another output.

#include "CapturedOutput.h"
#include "OutputFile.h"
#include "TestTree.h"
#include "TextFile.h"

#include <QtTest>

#include <functional>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The outputs of one row, made in the tree, as the command line would give them.
using Outputs = std::function<QList<QByteArray>(const TestTree&)>;

// The check takes paths as encoded bytes, and the expected message encodes the tree's root the
// same way, so the two can be compared byte for byte.
QByteArray native(const TestTree& tree, const QString& relative) {
    return QFile::encodeName(tree.path(relative));
}

} // namespace

// Lets the std::function travel through the QVariant-based test table, from addColumn to QFETCH.
// The macro has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(Outputs)

class Tst_outputfile : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with the slot of the same name without "_data" and calls that slot once
    // per row.
    void outputsOverInputs_data();
    void outputsOverInputs();
};

// The run read "vulkan/components/a.slang" and "p.glslp", found "b.frag" in place of a missing
// "b.slang", and found "gone.glslp" missing.
void Tst_outputfile::outputsOverInputs_data() {
    QTest::addColumn<Outputs>("outputs");
    QTest::addColumn<QByteArray>("message");

    // An empty message means the outputs are accepted. An '@' stands for the tree's root, unknown
    // here because each row's tree is made only when the row runs; the function is stored and
    // called then.
    const auto row = [](const char* name, const char* message, Outputs outputs) {
        QTest::newRow(name) << outputs << QByteArray(message);
    };
    row("outputs beside the inputs", "", [](const TestTree& tree) {
        return QList<QByteArray>{native(tree, u"out/m.h"_s), native(tree, u"out/m.dot"_s),
                                 native(tree, u"out/m.d"_s)};
    });
    row("header over a component read", "'@/vulkan/components/a.slang' is an input of this run",
        [](const TestTree& tree) {
            return QList<QByteArray>{native(tree, u"vulkan/components/a.slang"_s)};
        });
    row("depfile over a .glslp text", "'@/p.glslp' is an input of this run",
        [](const TestTree& tree) {
            return QList<QByteArray>{native(tree, u"out/m.h"_s), native(tree, u"p.glslp"_s)};
        });
    // Nothing exists at this path to be overwritten. It is refused because the run looked for it,
    // and a path found missing counts as an input too.
    row("header where only the .frag was found",
        "'@/vulkan/components/b.slang' is an input of "
        "this run",
        [](const TestTree& tree) {
            return QList<QByteArray>{native(tree, u"vulkan/components/b.slang"_s)};
        });
    row("header over the .frag found", "'@/vulkan/components/b.frag' is an input of this run",
        [](const TestTree& tree) {
            return QList<QByteArray>{native(tree, u"vulkan/components/b.frag"_s)};
        });
    row("header at a .glslp found missing", "'@/gone.glslp' is an input of this run",
        [](const TestTree& tree) { return QList<QByteArray>{native(tree, u"gone.glslp"_s)}; });
    row("header through a link to a component", "'@/out/link.h' is an input of this run",
        [](const TestTree& tree) {
            // The link text is relative to out, so the directory must exist first. The message
            // names the link as given, not the component it leads to.
            QDir(tree.root()).mkdir(u"out"_s);
            ::symlink("../vulkan/components/a.slang", native(tree, u"out/link.h"_s).constData());
            return QList<QByteArray>{native(tree, u"out/link.h"_s)};
        });
    // A hard link has a name of its own and no link text to follow, so comparing paths cannot
    // reveal that both names share one file.
    row("header at a hard link of a component", "'@/out/hard.h' is an input of this run",
        [](const TestTree& tree) {
            QDir(tree.root()).mkdir(u"out"_s);
            ::link(native(tree, u"vulkan/components/a.slang"_s).constData(),
                   native(tree, u"out/hard.h"_s).constData());
            return QList<QByteArray>{native(tree, u"out/hard.h"_s)};
        });
    row("header and graph at one new file", "'@/out/m.h' is named by two outputs",
        [](const TestTree& tree) {
            QDir(tree.root()).mkdir(u"out"_s);
            return QList<QByteArray>{native(tree, u"out/m.h"_s), native(tree, u"out/m.h"_s)};
        });
    row("header and depfile at one file, one through a link", "'@/out/m.d' is named by two outputs",
        [](const TestTree& tree) {
            tree.write(u"out/m.h"_s, "old\n");
            ::symlink("m.h", native(tree, u"out/m.d"_s).constData());
            return QList<QByteArray>{native(tree, u"out/m.h"_s), native(tree, u"out/m.d"_s)};
        });
    row("graph and depfile at one file by two spellings",
        "'@/out/../out/m.d' is named by two outputs", [](const TestTree& tree) {
            // The directory must exist for "out/.." to resolve. The message quotes the later
            // spelling unnormalised.
            QDir(tree.root()).mkdir(u"out"_s);
            return QList<QByteArray>{native(tree, u"out/m.h"_s), native(tree, u"out/m.d"_s),
                                     native(tree, u"out/../out/m.d"_s)};
        });
    // Files that are not regular are written through, never replaced.
    row("graph and depfile both /dev/null", "", [](const TestTree& tree) {
        return QList<QByteArray>{native(tree, u"out/m.h"_s), "/dev/null", "/dev/null"};
    });
}

void Tst_outputfile::outputsOverInputs() {
    QFETCH(Outputs, outputs);
    QFETCH(QByteArray, message);

    TestTree tree;
    const loomcast::InputRun run;
    loomcast::readTextFile(tree.component(u"a"_s, "void main() {}\n"));
    loomcast::readTextFile(tree.write(u"p.glslp"_s, "parameters = \"\"\n"));
    tree.component(u"b"_s, "", u"frag"_s);
    // These three lookups do more than assert the setup: they make the probed paths, found or
    // missing, inputs of the run, which the rows for b.slang, b.frag and gone.glslp rely on.
    QVERIFY(!loomcast::pathExists(tree.path(u"vulkan/components/b.slang"_s)));
    QVERIFY(loomcast::pathExists(tree.path(u"vulkan/components/b.frag"_s)));
    QVERIFY(!loomcast::pathExists(tree.path(u"gone.glslp"_s)));

    // Called only after the components are written, since the link rows need a.slang in place.
    const QList<QByteArray> paths = outputs(tree);
    bool accepted;
    QByteArray printed;
    {
        // The capture ends with this block, so the comparisons below report their failures to the
        // real streams.
        CapturedOutput captured;
        accepted = loomcast::checkOutputPaths(paths, run.inputs());
        printed = captured.standardError();
    }
    // For example, with root /tmp/t, "'@/p.glslp' is an input of this run" becomes "loomcast:
    // '/tmp/t/p.glslp' is an input of this run" and a newline. The replacement alters message
    // itself, but only when it is not empty, so the isEmpty() test below still holds.
    const QByteArray expected =
        message.isEmpty()
            ? QByteArray()
            : "loomcast: " + message.replace('@', QFile::encodeName(tree.root())) + '\n';
    QCOMPARE(printed, expected);
    QCOMPARE(accepted, message.isEmpty());
}

QTEST_GUILESS_MAIN(Tst_outputfile)
#include "tst_outputfile.moc"
