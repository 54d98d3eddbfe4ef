// The reader: how the bytes of a file become text and lines, which entries read as empty and
// which fail to read; and its run: the first look at each path kept for the whole run, the files
// that changed while the run read them, and what the run depended on.

#include "InputRun.h"
#include "ScanFacts.h"
#include "Sockets.h"
#include "Standalone.h"
#include "TestTree.h"
#include "TextEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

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
void look(loomcast::InputRun& run, const QString& path) {
    if (path.startsWith(u"read:"))
        run.readTextFile(path.mid(5));
    else
        run.pathExists(path);
}

QStringList linesOfFile(const QString& path) {
    const QString text = loomcast::InputRun().readTextFile(path);
    QStringList lines;
    for (const QStringView line : loomcast::textLines(text))
        lines.append(line.toString());
    return lines;
}

// What stands at the path of a read-failure row.
enum class Entry {
    Missing,
    UnderAFile,
    Directory,
    Fifo,
    Socket,
    DanglingLink,
    LinkLoop,
    NameTooLong,
    Unreadable,
    UnsearchableDirectory,
    ReadError,
};

// Makes `entry` in the tree and returns its path, or an empty string when this machine
// cannot make it.
QString makeEntry(const TestTree& tree, Entry entry) {
    const QString path = tree.path(u"s.slang"_s);
    const QByteArray name = QFile::encodeName(path);
    switch (entry) {
    case Entry::Missing:
        return path;
    case Entry::UnderAFile:
        return tree.write(u"file"_s, "x") + u"/s.slang"_s;
    case Entry::Directory:
        return QDir().mkpath(path) ? path : QString();
    case Entry::Fifo:
        return ::mkfifo(name.constData(), 0644) == 0 ? path : QString();
    case Entry::Socket:
        return bindSocket(path) ? path : QString();
    case Entry::DanglingLink:
        return ::symlink("gone", name.constData()) == 0 ? path : QString();
    case Entry::LinkLoop:
        return ::symlink("s.slang", name.constData()) == 0 ? path : QString();
    case Entry::NameTooLong:
        return tree.path(QString(300, u'n') + u".slang"_s);
    case Entry::Unreadable:
        // The permission bits bind only a user without root's privileges.
        if (::geteuid() == 0)
            return QString();
        tree.write(u"s.slang"_s, "//! param a\n");
        return ::chmod(name.constData(), 0) == 0 ? path : QString();
    case Entry::UnsearchableDirectory:
        if (::geteuid() == 0)
            return QString();
        tree.write(u"dir/s.slang"_s, "//! param a\n");
        return ::chmod(QFile::encodeName(tree.path(u"dir"_s)).constData(), 0644) == 0
                   ? tree.path(u"dir/s.slang"_s)
                   : QString();
    case Entry::ReadError:
        // Opens as a regular file whose first read fails with an I/O error.
        if (!QFileInfo::exists(u"/proc/self/mem"_s))
            return QString();
        return ::symlink("/proc/self/mem", name.constData()) == 0 ? path : QString();
    }
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestInputRun : public QObject {
    Q_OBJECT

private slots:
    void decoding_data();
    void decoding();
    void readFailures_data();
    void readFailures();
    void readsFileOfUnknownSizeToItsEnd();
    void textIfExists_data();
    void textIfExists();
    void dependencies_data();
    void dependencies();
    void dependsOnAnyOf_data();
    void dependsOnAnyOf();
    void statusTellsChanges_data();
    void statusTellsChanges();
    void firstLookIsKept_data();
    void firstLookIsKept();
    void firstChangeInOrderOfLooks();
    void bytesComparedAtTheEnd_data();
    void bytesComparedAtTheEnd();
    void scannedOncePerRun();
    void readFailureIsKept();
    void anotherRunLooksAfresh();
    void entryNames_data();
    void entryNames();
};

// How the bytes of a file become lines: the same for sources and .glslp texts.
void TestInputRun::decoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("final break adds nothing") << "a\nb\n"_ba << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("blank lines kept") << "a\n\nb"_ba << QStringList{u"a"_s, u""_s, u"b"_s};
    QTest::newRow("lone break") << "\n"_ba << QStringList{u""_s};
    QTest::newRow("two breaks") << "\n\n"_ba << QStringList{u""_s, u""_s};
    QTest::newRow("crlf") << "a\r\nb\r\n"_ba << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("lone cr dropped") << "a\rb\nc\r"_ba << QStringList{u"ab"_s, u"c"_s};
    QTest::newRow("cr cr lf") << "a\r\r\nb"_ba << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("only cr") << "\r\r"_ba << QStringList();
    QTest::newRow("utf-8") << "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"_ba
                           << QStringList{u"caf\u00E9 \u20AC \U0001F600"_s};
    QTest::newRow("utf-8 bom") << "\xEF\xBB\xBF"
                                  "a\nb"_ba
                               << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("utf-8 bom only") << "\xEF\xBB\xBF"_ba << QStringList();
    QTest::newRow("second bom is text") << "\xEF\xBB\xBF\xEF\xBB\xBF"
                                           "a"_ba
                                        << QStringList{u"\uFEFFa"_s};
    QTest::newRow("utf-16le bom") << utf16le(u"a\u00E9\r\nb"_s)
                                  << QStringList{u"a\u00E9"_s, u"b"_s};
    QTest::newRow("utf-16be bom") << utf16be(u"a\n\U0001F600"_s)
                                  << QStringList{u"a"_s, u"\U0001F600"_s};
    QTest::newRow("utf-16le lone surrogate kept")
        << utf16le(u"a\xD800z\n"_s) << QStringList{u"a\xD800z"_s};
    QTest::newRow("utf-32le bom") << utf32le(u"a\r\nb\U0001F600\n"_s)
                                  << QStringList{u"a"_s, u"b\U0001F600"_s};
    QTest::newRow("utf-32be bom") << utf32be(u"a\nb"_s) << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("utf-32le bom only") << utf32le(QString()) << QStringList();
    QTest::newRow("no bom: utf-8") << "a\0b\0"_ba << QStringList{u"a\0b\0"_s};
    QTest::newRow("mark after the start is text")
        << "a\xFF\xFE"_ba << QStringList{u"a\uFFFD\uFFFD"_s};
    QTest::newRow("nul kept") << "a\0b\n"_ba << QStringList{u"a\0b"_s};
    QTest::newRow("invalid utf-8") << "a\xFF"
                                      "b\n\xC3\nc"_ba
                                   << QStringList{u"a\uFFFDb"_s, u"\uFFFD"_s, u"c"_s};
    QTest::newRow("incomplete sequence at end dropped") << "z\xC3"_ba << QStringList{u"z"_s};

    // Files used to be decoded in slices of 16 KiB; a sequence cut at the end of one then lost
    // the line feed after it, and two lines became one.
    const QByteArray run(16382, 'x');
    const QString runText = QString::fromLatin1(run);
    QTest::newRow("cut sequence at 16 KiB keeps its line feed")
        << run + "\xF0\x9F\nz"_ba << QStringList{runText + u"\uFFFD\uFFFD"_s, u"z"_s};
    QTest::newRow("character across 16 KiB")
        << run + "x\xC3\xA9\ny"_ba << QStringList{runText + u"x\u00E9"_s, u"y"_s};
    QTest::newRow("crlf across 16 KiB")
        << run + "x\r\ny"_ba << QStringList{runText + u"x"_s, u"y"_s};
}

void TestInputRun::decoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    TestTree tree;
    QCOMPARE(linesOfFile(tree.write(u"f.txt"_s, bytes)), lines);
}

void TestInputRun::readFailures_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("existenceFails");
    QTest::addColumn<bool>("readFails");
    // Nothing there, or nothing that can be read as text: present or not, it reads as empty.
    QTest::newRow("missing") << Entry::Missing << false << false << false;
    QTest::newRow("below a file") << Entry::UnderAFile << false << false << false;
    QTest::newRow("dangling link") << Entry::DanglingLink << false << false << false;
    QTest::newRow("directory") << Entry::Directory << true << false << false;
    QTest::newRow("fifo without a writer") << Entry::Fifo << true << false << false;
    QTest::newRow("socket") << Entry::Socket << true << false << false;
    // Something that may be there, or is there, but cannot be read.
    QTest::newRow("loop of links") << Entry::LinkLoop << false << true << true;
    QTest::newRow("name too long") << Entry::NameTooLong << false << true << true;
    QTest::newRow("permission denied") << Entry::Unreadable << true << false << true;
    QTest::newRow("directory that may not be searched")
        << Entry::UnsearchableDirectory << false << true << true;
    QTest::newRow("read error after opening") << Entry::ReadError << true << false << true;
}

void TestInputRun::readFailures() {
    QFETCH(Entry, entry);
    QFETCH(bool, exists);
    QFETCH(bool, existenceFails);
    QFETCH(bool, readFails);
    TestTree tree;
    const QString path = makeEntry(tree, entry);
    if (path.isEmpty())
        QSKIP("this entry cannot be made here (as root, permissions do not bind)");

    if (existenceFails)
        QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, loomcast::InputRun().pathExists(path));
    else
        QCOMPARE(loomcast::InputRun().pathExists(path), exists);
    // The scanners read through the same door and see the same.
    if (!readFails) {
        QCOMPARE(loomcast::InputRun().readTextFile(path), QString());
        QCOMPARE(loomcast::strippedCodeLines(path), QStringList());
        QCOMPARE(loomcast::declaredAliasInputs(path), QStringList());
        QCOMPARE(loomcast::usedParamSlotIndices(path), QSet<int>());
        QCOMPARE(loomcast::sourceUsesFrameCount(path), false);
        return;
    }
    try {
        loomcast::InputRun().readTextFile(path);
        QFAIL("no ReadFailure");
    } catch (const loomcast::ReadFailure& failure) {
        QCOMPARE(failure.path, path);
    }
    QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, loomcast::strippedCodeLines(path));
    QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, loomcast::declaredAliasInputs(path));
    QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, loomcast::declaredParameterIds(path));
    QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, loomcast::usedParamSlotIndices(path));
    QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, loomcast::sourceUsesFrameCount(path));
    QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, loomcast::sourceReadsHdrOutputActive(path));
}

// procfs reports a size of 0 for files that hold far more than one read returns; the reader
// must go on until the system reports the end. Every mapping in smaps ends with "VmFlags:".
void TestInputRun::readsFileOfUnknownSizeToItsEnd() {
    const QString path = u"/proc/self/smaps"_s;
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() != 0)
        QSKIP("no procfs here");
    const QStringList lines = linesOfFile(path);
    const qsizetype mappings = lines.filter(QRegularExpression(u"^VmFlags:"_s)).size();
    QVERIFY2(mappings > 50, qPrintable(QString::number(mappings)));
    QVERIFY2(lines.last().startsWith(u"VmFlags:"), qPrintable(lines.last()));
}

// Paths relative to a fixture tree; "@" stands for its root. The tree holds "a.glslp",
// "vulkan/components/x.slang", the empty directory "empty", and "real/vulkan/components/y.slang"
// reached through links: "linked" -> "real"; "s" -> "b/cur", "b/cur" -> "../real";
// "mixed/vulkan" -> "../real/vulkan"; "real/vulkan/components/l.slang" -> "y.slang".
// A text read only when something exists at its path, the read being the path's first look:
// what it finds is kept as a test would keep it.
void TestInputRun::textIfExists_data() {
    QTest::addColumn<QString>("entry");    // what stands at the path: file, directory or none
    QTest::addColumn<bool>("testedFirst"); // the path was tested before
    QTest::addColumn<bool>("created");     // a file is made at the path after the first look
    QTest::addColumn<std::optional<QString>>("text");

    QTest::newRow("a file") << u"file"_s << false << false << std::optional(u"x = \"1\"\r\n"_s);
    QTest::newRow("a file tested first")
        << u"file"_s << true << false << std::optional(u"x = \"1\"\r\n"_s);
    QTest::newRow("nothing") << u"none"_s << false << false << std::optional<QString>();
    QTest::newRow("a directory reads as empty")
        << u"directory"_s << false << false << std::optional(QString());
    QTest::newRow("made after the first look found nothing")
        << u"none"_s << false << true << std::optional<QString>();
    QTest::newRow("made after a test found nothing")
        << u"none"_s << true << true << std::optional<QString>();
}

void TestInputRun::textIfExists() {
    QFETCH(QString, entry);
    QFETCH(bool, testedFirst);
    QFETCH(bool, created);
    QFETCH(std::optional<QString>, text);

    TestTree tree;
    const QString path = tree.path(u"a.glslp"_s);
    if (entry == u"file")
        tree.write(u"a.glslp"_s, "x = \"1\"\r\n");
    else if (entry == u"directory")
        QVERIFY(QDir(tree.root()).mkdir(u"a.glslp"_s));
    loomcast::InputRun run;
    if (testedFirst)
        run.pathExists(path);
    if (created) {
        run.readRawTextIfExists(path);
        tree.write(u"a.glslp"_s, "x = \"1\"\n");
    }
    QCOMPARE(run.readRawTextIfExists(path), text);
    QCOMPARE(run.pathExists(path), text.has_value());
    QCOMPARE(run.changedInput(), created ? std::optional<QString>(path) : std::nullopt);
}

void TestInputRun::dependencies_data() {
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
    QTest::newRow("a file read that is a link into a linked tree")
        << QStringList{u"read:@/o.slang"_s} << QStringList{u"@"_s, u"@/b"_s, u"@/o.slang"_s};
    QTest::newRow("a file read through a linked tree")
        << QStringList{u"read:@/linked/vulkan/components/y.slang"_s}
        << QStringList{u"@"_s, u"@/linked/vulkan/components"_s,
                       u"@/linked/vulkan/components/y.slang"_s};
}

void TestInputRun::dependencies() {
    QFETCH(QStringList, looks);
    QFETCH(QStringList, expected);

    TestTree tree;
    tree.write(u"a.glslp"_s, "x = \"1\"\n");
    tree.component(u"x"_s, "void main() {}\n");
    QVERIFY(QDir(tree.root()).mkdir(u"empty"_s));
    tree.write(u"real/vulkan/components/y.slang"_s, "void main() {}\n");
    tree.link("real", u"linked"_s);
    tree.link("../real", u"b/cur"_s);
    tree.link("b/cur", u"s"_s);
    tree.link("../real/vulkan", u"mixed/vulkan"_s);
    tree.link("y.slang", u"real/vulkan/components/l.slang"_s);
    tree.link("s/vulkan/components/y.slang", u"o.slang"_s);

    loomcast::InputRun run;
    for (const QString& path : looks)
        look(run, rooted(tree, path));
    for (QString& path : expected)
        path = rooted(tree, path);
    QCOMPARE(sorted(run.dependencies()), sorted(expected));
}

// Whether a directory, by its identity, is one the run depended on: those dependencies() lists.
void TestInputRun::dependsOnAnyOf_data() {
    QTest::addColumn<QStringList>("looks");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<bool>("depended");

    QTest::newRow("the directory of a read file")
        << QStringList{u"read:@/vulkan/components/x.slang"_s} << u"@/vulkan/components"_s << true;
    QTest::newRow("a directory that holds no path looked at")
        << QStringList{u"read:@/vulkan/components/x.slang"_s} << u"@/empty"_s << false;
    QTest::newRow("the nearest existing ancestor of a missing path")
        << QStringList{u"@/vulkan/components/sub/deeper/y.slang"_s} << u"@/vulkan/components"_s
        << true;
    QTest::newRow("the directory that holds a link on the way")
        << QStringList{u"@/linked/vulkan/components/y.slang"_s} << u"@"_s << true;
    QTest::newRow("the directory reached through a link")
        << QStringList{u"@/linked/vulkan/components/y.slang"_s} << u"@/real/vulkan/components"_s
        << true;
    QTest::newRow("the path itself a directory")
        << QStringList{u"@/empty"_s} << u"@/empty"_s << true;
}

void TestInputRun::dependsOnAnyOf() {
    QFETCH(QStringList, looks);
    QFETCH(QString, directory);
    QFETCH(bool, depended);

    TestTree tree;
    tree.component(u"x"_s, "void main() {}\n");
    QVERIFY(QDir(tree.root()).mkdir(u"empty"_s));
    tree.write(u"real/vulkan/components/y.slang"_s, "void main() {}\n");
    tree.link("real", u"linked"_s);

    loomcast::InputRun run;
    for (const QString& path : looks)
        look(run, rooted(tree, path));
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(rooted(tree, directory)).constData(), &status), 0);
    QCOMPARE(run.dependsOnAnyOf({{status.st_dev, status.st_ino}}), depended);
}

// Whether the status of a file read tells every later change of its bytes: only when the file
// system reports its size and its last change lies beyond the tick of any file system's clock.
void TestInputRun::statusTellsChanges_data() {
    QTest::addColumn<qint64>("size");      // st_size
    QTest::addColumn<qint64>("bytesRead"); // what reading it gave
    QTest::addColumn<int>("modified");     // st_mtime, seconds from the run's start
    QTest::addColumn<int>("changed");      // st_ctime, likewise
    QTest::addColumn<bool>("tells");

    QTest::newRow("settled long ago") << qint64(10) << qint64(10) << -3600 << -3600 << true;
    QTest::newRow("just beyond the window") << qint64(10) << qint64(10) << -11 << -11 << true;
    QTest::newRow("changed within the window") << qint64(10) << qint64(10) << -10 << -10 << false;
    QTest::newRow("changed as the run started") << qint64(10) << qint64(10) << -60 << 0 << false;
    // A file system whose change time is the creation time (FAT) or that sets it so.
    QTest::newRow("modified recently, its change time old")
        << qint64(10) << qint64(10) << -1 << -3600 << false;
    QTest::newRow("changed in the future (a server's clock ahead)")
        << qint64(10) << qint64(10) << 30 << 30 << false;
    QTest::newRow("empty, settled") << qint64(0) << qint64(0) << -3600 << -3600 << true;
    QTest::newRow("size not reported (procfs)")
        << qint64(0) << qint64(12) << -3600 << -3600 << false;
    QTest::newRow("size reported wrong (sysfs)")
        << qint64(4096) << qint64(5) << -3600 << -3600 << false;
}

void TestInputRun::statusTellsChanges() {
    QFETCH(qint64, size);
    QFETCH(qint64, bytesRead);
    QFETCH(int, modified);
    QFETCH(int, changed);
    QFETCH(bool, tells);

    const timespec start{1700000000, 500000000};
    struct stat status {};
    status.st_mode = S_IFREG | 0644;
    status.st_size = size;
    status.st_mtim = {start.tv_sec + modified, 0};
    status.st_ctim = {start.tv_sec + changed, 0};
    QCOMPARE(loomcast::statusTellsChanges(status, bytesRead, start), tells);
}

enum class Change { None, Remove, Create, ReplaceSameBytes, Grow, ReplaceDirectoryByFile };

// A path looked at once, then changed on disk, then looked at again: the second look gives the
// first answer, and the check after the run names the path when it changed.
void TestInputRun::firstLookIsKept_data() {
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

void TestInputRun::firstLookIsKept() {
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

    loomcast::InputRun run;
    const QString first = read ? run.readTextFile(file) : QString();
    const bool existed = run.pathExists(file);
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

    QCOMPARE(run.pathExists(file), existed);
    QCOMPARE(run.pathExists(file), existsAfter);
    if (read && !changed)
        QCOMPARE(run.readTextFile(file), first);
    QCOMPARE(run.changedInput(), changed ? std::optional<QString>(file) : std::nullopt);
}

void TestInputRun::firstChangeInOrderOfLooks() {
    TestTree tree;
    const QString a = tree.write(u"a.glslp"_s, "a\n");
    const QString b = tree.write(u"b.glslp"_s, "b\n");
    loomcast::InputRun run;
    run.readTextFile(b);
    run.readTextFile(a);
    replaceFile(tree, u"a.glslp"_s, "a\n");
    replaceFile(tree, u"b.glslp"_s, "b\n");
    QCOMPARE(run.changedInput(), std::optional<QString>(b));
}

// The end check reads a file again and compares its bytes where the status cannot tell (a file
// changed within a tick of a coarse clock, a file system that keeps whole seconds; procfs here,
// whose files keep their status while what they hold changes: /proc/self/io counts the bytes
// the process has read).
void TestInputRun::bytesComparedAtTheEnd_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("changed");

    QTest::newRow("same status, other bytes") << u"/proc/self/io"_s << true;
    QTest::newRow("same status, same bytes") << u"/proc/self/cmdline"_s << false;
    QTest::newRow("a file of the tree, unchanged") << u"@/a.glslp"_s << false;
}

void TestInputRun::bytesComparedAtTheEnd() {
    QFETCH(QString, path);
    QFETCH(bool, changed);

    TestTree tree;
    tree.write(u"a.glslp"_s, "x = \"1\"\n");
    path = rooted(tree, path);
    if (!QFileInfo::exists(path))
        QSKIP("no such file here");
    loomcast::InputRun run;
    run.readTextFile(path);
    struct stat before, after;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    QCOMPARE(run.changedInput(), changed ? std::optional<QString>(path) : std::nullopt);
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// A scanner's result is worked out once per run: a file saved again later in the run is not
// read again, and the run still gives the first result (the check after it names the file).
void TestInputRun::scannedOncePerRun() {
    TestTree tree;
    const QString file = tree.write(u"a.glslp"_s, "first\n");
    int scans = 0;
    const auto scan = [&scans](const QString& text) {
        ++scans;
        return text;
    };

    loomcast::InputRun run;
    loomcast::ScanCache<QString> cache;
    QCOMPARE(cache.scanned(run, file, scan), u"first\n"_s);
    replaceFile(tree, u"a.glslp"_s, "second\n");
    QCOMPARE(cache.scanned(run, file, scan), u"first\n"_s);
    QCOMPARE(scans, 1);
    QCOMPARE(run.changedInput(), std::optional<QString>(file));
}

// A path that could not be read fails every later look of the run, even once it could be.
void TestInputRun::readFailureIsKept() {
    TestTree tree;
    const QString file = tree.path(u"loop.slang"_s);
    tree.link("loop.slang", u"loop.slang"_s);

    loomcast::InputRun run;
    QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, run.readTextFile(file));
    QVERIFY(QFile::remove(file));
    tree.write(u"loop.slang"_s, "void main() {}\n");
    QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, run.readTextFile(file));
    QVERIFY_THROWS_EXCEPTION(loomcast::ReadFailure, run.pathExists(file));
}

// The run's view is its own: another run looks at the file system again.
void TestInputRun::anotherRunLooksAfresh() {
    TestTree tree;
    const QString file = tree.write(u"a.glslp"_s, "first\n");
    loomcast::InputRun run;
    QCOMPARE(run.readTextFile(file), u"first\n"_s);
    tree.write(u"a.glslp"_s, "second\n");
    QCOMPARE(loomcast::InputRun().readTextFile(file), u"second\n"_s);
    QVERIFY(QFile::remove(file));
    QVERIFY(!loomcast::InputRun().pathExists(file));
    QVERIFY(run.pathExists(file));
}

// A directory's names for a suggestion: every entry but "." and "..", hidden ones, links that
// lead nowhere and directories too, sorted by code units; none where nothing can be listed.
void TestInputRun::entryNames_data() {
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("every kind of entry")
        << u"d"_s << QStringList{u".hidden"_s, u"B.slang"_s, u"a.frag"_s, u"nowhere"_s, u"sub"_s};
    QTest::newRow("an empty directory") << u"d/sub"_s << QStringList();
    QTest::newRow("a file") << u"d/a.frag"_s << QStringList();
    QTest::newRow("nothing there") << u"missing"_s << QStringList();
}

void TestInputRun::entryNames() {
    QFETCH(QString, directory);
    QFETCH(QStringList, names);
    TestTree tree;
    tree.write(u"d/a.frag"_s, "void main() {}\n");
    tree.write(u"d/B.slang"_s, "void main() {}\n");
    tree.write(u"d/.hidden"_s, "");
    tree.link("gone", u"d/nowhere"_s);
    QVERIFY(QDir(tree.root()).mkpath(u"d/sub"_s));
    QCOMPARE(loomcast::InputRun::entryNames(tree.path(directory)), names);
}

QTEST_GUILESS_MAIN(TestInputRun)
#include "tst_inputrun.moc"
