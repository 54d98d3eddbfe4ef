// The graph directory of --graph-dir: the file names of its presets, the index page, the
// aliases its pictures carry, and how the directory is written.

#include "FirstPartyPresets.h"
#include "GraphDirectory.h"
#include "GraphDot.h"
#include "GraphPresets.h"
#include "OutputRun.h"
#include "TestTree.h"
#include "WriteFailures.h"

#include <QtTest>

using loomcast::EmittedPreset;

namespace {

// The graph directory's index page, as the run renders it.
QByteArray graphIndex(const QList<EmittedPreset>& presets, const QList<QStringList>& aliases = {}) {
    return loomcast::graphDirectoryFiles("d", presets, aliases).last().bytes;
}

// Writes the graph directory `dir` as the run writes it: its files rendered, then written in
// order; the lines of a failure go to `diagnostics`.
bool writeGraphDirectory(const QByteArray& dir, const QList<EmittedPreset>& presets,
                         const QList<QStringList>& aliases = {},
                         loomcast::Diagnostics&& diagnostics = loomcast::Diagnostics()) {
    loomcast::OutputRun outputs(diagnostics);
    return outputs.writeOutputs(loomcast::graphDirectoryFiles(dir, presets, aliases));
}

// The paths of the files of graph directory `dir`, as the run renders them.
QList<QByteArray> filePaths(const QByteArray& dir, const QList<EmittedPreset>& presets) {
    QList<QByteArray> paths;
    for (const loomcast::RenderedOutput& file : loomcast::graphDirectoryFiles(dir, presets, {}))
        paths << file.path;
    return paths;
}

// The stem of the file names of a preset named `name`.
QByteArray stemOf(const QString& name) {
    EmittedPreset named = demoPreset();
    named.name = name;
    const QByteArray dot = filePaths("d", {named}).first();
    return dot.mid(2, dot.size() - 2 - 4); // "d/" + stem + ".dot"
}

} // namespace

class TestGraphDirectory : public QObject {
    Q_OBJECT

private slots:
    // The aliases come from the catalog's pass declarations, one a pass, "" for none; the
    // directory's files and its index carry them.
    void catalogAliases() {
        const FirstPartyPresetSource::PresetDecl* pvm = nullptr;
        for (const FirstPartyPresetSource::PresetDecl& decl : FirstPartyPresetSource::kPresets) {
            if (QByteArray(decl.name) == "crt-pvm")
                pvm = &decl;
        }
        QVERIFY(pvm);
        const QStringList aliases = loomcast::passAliases(*pvm);
        QCOMPARE(aliases.size(), qsizetype(pvm->passCount));
        QCOMPARE(aliases.value(0), QStringLiteral("CRT_LINEARIZED"));
        QCOMPARE(aliases.value(1), QString());
        QCOMPARE(aliases.value(3), QStringLiteral("CRT_ABL"));

        TestTree tree;
        const QString dir = tree.path(QStringLiteral("graphs"));
        const QList<QStringList> all{{QStringLiteral("DEMO")}};
        QVERIFY(writeGraphDirectory(QFile::encodeName(dir), {demoPreset()}, all));
        const QByteArray dot = readFile(dir + QStringLiteral("/demo-one.dot"));
        QCOMPARE(dot, loomcast::renderPresetDot(demoPreset(), all[0]));
        QVERIFY(dot.contains("#0 demo\\nalias DEMO\\n"));
        QCOMPARE(readFile(dir + QStringLiteral("/index.html")), graphIndex({demoPreset()}, all));
        QVERIFY(graphIndex({demoPreset()}, all) != graphIndex({demoPreset()}));
    }

    void fileStem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("stem");
        QTest::newRow("catalog name")
            << QStringLiteral("crt-consumer") << QByteArray("crt-consumer");
        QTest::newRow("letters, digits and -._~ stay")
            << QStringLiteral("Ab9-._~") << QByteArray("Ab9-._~");
        QTest::newRow("blank and slash") << QStringLiteral("a b/c") << QByteArray("a%20b%2Fc");
        QTest::newRow("percent") << QStringLiteral("50%") << QByteArray("50%25");
        QTest::newRow("leading dot is no hidden file")
            << QStringLiteral(".hidden") << QByteArray("%2Ehidden");
        QTest::newRow("dot") << QStringLiteral(".") << QByteArray("%2E");
        QTest::newRow("dot dot") << QStringLiteral("..") << QByteArray("%2E.");
        QTest::newRow("empty") << QString() << QByteArray("%");
        QTest::newRow("non-ASCII as UTF-8 bytes")
            << QStringLiteral("r\u00e9") << QByteArray("r%C3%A9");
        QTest::newRow("quote, backslash, control character")
            << QStringLiteral("\"\\\n") << QByteArray("%22%5C%0A");
    }

    void fileStem() {
        QFETCH(QString, name);
        QFETCH(QByteArray, stem);
        QCOMPARE(stemOf(name), stem);
    }

    // The built-in presets' files are named as the presets, each its own.
    void catalogNamesAreTheirOwnStems() {
        QSet<QByteArray> stems;
        for (const FirstPartyPresetSource::PresetDecl& decl : FirstPartyPresetSource::kPresets) {
            const QByteArray stem = stemOf(QString::fromLatin1(decl.name));
            QCOMPARE(stem, QByteArray(decl.name));
            stems.insert(stem);
        }
        QCOMPARE(stems.size(), qsizetype(FirstPartyPresetSource::kPresetCount));
    }

    // The mark of a DOT text in the index: FNV-1a in 64 bits, as its published test vectors give.
    void dotTextHash_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("hash");
        QTest::newRow("empty") << QByteArray() << QByteArray("cbf29ce484222325");
        QTest::newRow("one byte") << QByteArray("a") << QByteArray("af63dc4c8601ec8c");
        QTest::newRow("a word") << QByteArray("foobar") << QByteArray("85944171f73967e8");
        QTest::newRow("a byte from 0x80") << QByteArray("\xff") << QByteArray("af64724c8602eb6e");
    }

    void dotTextHash() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, hash);
        QCOMPARE(loomcast::dotTextHash(bytes), hash);
    }

    void indexWholeText() {
        const EmittedPreset demo = demoPreset();
        EmittedPreset odd = onePass(pass(QStringLiteral("a"), {{-2}}));
        odd.name = QStringLiteral("<a & \"b\">\t%");
        odd.presetParams = {{QStringLiteral("x"), QStringLiteral("X")}};
        const QByteArray demoHash = loomcast::dotTextHash(loomcast::renderPresetDot(demo));
        const QByteArray oddHash = loomcast::dotTextHash(loomcast::renderPresetDot(odd));
        const QByteArray oddStem = "%3Ca%20%26%20%22b%22%3E%09%25";
        const QByteArray oddLink = "%253Ca%2520%2526%2520%2522b%2522%253E%2509%2525";
        const QByteArray expected =
            "<!DOCTYPE html>\n"
            "<!-- GENERATED FILE -- do not edit by hand. -->\n"
            "<!-- The render graphs compiled by loomcast, one picture a preset. Each <figure> "
            "line\n"
            "     names the preset's DOT file, its picture and the FNV-1a hash of the DOT file's "
            "bytes,\n"
            "     so that a step that draws the pictures from this page runs when one changes. "
            "-->\n"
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
            "<ul>\n"
            "<li><a href=\"#demo-one\">demo-one</a> (2 passes, 2 parameters): <a "
            "href=\"demo-one.dot\">demo-one.dot</a>, <a "
            "href=\"demo-one.svg\">demo-one.svg</a></li>\n"
            "<li><a href=\"#" +
            oddLink + "\">&lt;a &amp; &quot;b&quot;&gt; %</a> (2 passes, 1 parameter): <a href=\"" +
            oddLink + ".dot\">" + oddStem + ".dot</a>, <a href=\"" + oddLink + ".svg\">" + oddStem +
            ".svg</a></li>\n"
            "</ul>\n"
            "<figure id=\"demo-one\" data-dot=\"demo-one.dot\" data-svg=\"demo-one.svg\" "
            "data-fnv1a=\"" +
            demoHash +
            "\">\n"
            "<img src=\"demo-one.svg\" alt=\"render graph of demo-one\">\n"
            "<figcaption>demo-one</figcaption>\n"
            "</figure>\n"
            "<figure id=\"" +
            oddStem + "\" data-dot=\"" + oddStem + ".dot\" data-svg=\"" + oddStem +
            ".svg\" data-fnv1a=\"" + oddHash +
            "\">\n"
            "<img src=\"" +
            oddLink +
            ".svg\" alt=\"render graph of &lt;a &amp; &quot;b&quot;&gt; %\">\n"
            "<figcaption>&lt;a &amp; &quot;b&quot;&gt; %</figcaption>\n"
            "</figure>\n"
            "</body>\n"
            "</html>\n";
        QByteArray difference;
        QVERIFY2(sameText(graphIndex({demo, odd}), expected, &difference), difference.constData());
    }

    // Every file of the directory through OutputRun::writeOutputs(), after the directory and its
    // missing parents are made: an unchanged file keeps its time stamp, a changed preset
    // rewrites its own file and the index.
    void writesTheDirectory() {
        TestTree tree;
        const QString dir = tree.path(QStringLiteral("a/b/graphs"));
        EmittedPreset other = demoPreset();
        other.name = QStringLiteral("other one");
        QList<EmittedPreset> presets{demoPreset(), other};
        QCOMPARE(filePaths("d/", presets),
                 (QList<QByteArray>{"d/demo-one.dot", "d/other%20one.dot", "d/index.html"}));
        QCOMPARE(filePaths("d", presets), filePaths("d/", presets));
        QVERIFY(writeGraphDirectory(QFile::encodeName(dir) + '/', presets));
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("demo-one.dot"), QStringLiteral("index.html"),
                              QStringLiteral("other%20one.dot")}));
        QCOMPARE(readFile(dir + QStringLiteral("/demo-one.dot")),
                 loomcast::renderPresetDot(presets[0]));
        QCOMPARE(readFile(dir + QStringLiteral("/other%20one.dot")),
                 loomcast::renderPresetDot(presets[1]));
        QCOMPARE(readFile(dir + QStringLiteral("/index.html")), graphIndex(presets));

        const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-1);
        const QStringList files{QStringLiteral("demo-one.dot"), QStringLiteral("other%20one.dot"),
                                QStringLiteral("index.html")};
        for (const QString& name : files) {
            QFile file(dir + u'/' + name);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        presets[1].graph.passes[0].params[0].id = QStringLiteral("gain2");
        QVERIFY(writeGraphDirectory(QFile::encodeName(dir), presets));
        QCOMPARE(QFileInfo(dir + QStringLiteral("/demo-one.dot")).lastModified().toUTC(), old);
        QVERIFY(QFileInfo(dir + QStringLiteral("/other%20one.dot")).lastModified().toUTC() != old);
        QVERIFY(QFileInfo(dir + QStringLiteral("/index.html")).lastModified().toUTC() != old);
        QCOMPARE(readFile(dir + QStringLiteral("/index.html")), graphIndex(presets));
    }

    // The first file that cannot be written stops the writing with its message; the index
    // comes last, so it is not written either.
    void directoryFailures_data() {
        QTest::addColumn<QString>("blocker"); // made as a directory, or a file for "graphs"
        QTest::addColumn<QString>("failing"); // the file named in the message
        QTest::newRow("a directory at a DOT file's path")
            << QStringLiteral("graphs/demo-one.dot") << QStringLiteral("graphs/demo-one.dot");
        QTest::newRow("a directory at the index's path")
            << QStringLiteral("graphs/index.html") << QStringLiteral("graphs/index.html");
        QTest::newRow("a file at the directory's path")
            << QStringLiteral("graphs") << QStringLiteral("graphs/demo-one.dot");
    }

    void directoryFailures() {
        QFETCH(QString, blocker);
        QFETCH(QString, failing);
        TestTree tree;
        if (blocker == QStringLiteral("graphs"))
            tree.write(blocker, "a file\n");
        else
            QVERIFY(QDir().mkpath(tree.path(blocker)));
        loomcast::Diagnostics diagnostics({}, loomcast::Diagnostics::Keep);
        loomcast::OutputRun outputs(diagnostics);
        const bool written = outputs.writeOutputs(loomcast::graphDirectoryFiles(
            QFile::encodeName(tree.path(QStringLiteral("graphs"))), {demoPreset()}, {}));
        QCOMPARE(diagnostics.keptErrors(), failedToOpen(tree.path(failing)));
        QVERIFY(!written);
        QVERIFY(!QFileInfo(tree.path(QStringLiteral("graphs/index.html"))).isFile());
    }
};

QTEST_GUILESS_MAIN(TestGraphDirectory)
#include "tst_graphdirectory.moc"
