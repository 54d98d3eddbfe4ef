// The reading layer's run: the first look at each path kept for the whole run, the files that
// changed while the run read them, and what the run depended on.

#include "TestTree.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <functional>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

void makeLink(const TestTree& tree, const QByteArray& text, const QString& at) {
    QDir().mkpath(QFileInfo(tree.path(at)).absolutePath());
    QVERIFY(::symlink(text.constData(), QFile::encodeName(tree.path(at)).constData()) == 0);
}

// Replaces the file at `relative` by a new one (a new inode) holding `bytes`, as editors save.
void replaceFile(const TestTree& tree, const QString& relative, const QByteArray& bytes) {
    const QString path = tree.path(relative);
    tree.write(relative + u".new"_s, bytes);
    QVERIFY(::rename(QFile::encodeName(path + u".new"_s).constData(),
                     QFile::encodeName(path).constData()) == 0);
}

QStringList sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
}

QString rooted(const TestTree& tree, QString path) {
    return path.replace(u'@', tree.root());
}

// A look at one path of the fixture tree: "read:" before it reads the file, else it is tested.
void look(const QString& path) {
    if (path.startsWith(u"read:"))
        loomcast::readTextFile(path.mid(5));
    else
        loomcast::pathExists(path);
}

} // namespace

class Tst_textfile : public QObject {
    Q_OBJECT

private slots:
    void dependencies_data();
    void dependencies();
    void firstLookIsKept_data();
    void firstLookIsKept();
    void firstChangeInOrderOfLooks();
    void scannedOncePerRun();
    void readFailureIsKept();
    void noRunLooksAfresh();
};

// Paths relative to a fixture tree; "@" stands for its root. The tree holds "a.glslp",
// "vulkan/components/x.slang", the empty directory "empty", and "real/vulkan/components/y.slang"
// reached through links: "linked" -> "real"; "s" -> "b/cur", "b/cur" -> "../real";
// "mixed/vulkan" -> "../real/vulkan"; "real/vulkan/components/l.slang" -> "y.slang".
void Tst_textfile::dependencies_data() {
    QTest::addColumn<QStringList>("looks");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("existing file and its directory")
        << QStringList{u"@/vulkan/components/x.slang"_s}
        << QStringList{u"@/vulkan/components"_s, u"@/vulkan/components/x.slang"_s};
    QTest::newRow("a read file and its directory")
        << QStringList{u"read:@/vulkan/components/x.slang"_s}
        << QStringList{u"@/vulkan/components"_s, u"@/vulkan/components/x.slang"_s};
    QTest::newRow("missing file: its directory only")
        << QStringList{u"@/retired.glslp"_s} << QStringList{u"@"_s};
    QTest::newRow("missing directory: the nearest existing ancestor")
        << QStringList{u"@/vulkan/components/sub/deeper/y.slang"_s}
        << QStringList{u"@/vulkan/components"_s};
    QTest::newRow("a directory counts as existing")
        << QStringList{u"@/empty"_s} << QStringList{u"@"_s, u"@/empty"_s};
    QTest::newRow("each once") << QStringList{u"@/a.glslp"_s, u"@/b.glslp"_s, u"@/a.glslp"_s,
                                              u"@/empty/z"_s}
                               << QStringList{u"@"_s, u"@/a.glslp"_s, u"@/empty"_s};
    QTest::newRow("linked tree: the directory that holds the link")
        << QStringList{u"@/linked/vulkan/components/y.slang"_s}
        << QStringList{u"@"_s, u"@/linked/vulkan/components"_s,
                       u"@/linked/vulkan/components/y.slang"_s};
    QTest::newRow("link in a link's text")
        << QStringList{u"@/s/vulkan/components/y.slang"_s}
        << QStringList{u"@"_s, u"@/b"_s, u"@/s/vulkan/components"_s,
                       u"@/s/vulkan/components/y.slang"_s};
    QTest::newRow("linked directory inside the tree")
        << QStringList{u"@/mixed/vulkan/components/y.slang"_s}
        << QStringList{u"@/mixed"_s, u"@/mixed/vulkan/components"_s,
                       u"@/mixed/vulkan/components/y.slang"_s};
    QTest::newRow("missing file behind a link")
        << QStringList{u"@/linked/gone.glslp"_s} << QStringList{u"@"_s, u"@/linked"_s};
    QTest::newRow("the file itself a link")
        << QStringList{u"@/real/vulkan/components/l.slang"_s}
        << QStringList{u"@/real/vulkan/components"_s, u"@/real/vulkan/components/l.slang"_s};
}

void Tst_textfile::dependencies() {
    QFETCH(QStringList, looks);
    QFETCH(QStringList, expected);

    TestTree tree;
    tree.write(u"a.glslp"_s, "x = \"1\"\n");
    tree.component(u"x"_s, "void main() {}\n");
    QVERIFY(QDir(tree.root()).mkdir(u"empty"_s));
    tree.write(u"real/vulkan/components/y.slang"_s, "void main() {}\n");
    makeLink(tree, "real", u"linked"_s);
    makeLink(tree, "../real", u"b/cur"_s);
    makeLink(tree, "b/cur", u"s"_s);
    makeLink(tree, "../real/vulkan", u"mixed/vulkan"_s);
    makeLink(tree, "y.slang", u"real/vulkan/components/l.slang"_s);

    const loomcast::InputRun run;
    for (const QString& path : looks)
        look(rooted(tree, path));
    for (QString& path : expected)
        path = rooted(tree, path);
    QCOMPARE(sorted(run.dependencies()), sorted(expected));
}

enum class Change { None, Remove, Create, ReplaceSameBytes, Grow, ReplaceDirectoryByFile };

// A path looked at once, then changed on disk, then looked at again: the second look gives the
// first answer, and the check after the run names the path when it changed.
void Tst_textfile::firstLookIsKept_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("read");
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("existsAfter");
    QTest::addColumn<bool>("changed");

    QTest::newRow("tested, unchanged") << u"a.glslp"_s << false << Change::None << true << false;
    QTest::newRow("read, unchanged") << u"a.glslp"_s << true << Change::None << true << false;
    QTest::newRow("tested, then removed")
        << u"a.glslp"_s << false << Change::Remove << true << true;
    QTest::newRow("read, then removed") << u"a.glslp"_s << true << Change::Remove << true << true;
    QTest::newRow("found missing, then created")
        << u"new.glslp"_s << false << Change::Create << false << true;
    QTest::newRow("read as missing, then created")
        << u"new.glslp"_s << true << Change::Create << false << true;
    QTest::newRow("read, then saved again with the same bytes")
        << u"a.glslp"_s << true << Change::ReplaceSameBytes << true << true;
    QTest::newRow("read, then grown in place")
        << u"a.glslp"_s << true << Change::Grow << true << true;
    // Only its existence matters of a path that was only tested.
    QTest::newRow("tested, then saved again")
        << u"a.glslp"_s << false << Change::ReplaceSameBytes << true << false;
    QTest::newRow("directory read as empty, then a file")
        << u"dir.slang"_s << true << Change::ReplaceDirectoryByFile << true << true;
}

void Tst_textfile::firstLookIsKept() {
    QFETCH(QString, path);
    QFETCH(bool, read);
    QFETCH(Change, change);
    QFETCH(bool, existsAfter);
    QFETCH(bool, changed);

    TestTree tree;
    const QByteArray text = "x = \"1\"\n";
    tree.write(u"a.glslp"_s, text);
    QVERIFY(QDir(tree.root()).mkdir(u"dir.slang"_s));
    const QString file = tree.path(path);

    const loomcast::InputRun run;
    const QString first = read ? loomcast::readTextFile(file) : QString();
    const bool existed = loomcast::pathExists(file);
    switch (change) {
    case Change::None:
        break;
    case Change::Remove:
        QVERIFY(QFile::remove(file));
        break;
    case Change::Create:
        tree.write(path, text);
        break;
    case Change::ReplaceSameBytes:
        replaceFile(tree, path, text);
        break;
    case Change::Grow:
        tree.write(path, text + "y = \"2\"\n");
        break;
    case Change::ReplaceDirectoryByFile:
        QVERIFY(QDir(file).removeRecursively());
        tree.write(path, text);
        break;
    }

    QCOMPARE(loomcast::pathExists(file), existed);
    QCOMPARE(loomcast::pathExists(file), existsAfter);
    if (read && !changed)
        QCOMPARE(loomcast::readTextFile(file), first);
    QCOMPARE(run.changedInput(), changed ? std::optional<QString>(file) : std::nullopt);
}

void Tst_textfile::firstChangeInOrderOfLooks() {
    TestTree tree;
    const QString a = tree.write(u"a.glslp"_s, "a\n");
    const QString b = tree.write(u"b.glslp"_s, "b\n");
    const loomcast::InputRun run;
    loomcast::readTextFile(b);
    loomcast::readTextFile(a);
    replaceFile(tree, u"a.glslp"_s, "a\n");
    replaceFile(tree, u"b.glslp"_s, "b\n");
    QCOMPARE(run.changedInput(), std::optional<QString>(b));
}

// A scanner's result is worked out once per run: a file saved again later in the run is not
// read again, and the run still gives the first result (the check after it names the file).
void Tst_textfile::scannedOncePerRun() {
    TestTree tree;
    const QString file = tree.write(u"a.glslp"_s, "first\n");
    int scans = 0;
    const auto scan = [&scans](const QString& text) {
        ++scans;
        return text;
    };

    const loomcast::InputRun run;
    QCOMPARE(loomcast::scannedFile<QString>(file, scan), u"first\n"_s);
    replaceFile(tree, u"a.glslp"_s, "second\n");
    QCOMPARE(loomcast::scannedFile<QString>(file, scan), u"first\n"_s);
    QCOMPARE(scans, 1);
    QCOMPARE(run.changedInput(), std::optional<QString>(file));
}

// A path that could not be read fails every later look of the run, even once it could be.
void Tst_textfile::readFailureIsKept() {
    TestTree tree;
    const QString file = tree.path(u"loop.slang"_s);
    makeLink(tree, "loop.slang", u"loop.slang"_s);

    const loomcast::InputRun run;
    QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, loomcast::readTextFile(file));
    QVERIFY(QFile::remove(file));
    tree.write(u"loop.slang"_s, "void main() {}\n");
    QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, loomcast::readTextFile(file));
    QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, loomcast::pathExists(file));
}

// Outside a run every call looks at the file system again, and the run's view ends with it.
void Tst_textfile::noRunLooksAfresh() {
    TestTree tree;
    const QString file = tree.write(u"a.glslp"_s, "first\n");
    {
        const loomcast::InputRun run;
        QCOMPARE(loomcast::readTextFile(file), u"first\n"_s);
    }
    tree.write(u"a.glslp"_s, "second\n");
    QCOMPARE(loomcast::readTextFile(file), u"second\n"_s);
    QVERIFY(QFile::remove(file));
    QVERIFY(!loomcast::pathExists(file));
}

QTEST_GUILESS_MAIN(Tst_textfile)
#include "tst_textfile.moc"
