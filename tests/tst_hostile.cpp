// Runs the built generator on broken shader trees and against awkward output targets. Every
// run must end with one clear result, a header or one diagnostic line, and a run that fails
// must leave the previous header exactly as it was.

#include "ProcessRun.h"
#include "TestTree.h"
#include "TextEncoding.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What stands at a path of the tree.
enum class Entry { File, Absent, Directory, Socket, Fifo, DanglingSymlink };

// The first preset's only component and its .glslp text: every defect placed there is met
// first, before any other preset has been looked at.
const QString kComponent = QStringLiteral("vulkan/components/gc-player-signal.slang");
const QString kGlslp = QStringLiteral("gc-player-signal.glslp");
const QString kFragComponent = QStringLiteral("vulkan/components/scalefx-pass2.frag");

const QByteArray kOldHeader = "old header\n";

const QByteArray kNoSource = "loomcast: preset 'gc-player-signal' pass 0 ('gc-player-signal') has "
                             "no shaders/vulkan/components source\n";
const QByteArray kDriftHead = "loomcast: preset 'gc-player-signal' ownParams union "
                              "{gc_border;gc_border_b;gc_border_g;gc_border_r} does not match its "
                              ".glslp parameters= list {";
const QByteArray kDriftEmpty = kDriftHead + "}\n";
// "@component" stands for the path of the component in the tree at hand.
const QByteArray kSlotThree = "loomcast: preset 'gc-player-signal' pass 0: code reads pc.params[3] "
                              "but its own //! param directives only declare 3 slot(s) "
                              "(@component)\n";

QByteArray failedToOpen(const QString& path) {
    return "loomcast: failed to open '" + path.toLocal8Bit() + "' for writing\n";
}

QByteArray failedToWrite(const QString& path) {
    return "loomcast: failed to write '" + path.toLocal8Bit() + "'\n";
}

QByteArray referenceBytes(const QString& relative) {
    return readFile(kReferenceTree + QLatin1Char('/') + relative);
}

QByteArray replaced(QByteArray text, const QByteArray& before, const QByteArray& after) {
    if (!text.contains(before))
        qFatal("the reference text lacks %s", before.constData());
    return text.replace(before, after);
}

bool bindSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), name.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// Replaces whatever stands at `relative` with `entry` (`bytes` for a file).
bool place(const TestTree& tree, const QString& relative, Entry entry, const QByteArray& bytes) {
    const QString path = tree.path(relative);
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno == EISDIR)
        QDir(path).removeRecursively();
    switch (entry) {
    case Entry::File:
        tree.write(relative, bytes);
        return true;
    case Entry::Absent:
        return true;
    case Entry::Directory:
        return QDir().mkpath(path);
    case Entry::Socket:
        return bindSocket(path);
    case Entry::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    case Entry::DanglingSymlink:
        return ::symlink("nothing-here", QFile::encodeName(path).constData()) == 0;
    }
    return false;
}

QByteArray describeBytes(const QByteArray& bytes) {
    if (bytes.size() <= 40)
        return "file holding \"" + bytes + '"';
    return "file of " + QByteArray::number(bytes.size()) + " bytes, sha1 " +
           QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12);
}

// Every entry under `root` with what it is: a file's contents, a link's text, a node's kind.
QByteArrayList snapshot(const QString& root) {
    QByteArrayList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        QByteArray what = "unreadable";
        if (::lstat(name.constData(), &st) == 0) {
            if (S_ISLNK(st.st_mode)) {
                char target[4096];
                const ssize_t n = ::readlink(name.constData(), target, sizeof target);
                what = "link to " + QByteArray(target, qMax<ssize_t>(n, 0));
            } else if (S_ISDIR(st.st_mode)) {
                what = "directory";
            } else if (S_ISREG(st.st_mode)) {
                what = describeBytes(readFile(path));
            } else if (S_ISCHR(st.st_mode)) {
                what = "character device " + QByteArray::number(major(st.st_rdev)) + ',' +
                       QByteArray::number(minor(st.st_rdev));
            } else if (S_ISFIFO(st.st_mode)) {
                what = "fifo";
            } else if (S_ISSOCK(st.st_mode)) {
                what = "socket";
            }
        }
        entries << QFile::encodeName(QDir(root).relativeFilePath(path)) + ": " + what;
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The same list with the entry at `relative` replaced (or added) as a file holding `bytes`.
QByteArrayList withFile(QByteArrayList entries, const QString& relative, const QByteArray& bytes) {
    const QByteArray key = QFile::encodeName(relative) + ": ";
    entries.removeIf([&](const QByteArray& entry) { return entry.startsWith(key); });
    entries << key + describeBytes(bytes);
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The generator run without root's privileges, so that file permissions hold: as nobody when
// the test runs as root, else as the test's own user.
Run runUnprivileged(const QStringList& arguments) {
    if (::geteuid() != 0)
        return runLoomcast(arguments);
    return run(QStringLiteral("setpriv"),
               QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                           QStringLiteral("--clear-groups"), QStringLiteral(LOOMCAST_BINARY)} +
                   arguments);
}

bool setMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// What one run over a tree printed, and what it left at "manifest.h" over an old header.
struct Outcome {
    Run run;
    QByteArray header;
};

Outcome generate(const TestTree& tree) {
    const QString out = tree.write(QStringLiteral("manifest.h"), kOldHeader);
    Run r = runLoomcast(job(tree.root(), out));
    return {r, readFile(out)};
}

} // namespace

Q_DECLARE_METATYPE(Entry)

class TestHostile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void missingShaderTree();
    void unusualInputs_data();
    void unusualInputs();
    void nulInParameterList();
    void hundredMegabyteLine();
    void millionDirectiveLines();
    void readFailures_data();
    void readFailures();
    void outOfMemory();

    void unwritableTargets_data();
    void unwritableTargets();
    void writableFileInReadOnlyDirectory();
    void symlinkTargets_data();
    void symlinkTargets();
    void writeErrorThroughSymlink();
    void deviceTargets_data();
    void deviceTargets();
    void fifoTarget();
    void standardOutputPipe();
    void killedRunsLeaveOldOrNewHeader();
    void concurrentRuns();

private:
    // The run over the reference tree: its notes and its header.
    QByteArray referenceOut;
    QByteArray referenceHeader;
};

void TestHostile::initTestCase() {
    TestTree tree;
    const QString out = tree.path(QStringLiteral("manifest.h"));
    const Run r = runLoomcast(job(kReferenceTree, out));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    referenceOut = r.out;
    referenceHeader = readFile(out);
}

void TestHostile::missingShaderTree() {
    TestTree tree;
    const QString out = tree.write(QStringLiteral("manifest.h"), kOldHeader);
    const Run r = runLoomcast(job(tree.path(QStringLiteral("no-such-tree")), out));
    QCOMPARE(r.err, kNoSource);
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(readFile(out), kOldHeader);
}

void TestHostile::unusualInputs_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QByteArray>("bytes");
    // The run must end exactly like a run with this ordinary entry in its place.
    QTest::addColumn<Entry>("sameAs");
    QTest::addColumn<QByteArray>("sameAsBytes");
    // Its diagnostic; none means the header is written.
    QTest::addColumn<QByteArray>("err");

    const QByteArray c = referenceBytes(kComponent);
    const QByteArray g = referenceBytes(kGlslp);
    const QByteArray frag = referenceBytes(kFragComponent);
    const QByteArray none;
    const auto crlf = [](QByteArray text) { return text.replace("\n", "\r\n"); };
    const auto loneCr = [](QByteArray text) { return text.replace('\n', '\r'); };
    const auto oneLine = [](QByteArray text) { return text.replace("\n", ""); };

    // Entries that exist but cannot be read read as empty; a dangling link does not exist.
    QTest::newRow("component: directory")
        << kComponent << Entry::Directory << none << Entry::File << none << none;
    QTest::newRow("component: socket")
        << kComponent << Entry::Socket << none << Entry::File << none << none;
    QTest::newRow("component: fifo without a writer")
        << kComponent << Entry::Fifo << none << Entry::File << none << none;
    QTest::newRow("component: dangling symlink")
        << kComponent << Entry::DanglingSymlink << none << Entry::Absent << none << kNoSource;
    QTest::newRow("fallback component: directory")
        << kFragComponent << Entry::Directory << none << Entry::File << frag << none;
    QTest::newRow("glslp: directory")
        << kGlslp << Entry::Directory << none << Entry::File << none << kDriftEmpty;
    QTest::newRow("glslp: socket")
        << kGlslp << Entry::Socket << none << Entry::File << none << kDriftEmpty;
    QTest::newRow("glslp: fifo without a writer")
        << kGlslp << Entry::Fifo << none << Entry::File << none << kDriftEmpty;
    QTest::newRow("glslp: dangling symlink")
        << kGlslp << Entry::DanglingSymlink << none << Entry::Absent << none << none;
    QTest::newRow("glslp of a glsl preset: directory")
        << QStringLiteral("stock.glslp") << Entry::Directory << none << Entry::Absent << none
        << none;

    // Line ends: a carriage return never reaches a line, and alone it ends none.
    QTest::newRow("component: CRLF")
        << kComponent << Entry::File << crlf(c) << Entry::File << c << none;
    QTest::newRow("glslp: CRLF") << kGlslp << Entry::File << crlf(g) << Entry::File << g << none;
    QTest::newRow("component: lone CR line ends")
        << kComponent << Entry::File << loneCr(c) << Entry::File << oneLine(c) << none;
    QTest::newRow("glslp: lone CR line ends")
        << kGlslp << Entry::File << loneCr(g) << Entry::File << oneLine(g) << kDriftEmpty;

    // Byte-order marks select their encoding; without one the text is UTF-8.
    QTest::newRow("component: UTF-8 BOM")
        << kComponent << Entry::File << "\xEF\xBB\xBF" + c << Entry::File << c << none;
    QTest::newRow("component: UTF-16LE with BOM")
        << kComponent << Entry::File << encodeWide(QString::fromUtf8(c), 2, false, true)
        << Entry::File << c << none;
    QTest::newRow("component: UTF-16BE with BOM")
        << kComponent << Entry::File << encodeWide(QString::fromUtf8(c), 2, true, true)
        << Entry::File << c << none;
    QTest::newRow("glslp: UTF-16LE with BOM")
        << kGlslp << Entry::File << encodeWide(QString::fromUtf8(g), 2, false, true) << Entry::File
        << g << none;
    QTest::newRow("glslp: UTF-32LE with BOM")
        << kGlslp << Entry::File << encodeWide(QString::fromUtf8(g), 4, false, true) << Entry::File
        << g << none;
    QTest::newRow("component: UTF-16LE without BOM")
        << kComponent << Entry::File << encodeWide(QString::fromUtf8(c), 2, false, false)
        << Entry::File << none << none;
    QTest::newRow("glslp: UTF-16BE without BOM")
        << kGlslp << Entry::File << encodeWide(QString::fromUtf8(g), 2, true, false) << Entry::File
        << none << kDriftEmpty;

    // Invalid UTF-8 and NUL bytes are characters like any other: harmless in comments and
    // code, but no longer white space or word characters where a directive ends.
    const QByteArray badBytes = "\xC3\x28 \xA0\xA1 \xC0\x80 \xED\xA0\x80 \xFF\xFE";
    const QByteArray withNul("a\0b", 3);
    QTest::newRow("component: invalid UTF-8 in comments and code")
        << kComponent << Entry::File
        << replaced(replaced(c, "// gc-player-signal:", "// " + badBytes + " gc-player-signal:"),
                    "bool themed", "bool " + badBytes + " themed")
        << Entry::File << c << none;
    QTest::newRow("component: NUL bytes in comments and code")
        << kComponent << Entry::File
        << replaced(replaced(c, "// gc-player-signal:", "// " + withNul + " gc-player-signal:"),
                    "bool themed", "bool " + withNul + " themed")
        << Entry::File << c << none;
    QTest::newRow("component: incomplete UTF-8 sequence at the end")
        << kComponent << Entry::File << c + "// \xE2\x82" << Entry::File << c << none;
    QTest::newRow("component: invalid UTF-8 ends a directive")
        << kComponent << Entry::File
        << replaced(c, "//! param gc_border_b\n", "//! param gc_border_b\xFF\n") << Entry::File
        << replaced(c, "//! param gc_border_b\n", "") << kSlotThree;
    QTest::newRow("component: NUL ends a directive")
        << kComponent << Entry::File
        << replaced(c, "//! param gc_border_b\n", QByteArray("//! param gc_border_b\0\n", 23))
        << Entry::File << replaced(c, "//! param gc_border_b\n", "") << kSlotThree;
    QTest::newRow("glslp: invalid UTF-8 in a parameter id")
        << kGlslp << Entry::File << replaced(g, "gc_border_b\"", "gc_border_b\xFF\"") << Entry::File
        << replaced(g, "gc_border_b\"", "gc_border_b\xEF\xBF\xBD\"")
        << kDriftHead + "gc_border;gc_border_b\xEF\xBF\xBD;gc_border_g;gc_border_r}\n";
    QTest::newRow("glslp: NUL in a value")
        << kGlslp << Entry::File
        << replaced(g, "gc_border_r = \"0.0941176\"",
                    QByteArray("gc_border_r = \"0.0941176\0\"", 26))
        << Entry::File << replaced(g, "gc_border_r = \"0.0941176\"\n", "") << none;
}

void TestHostile::unusualInputs() {
    QFETCH(QString, file);
    QFETCH(Entry, entry);
    QFETCH(QByteArray, bytes);
    QFETCH(Entry, sameAs);
    QFETCH(QByteArray, sameAsBytes);
    QFETCH(QByteArray, err);

    TestTree tree;
    copyReferenceTree(tree);
    err.replace("@component", tree.path(kComponent).toLocal8Bit());

    QVERIFY2(place(tree, file, entry, bytes), "cannot make the entry");
    const Outcome hostile = generate(tree);
    QCOMPARE(hostile.run.err, err);
    QCOMPARE(hostile.run.status, err.isEmpty() ? 0 : 1);
    if (!err.isEmpty())
        QCOMPARE(hostile.header, kOldHeader);

    QVERIFY(place(tree, file, sameAs, sameAsBytes));
    const bool asReference = sameAs == Entry::Absent
                                 ? !QFileInfo::exists(kReferenceTree + QLatin1Char('/') + file)
                                 : sameAsBytes == referenceBytes(file);
    const Outcome ordinary =
        asReference ? Outcome{{0, referenceOut, {}}, referenceHeader} : generate(tree);
    QCOMPARE(hostile.run.err, ordinary.run.err);
    QCOMPARE(hostile.run.out, ordinary.run.out);
    QByteArray difference;
    QVERIFY2(sameText(hostile.header, ordinary.header, &difference), difference.constData());
}

void TestHostile::nulInParameterList() {
    TestTree tree;
    copyReferenceTree(tree);
    tree.write(kGlslp, replaced(referenceBytes(kGlslp), "gc_border_b\"",
                                QByteArray("gc_border_b\0;x\"", 15)));
    const Outcome o = generate(tree);
    QCOMPARE(o.run.status, 1);
    QCOMPARE(o.run.out, QByteArray());
    QCOMPARE(o.header, kOldHeader);
    QVERIFY2(o.run.err.startsWith(kDriftHead + "gc_border;gc_border_b") &&
                 o.run.err.endsWith("}\n") && o.run.err.count('\n') == 1,
             o.run.err.constData());
}

// The sanitizers slow reading down by an order of magnitude; there the huge inputs are a
// tenth of their size, which still checks memory safety on the same paths.
#ifdef LOOMCAST_SANITIZED
constexpr int kHugeInputDivisor = 10;
#else
constexpr int kHugeInputDivisor = 1;
#endif

void TestHostile::hundredMegabyteLine() {
    TestTree tree;
    copyReferenceTree(tree);
    // One line of 100 MiB: a long run of code, then a block comment that never closes.
    QFile file(tree.path(kComponent));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
    const QByteArray code(1 << 20, 'x');
    const QByteArray comment(1 << 20, 'y');
    file.write("float pad = ");
    for (int i = 0; i < 50 / kHugeInputDivisor; ++i)
        file.write(code);
    file.write(" /* ");
    for (int i = 0; i < 50 / kHugeInputDivisor; ++i)
        file.write(comment);
    QVERIFY(file.flush());
    file.close();

    const Outcome o = generate(tree);
    QCOMPARE(o.run.err, QByteArray());
    QCOMPARE(o.run.status, 0);
    QCOMPARE(o.run.out, referenceOut);
    QVERIFY(o.header == referenceHeader);
}

void TestHostile::millionDirectiveLines() {
    TestTree tree;
    copyReferenceTree(tree);
    tree.write(kComponent,
               referenceBytes(kComponent) +
                   QByteArray("//! param gc_border\n").repeated(1000000 / kHugeInputDivisor));
    const Outcome o = generate(tree);
    QCOMPARE(o.run.err, QByteArray());
    QCOMPARE(o.run.status, 0);
    QCOMPARE(o.run.out, referenceOut);
    QVERIFY(o.header == referenceHeader);
}

void TestHostile::readFailures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reported");
    // Each row breaks the tree for the unprivileged user in its own way.
    QTest::addColumn<int>("defect");
    QTest::newRow("component without read permission") << kComponent << kComponent << 0;
    QTest::newRow("glslp without read permission") << kGlslp << kGlslp << 0;
    QTest::newRow("components directory that may not be searched")
        << QStringLiteral("vulkan/components") << kComponent << 1;
    QTest::newRow("glslp linked into a directory that may not be searched")
        << kGlslp << kGlslp << 2;
}

// An input that exists, or may exist, but cannot be read fails the run with one line naming
// the path as the generator formed it, whichever stage meets it first; the old header stays.
void TestHostile::readFailures() {
    QFETCH(QString, file);
    QFETCH(QString, reported);
    QFETCH(int, defect);
    if (runUnprivileged(job(kReferenceTree, QStringLiteral("/dev/null"))).status != 0)
        QSKIP("cannot run the generator as an unprivileged user here");
    TestTree tree;
    copyReferenceTree(tree);
    QVERIFY(setMode(tree.root(), 0755));
    const QString out = tree.write(QStringLiteral("out/manifest.h"), kOldHeader);
    QVERIFY(setMode(tree.path(QStringLiteral("out")), 0777));
    const QString path = tree.path(file);
    switch (defect) {
    case 0:
        QVERIFY(setMode(path, 0));
        break;
    case 1:
        QVERIFY(setMode(path, 0644));
        break;
    case 2:
        tree.write(QStringLiteral("private/tuned.glslp"), referenceBytes(kGlslp));
        QVERIFY(setMode(tree.path(QStringLiteral("private")), 0700));
        QVERIFY(QFile::remove(path));
        QVERIFY(::symlink("private/tuned.glslp", QFile::encodeName(path).constData()) == 0);
        break;
    }
    const Run r = runUnprivileged(job(tree.root(), out));
    QVERIFY(setMode(path, 0755) || defect == 2);
    QCOMPARE(r.err, "loomcast: failed to read '" + tree.path(reported).toLocal8Bit() + "'\n");
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(readFile(out), kOldHeader);
}

// A component far larger than the memory the run may use: one line, status 1, and the old
// header untouched. The component is a sparse file, so it costs no disk.
void TestHostile::outOfMemory() {
#ifdef LOOMCAST_SANITIZED
    QSKIP("the sanitizers reserve more address space than the limit allows");
#endif
    TestTree tree;
    copyReferenceTree(tree);
    QFile component(tree.path(kComponent));
    QVERIFY(component.resize(qint64(4) << 30));
    const QString out = tree.write(QStringLiteral("manifest.h"), kOldHeader);
    const QStringList script = {QStringLiteral("-c"),
                                QStringLiteral("ulimit -v 1000000; exec \"$@\""),
                                QStringLiteral("bash"), QStringLiteral(LOOMCAST_BINARY)};
    const Run r = run(QStringLiteral("/bin/bash"), script + job(tree.root(), out));
    QCOMPARE(r.err, QByteArray("loomcast: out of memory\n"));
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(readFile(out), kOldHeader);
}

void TestHostile::unwritableTargets_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("unprivileged");

    QTest::newRow("missing directory") << QStringLiteral("missing/manifest.h") << false;
    QTest::newRow("directory at the path") << QStringLiteral("adir") << false;
    QTest::newRow("read-only directory") << QStringLiteral("ro/manifest.h") << true;
    QTest::newRow("read-only file") << QStringLiteral("rw/manifest.h") << true;
}

void TestHostile::unwritableTargets() {
    QFETCH(QString, target);
    QFETCH(bool, unprivileged);

    TestTree tree;
    tree.write(QStringLiteral("adir/keep"), "kept\n");
    const QString out = tree.path(target);
    if (unprivileged) {
        if (runUnprivileged(job(kReferenceTree, QStringLiteral("/dev/null"))).status != 0)
            QSKIP("cannot run the generator as an unprivileged user here");
        QVERIFY(setMode(tree.root(), 0755));
        tree.write(QStringLiteral("ro/manifest.h"), kOldHeader);
        tree.write(QStringLiteral("rw/manifest.h"), kOldHeader);
        QVERIFY(setMode(tree.path(QStringLiteral("ro")), 0555));
        QVERIFY(setMode(tree.path(QStringLiteral("rw/manifest.h")), 0444));
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            QVERIFY(nobody);
            QVERIFY(::chown(QFile::encodeName(tree.path(QStringLiteral("rw"))).constData(),
                            nobody->pw_uid, gid_t(-1)) == 0);
        }
    }
    const QByteArrayList before = snapshot(tree.root());
    const Run r = unprivileged ? runUnprivileged(job(kReferenceTree, out))
                               : runLoomcast(job(kReferenceTree, out));
    QVERIFY(setMode(tree.path(QStringLiteral("ro")), 0755) || !unprivileged);
    QCOMPARE(r.err, failedToOpen(out));
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, referenceOut);
    QCOMPARE(snapshot(tree.root()), before);
}

// A directory that lets no temporary file be made does not stop the generator from writing a
// header it may write: the file is written in place, and nothing else appears.
void TestHostile::writableFileInReadOnlyDirectory() {
    if (runUnprivileged(job(kReferenceTree, QStringLiteral("/dev/null"))).status != 0)
        QSKIP("cannot run the generator as an unprivileged user here");
    TestTree tree;
    QVERIFY(setMode(tree.root(), 0755));
    const QString out = tree.write(QStringLiteral("ro/manifest.h"), kOldHeader);
    QVERIFY(setMode(out, 0666));
    QVERIFY(setMode(tree.path(QStringLiteral("ro")), 0555));
    const Run r = runUnprivileged(job(kReferenceTree, out));
    QVERIFY(setMode(tree.path(QStringLiteral("ro")), 0755));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QCOMPARE(readFile(out), referenceHeader);
    QCOMPARE(QDir(tree.path(QStringLiteral("ro")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("manifest.h")});
}

void TestHostile::symlinkTargets_data() {
    QTest::addColumn<bool>("linkedFileExists");
    QTest::newRow("link to a header") << true;
    QTest::newRow("dangling link") << false;
}

void TestHostile::symlinkTargets() {
    QFETCH(bool, linkedFileExists);

    TestTree tree;
    QVERIFY(QDir(tree.root()).mkdir(QStringLiteral("real")));
    if (linkedFileExists)
        tree.write(QStringLiteral("real/manifest.h"), kOldHeader);
    const QString link = tree.path(QStringLiteral("manifest.h"));
    QVERIFY(::symlink("real/manifest.h", QFile::encodeName(link).constData()) == 0);
    const QByteArrayList before = snapshot(tree.root());

    const Run r = runLoomcast(job(kReferenceTree, link));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    // The link stays; the file it names is replaced, and nothing is left beside either.
    QCOMPARE(snapshot(tree.root()),
             withFile(before, QStringLiteral("real/manifest.h"), referenceHeader));
}

void TestHostile::writeErrorThroughSymlink() {
    TestTree tree;
    tree.write(QStringLiteral("real/manifest.h"), kOldHeader);
    const QString link = tree.path(QStringLiteral("manifest.h"));
    QVERIFY(::symlink("real/manifest.h", QFile::encodeName(link).constData()) == 0);
    const QByteArrayList before = snapshot(tree.root());

    // A file-size limit far below the header's size, with SIGXFSZ ignored, makes a write
    // fail after the file was opened.
    const QStringList script = {QStringLiteral("-c"),
                                QStringLiteral("ulimit -f 8; trap '' XFSZ; exec \"$@\""),
                                QStringLiteral("bash"), QStringLiteral(LOOMCAST_BINARY)};
    const Run r = run(QStringLiteral("/bin/bash"), script + job(kReferenceTree, link));
    QCOMPARE(r.err, failedToWrite(link));
    QCOMPARE(r.status, 1);
    QCOMPARE(snapshot(tree.root()), before);
}

void TestHostile::deviceTargets_data() {
    QTest::addColumn<uint>("minorNumber");
    QTest::addColumn<bool>("writable");
    QTest::newRow("null device") << 3u << true;
    QTest::newRow("device that is always full") << 7u << false;
}

void TestHostile::deviceTargets() {
    QFETCH(uint, minorNumber);
    QFETCH(bool, writable);

    TestTree tree;
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(tree.root()).constData(), &fs) == 0 && (fs.f_flag & ST_NODEV))
        QSKIP("the temporary directory does not allow device nodes");
    const QString device = tree.path(QStringLiteral("manifest.h"));
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, minorNumber)) !=
        0)
        QSKIP("cannot make a device node here");
    const QByteArrayList before = snapshot(tree.root());

    const Run r = runLoomcast(job(kReferenceTree, device));
    QCOMPARE(r.err, writable ? QByteArray() : failedToWrite(device));
    QCOMPARE(r.status, writable ? 0 : 1);
    // Written through: the node is still the same device, and nothing was made beside it.
    QCOMPARE(snapshot(tree.root()), before);
}

void TestHostile::fifoTarget() {
    TestTree tree;
    const QString fifo = tree.path(QStringLiteral("manifest.h"));
    const QByteArray fifoName = QFile::encodeName(fifo);
    QVERIFY(::mkfifo(fifoName.constData(), 0600) == 0);

    // The reader is in place before the run. The test holds a writer of its own as well, so
    // that the reader sees the end only once that writer is closed after the run, whatever the
    // generator did with the pipe.
    const int readEnd = ::open(fifoName.constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(readEnd >= 0);
    const int heldWriter = ::open(fifoName.constData(), O_WRONLY);
    QVERIFY(heldWriter >= 0);
    QVERIFY(::fcntl(readEnd, F_SETFL, 0) == 0);
    QByteArray received;
    std::thread reader([&] {
        char buffer[65536];
        ssize_t n = 0;
        while ((n = ::read(readEnd, buffer, sizeof buffer)) > 0)
            received.append(buffer, n);
    });
    const Run r = runLoomcast(job(kReferenceTree, fifo));
    ::close(heldWriter);
    reader.join();
    ::close(readEnd);

    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QByteArray difference;
    QVERIFY2(sameText(received, referenceHeader, &difference), difference.constData());
    QCOMPARE(snapshot(tree.root()), QByteArrayList{"manifest.h: fifo"});
}

void TestHostile::standardOutputPipe() {
    if (!QFileInfo::exists(QStringLiteral("/dev/stdout")))
        QSKIP("no /dev/stdout here");
    const Run r = runLoomcast(job(kReferenceTree, QStringLiteral("/dev/stdout")));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QByteArray difference;
    QVERIFY2(sameText(r.out, referenceOut + referenceHeader, &difference), difference.constData());
}

void TestHostile::killedRunsLeaveOldOrNewHeader() {
    TestTree tree;
    const QString out = tree.path(QStringLiteral("manifest.h"));

    // The old header differs from the new one in the values of the first preset.
    TestTree oldTree;
    copyReferenceTree(oldTree);
    QVERIFY(QFile::remove(oldTree.path(kGlslp)));
    QCOMPARE(runLoomcast(job(oldTree.root(), out)).status, 0);
    const QByteArray oldHeader = readFile(out);
    QVERIFY(oldHeader != referenceHeader);

    // The kills fall anywhere in the time one whole run takes.
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(runLoomcast(job(kReferenceTree, tree.path(QStringLiteral("timed.h")))).status, 0);
    const qint64 runNanoseconds = clock.nsecsElapsed();
    QVERIFY(QFile::remove(tree.path(QStringLiteral("timed.h"))));

    // A killed run cannot remove its temporary file; the only name it may leave is the one the
    // save uses, the target's name with a random suffix, and that file holds new bytes.
    const QRegularExpression temporaryName(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(manifest\.h\.[A-Za-z0-9]{6})")));
    QRandomGenerator random(20240611);
    for (int i = 0; i < 20; ++i) {
        tree.write(QStringLiteral("manifest.h"), oldHeader);
        QProcess process;
        process.start(QStringLiteral(LOOMCAST_BINARY), job(kReferenceTree, out));
        QVERIFY(process.waitForStarted());
        std::this_thread::sleep_for(std::chrono::nanoseconds(random.bounded(runNanoseconds + 1)));
        process.kill();
        if (process.state() != QProcess::NotRunning)
            QVERIFY(process.waitForFinished());

        const QByteArray header = readFile(out);
        QVERIFY2(header == oldHeader || header == referenceHeader,
                 qPrintable(QStringLiteral("run %1 left a mixed header").arg(i)));
        const QStringList names =
            QDir(tree.root())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QString& name : names) {
            if (name == QLatin1StringView("manifest.h"))
                continue;
            QVERIFY2(temporaryName.match(name).hasMatch(),
                     qPrintable(QStringLiteral("run %1 left %2").arg(i).arg(name)));
            QVERIFY(referenceHeader.startsWith(readFile(tree.path(name))));
            QVERIFY(QFile::remove(tree.path(name)));
        }
    }

    // Such a leftover does not disturb the next run, which leaves it alone.
    const QString stale = tree.write(QStringLiteral("manifest.h.Zz9Yy8"), "partial");
    tree.write(QStringLiteral("manifest.h"), oldHeader);
    const Run r = runLoomcast(job(kReferenceTree, out));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QVERIFY(readFile(out) == referenceHeader);
    QCOMPARE(readFile(stale), QByteArray("partial"));
}

void TestHostile::concurrentRuns() {
    TestTree tree;
    const QString out = tree.path(QStringLiteral("manifest.h"));
    // The second run writes a different header, from a tree without the first .glslp text.
    TestTree otherTree;
    copyReferenceTree(otherTree);
    QVERIFY(QFile::remove(otherTree.path(kGlslp)));
    QCOMPARE(runLoomcast(job(otherTree.root(), out)).status, 0);
    const QByteArray otherHeader = readFile(out);

    // Over an existing header and over none, in turn.
    for (int round = 0; round < 4; ++round) {
        if (round % 2 == 0)
            tree.write(QStringLiteral("manifest.h"), kOldHeader);
        else
            QVERIFY(QFile::remove(out));
        QProcess first;
        QProcess second;
        first.start(QStringLiteral(LOOMCAST_BINARY), job(kReferenceTree, out));
        second.start(QStringLiteral(LOOMCAST_BINARY), job(otherTree.root(), out));
        QVERIFY(first.waitForFinished());
        QVERIFY(second.waitForFinished());

        int succeeded = 0;
        for (QProcess* process : {&first, &second}) {
            const QByteArray err = process->readAllStandardError();
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            if (process->exitCode() == 0) {
                QCOMPARE(err, QByteArray());
                ++succeeded;
            } else {
                QCOMPARE(process->exitCode(), 1);
                QVERIFY2(err == failedToOpen(out) || err == failedToWrite(out), err.constData());
            }
        }
        QVERIFY(succeeded > 0);
        const QByteArray header = readFile(out);
        QVERIFY2(header == referenceHeader || header == otherHeader,
                 qPrintable(QStringLiteral("round %1 left a mixed header").arg(round)));
        QCOMPARE(
            QDir(tree.root())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{QStringLiteral("manifest.h")});
    }
}

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
