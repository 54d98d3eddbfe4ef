// The depfile: what the recorder keeps of the paths the stages touch, and the Make rule it
// renders.

#include "Depfile.h"
#include "TestTree.h"
#include "TextFile.h"

#include <QtTest>

class TestDepfile : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { loomcast::setRecordingInputs(false); }
    void renderDepfile_data();
    void renderDepfile();
    void recordInput_data();
    void recordInput();
    void recordsNothingWhenOff();
    void readsAndExistenceTestsAreRecorded();
};

void TestDepfile::renderDepfile_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("no inputs") << QStringLiteral("out/m.h") << QStringList()
                               << QByteArray("out/m.h:\n");
    QTest::newRow("one input per line")
        << QStringLiteral("/b/m.h")
        << QStringList{QStringLiteral("/s/a.glslp"), QStringLiteral("/s")}
        << QByteArray("/b/m.h: \\\n  /s \\\n  /s/a.glslp\n");
    QTest::newRow("sorted by code units, each once")
        << QStringLiteral("m.h")
        << QStringList{QStringLiteral("s/b"), QStringLiteral("s/B"), QStringLiteral("s/b"),
                       QStringLiteral("s/a")}
        << QByteArray("m.h: \\\n  s/B \\\n  s/a \\\n  s/b\n");
    QTest::newRow("blank, hash and dollar escaped in target and inputs")
        << QStringLiteral("my out/#1$.h") << QStringList{QStringLiteral("a b/$x#y")}
        << QByteArray("my\\ out/\\#1$$.h: \\\n  a\\ b/$$x\\#y\n");
    QTest::newRow("non-ASCII path in the local encoding")
        << QStringLiteral("m.h") << QStringList{QStringLiteral("s/caf\u00e9.glslp")}
        << QByteArray("m.h: \\\n  s/caf\xc3\xa9.glslp\n");
}

void TestDepfile::renderDepfile() {
    QFETCH(QString, target);
    QFETCH(QStringList, inputs);
    QFETCH(QByteArray, expected);
    QCOMPARE(loomcast::renderDepfile(target, inputs), expected);
}

// Paths relative to a fixture tree that holds "a.glslp", "vulkan/components/x.slang" and the
// empty directory "empty"; "@" stands for the tree's root.
void TestDepfile::recordInput_data() {
    QTest::addColumn<QStringList>("recorded");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("existing file and its directory")
        << QStringList{QStringLiteral("@/vulkan/components/x.slang")}
        << QStringList{QStringLiteral("@/vulkan/components"),
                       QStringLiteral("@/vulkan/components/x.slang")};
    QTest::newRow("missing file: its directory only")
        << QStringList{QStringLiteral("@/retired.glslp")} << QStringList{QStringLiteral("@")};
    QTest::newRow("missing directory: the nearest existing ancestor")
        << QStringList{QStringLiteral("@/vulkan/components/sub/deeper/y.slang")}
        << QStringList{QStringLiteral("@/vulkan/components")};
    QTest::newRow("a directory counts as existing")
        << QStringList{QStringLiteral("@/empty")}
        << QStringList{QStringLiteral("@"), QStringLiteral("@/empty")};
    QTest::newRow("sorted, each once")
        << QStringList{QStringLiteral("@/a.glslp"), QStringLiteral("@/b.glslp"),
                       QStringLiteral("@/a.glslp"), QStringLiteral("@/empty/z")}
        << QStringList{QStringLiteral("@"), QStringLiteral("@/a.glslp"), QStringLiteral("@/empty")};
}

void TestDepfile::recordInput() {
    QFETCH(QStringList, recorded);
    QFETCH(QStringList, expected);

    TestTree tree;
    tree.write(QStringLiteral("a.glslp"), "x = 1\n");
    tree.component(QStringLiteral("x"), "void main() {}\n");
    QVERIFY(QDir(tree.root()).mkdir(QStringLiteral("empty")));

    loomcast::setRecordingInputs(true);
    for (const QString& path : recorded)
        loomcast::recordInput(QString(path).replace(u'@', tree.root()));
    for (QString& path : expected)
        path.replace(u'@', tree.root());
    QCOMPARE(loomcast::recordedInputs(), expected);
}

void TestDepfile::recordsNothingWhenOff() {
    TestTree tree;
    const QString file = tree.write(QStringLiteral("a.glslp"), "x = 1\n");
    loomcast::recordInput(file);
    QCOMPARE(loomcast::recordedInputs(), QStringList());

    loomcast::setRecordingInputs(true);
    loomcast::recordInput(file);
    // Switching on again starts afresh.
    loomcast::setRecordingInputs(true);
    QCOMPARE(loomcast::recordedInputs(), QStringList());
}

// The reader and the existence test are where the stages touch the file system.
void TestDepfile::readsAndExistenceTestsAreRecorded() {
    TestTree tree;
    const QString source = tree.component(QStringLiteral("x"), "void main() {}\n");
    const QString text = tree.write(QStringLiteral("a.glslp"), "x = 1\n");
    loomcast::setRecordingInputs(true);
    loomcast::readTextFile(source);
    QVERIFY(loomcast::pathExists(text));
    QVERIFY(!loomcast::pathExists(tree.path(QStringLiteral("vulkan/none/y.slang"))));
    QCOMPARE(loomcast::recordedInputs(),
             (QStringList{tree.root(), text, tree.path(QStringLiteral("vulkan")),
                          tree.path(QStringLiteral("vulkan/components")), source}));
}

QTEST_GUILESS_MAIN(TestDepfile)
#include "tst_depfile.moc"
