// Runs the built generator on broken shader trees and against awkward output targets. Every
// run must end with one clear result, a header or one diagnostic line, and a run that fails
// must leave the previous header exactly as it was.

#include "FileLimits.h"
#include "ProcessRun.h"
#include "Sockets.h"
#include "TestTree.h"
#include "TextEncoding.h"
#include "TreeSnapshot.h"
#include "WriteFailures.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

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

QByteArray referenceBytes(const QString& relative) {
    return readFile(kReferenceTree + QLatin1Char('/') + relative);
}

QByteArray replaced(QByteArray text, const QByteArray& before, const QByteArray& after) {
    if (!text.contains(before))
        qFatal("the reference text lacks %s", before.constData());
    return text.replace(before, after);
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

// The generator's command line run without root's privileges, so that file permissions hold:
// as nobody when the test runs as root, else as the test's own user.
std::pair<QString, QStringList> unprivilegedCommand(const QStringList& arguments) {
    if (::geteuid() != 0)
        return {QStringLiteral(LOOMCAST_BINARY), arguments};
    return {QStringLiteral("setpriv"),
            QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                        QStringLiteral("--clear-groups"), QStringLiteral(LOOMCAST_BINARY)} +
                arguments};
}

Run runUnprivileged(const QStringList& arguments) {
    const auto [program, all] = unprivilegedCommand(arguments);
    return run(program, all);
}

bool canRunUnprivileged() {
    return runUnprivileged(job(kReferenceTree, QStringLiteral("/dev/null"))).status == 0;
}

// Two old headers that an unprivileged run may not replace: "ro/manifest.h", writable, in a
// directory it may not write, and "rw/manifest.h", which only root may write, in a directory it
// may write.
bool setUpUnwritable(const TestTree& tree) {
    tree.write(QStringLiteral("ro/manifest.h"), kOldHeader);
    tree.write(QStringLiteral("rw/manifest.h"), kOldHeader);
    if (!setMode(tree.root(), 0755) || !setMode(tree.path(QStringLiteral("ro/manifest.h")), 0666) ||
        !setMode(tree.path(QStringLiteral("ro")), 0555) ||
        !setMode(tree.path(QStringLiteral("rw/manifest.h")), 0444))
        return false;
    if (::geteuid() != 0)
        return true;
    const passwd* nobody = ::getpwnam("nobody");
    return nobody && ::chown(QFile::encodeName(tree.path(QStringLiteral("rw"))).constData(),
                             nobody->pw_uid, gid_t(-1)) == 0;
}

// What the kill and the concurrency tests share: the header at "<dir>/manifest.h", in "rw" or,
// for runs without root's privileges, in "ro", which they may not write (setUpUnwritable()); and
// a second tree without the first .glslp text, whose header differs from the reference header in
// the values of the first preset.
struct HeaderRace {
    bool readOnlyDirectory = false;
    TestTree tree;
    ReferenceTreeCopy otherTree;
    TestTree scratch;
    QString dir;
    QString out;
    QString otherOut; // the second tree's header, made once
    QByteArray otherHeader;

    explicit HeaderRace(bool readOnly) : readOnlyDirectory(readOnly) {}
    ~HeaderRace() { setMode(tree.path(QStringLiteral("ro")), 0755); }

    // Makes the trees and the second header; false when that failed.
    bool prepare() {
        if (!setUpUnwritable(tree))
            return false;
        dir = tree.path(readOnlyDirectory ? QStringLiteral("ro") : QStringLiteral("rw"));
        out = dir + QStringLiteral("/manifest.h");
        if (!QFile::remove(otherTree.path(kGlslp)) || !setMode(otherTree.root(), 0755))
            return false;
        otherOut = scratch.path(QStringLiteral("other.h"));
        if (runLoomcast(job(otherTree.root(), otherOut)).status != 0)
            return false;
        otherHeader = readFile(otherOut);
        return true;
    }

    // The command line of a run from `shaders` to `out`: unprivileged for the read-only directory.
    std::pair<QString, QStringList> command(const QString& shaders) const {
        return readOnlyDirectory ? unprivilegedCommand(job(shaders, out))
                                 : std::pair{QStringLiteral(LOOMCAST_BINARY), job(shaders, out)};
    }
};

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

    void fileSizeLimit();
    void standardOutputPipes_data();
    void standardOutputPipes();
    void descriptorsNotInherited_data();
    void descriptorsNotInherited();
    void outputPathBytes();
    void killedRunsLeaveOldOrNewHeader_data();
    void killedRunsLeaveOldOrNewHeader();
    void concurrentRuns_data();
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

    const ReferenceTreeCopy tree;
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
    const ReferenceTreeCopy tree;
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
    const ReferenceTreeCopy tree;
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
    const ReferenceTreeCopy tree;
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
    const ReferenceTreeCopy tree;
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
    const ReferenceTreeCopy tree;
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

// A file-size limit with the default action of SIGXFSZ, which would end the process.
void TestHostile::fileSizeLimit() {
    TestTree tree;
    const QString out = tree.write(QStringLiteral("manifest.h"), kOldHeader);
    const QByteArrayList before = snapshot(tree.root());
    QProcess process;
    process.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        limitFileSize(8192);
    });
    const Run r = runProcess(process, QStringLiteral(LOOMCAST_BINARY), job(kReferenceTree, out));
    QCOMPARE(r.err, failedToWrite(out));
    QCOMPARE(r.status, 1);
    QCOMPARE(snapshot(tree.root()), before);
}

// Standard output a pipe, also one whose reader is gone before the run starts, with SIGPIPE at
// its default action: a note that cannot be written does not stop the run, a header that
// cannot be written fails it with a message.
void TestHostile::standardOutputPipes_data() {
    QTest::addColumn<bool>("headerToStandardOutput");
    QTest::addColumn<bool>("readerGone");
    QTest::newRow("header to /dev/stdout") << true << false;
    QTest::newRow("header to /dev/stdout, reader gone") << true << true;
    QTest::newRow("notes only, reader gone") << false << true;
}

void TestHostile::standardOutputPipes() {
    QFETCH(bool, headerToStandardOutput);
    QFETCH(bool, readerGone);
    if (!QFileInfo::exists(QStringLiteral("/dev/stdout")))
        QSKIP("no /dev/stdout here");
    QVERIFY(!referenceOut.isEmpty());

    TestTree tree;
    const QString file = tree.write(QStringLiteral("manifest.h"), kOldHeader);
    const QString out = headerToStandardOutput ? QStringLiteral("/dev/stdout") : file;
    int ends[2];
    QVERIFY(::pipe2(ends, O_CLOEXEC) == 0);
    ::close(ends[0]);
    QProcess process;
    process.setChildProcessModifier([readerGone, writeEnd = ends[1]] {
        std::signal(SIGPIPE, SIG_DFL);
        if (readerGone)
            ::dup2(writeEnd, STDOUT_FILENO);
    });
    const Run r = runProcess(process, QStringLiteral(LOOMCAST_BINARY), job(kReferenceTree, out));
    ::close(ends[1]);

    QCOMPARE(r.err, headerToStandardOutput && readerGone ? failedToWrite(out) : QByteArray());
    QCOMPARE(r.status, headerToStandardOutput && readerGone ? 1 : 0);
    QByteArray difference;
    if (!readerGone) {
        QVERIFY2(sameText(r.out, referenceOut + referenceHeader, &difference),
                 difference.constData());
    }
    QVERIFY2(sameText(readFile(file), headerToStandardOutput ? kOldHeader : referenceHeader,
                      &difference),
             difference.constData());
}

// A descriptor the run was not given is not written, also when one the process opened itself
// (Qt's event descriptor, which takes the lowest free number) has its number by now.
void TestHostile::descriptorsNotInherited_data() {
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("closed");
    QTest::newRow("/dev/fd/3 without a descriptor 3") << QStringLiteral("/dev/fd/3") << 3;
    QTest::newRow("/dev/stdout with standard output closed")
        << QStringLiteral("/dev/stdout") << int(STDOUT_FILENO);
}

void TestHostile::descriptorsNotInherited() {
    QFETCH(QString, out);
    QFETCH(int, closed);
    if (!QFileInfo::exists(QStringLiteral("/proc/self/fd")))
        QSKIP("no /proc/self/fd here");
    QProcess process;
    process.setChildProcessModifier([closed] { ::close(closed); });
    const Run r = runProcess(process, QStringLiteral(LOOMCAST_BINARY), job(kReferenceTree, out));
    QCOMPARE(r.err, failedToOpen(out));
    QCOMPARE(r.status, 1);
}

// The bytes of an --out argument name the file, also when they are no valid UTF-8.
void TestHostile::outputPathBytes() {
    TestTree tree;
    const QByteArray name = QFile::encodeName(tree.root()) + "/h\xff.h";
    const QStringList script = {QStringLiteral("-c"),
                                QStringLiteral("exec \"$0\" --shaders-dir \"$1\" "
                                               "--out \"$2/$(printf 'h\\377.h')\""),
                                QStringLiteral(LOOMCAST_BINARY), kReferenceTree, tree.root()};
    const Run r = run(QStringLiteral("/bin/bash"), script);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QFile file;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    QVERIFY(file.readAll() == referenceHeader);
    QVERIFY(::unlink(name.constData()) == 0);
    // Not the file whose name has the byte turned into U+FFFD.
    QVERIFY(!QFileInfo::exists(tree.path(QStringLiteral("h\uFFFD.h"))));
}

// Kills and concurrent runs, where a temporary file can be made beside the header and where
// it cannot: there the runs fail, and the old header must stay exactly as it was.
void TestHostile::killedRunsLeaveOldOrNewHeader_data() {
    QTest::addColumn<bool>("readOnlyDirectory");
    QTest::newRow("writable directory") << false;
    QTest::newRow("read-only directory, writable header") << true;
}

void TestHostile::killedRunsLeaveOldOrNewHeader() {
    QFETCH(bool, readOnlyDirectory);
    if (readOnlyDirectory && !canRunUnprivileged())
        QSKIP("cannot run the generator as an unprivileged user here");
    HeaderRace race(readOnlyDirectory);
    QVERIFY(race.prepare());
    const QString& dir = race.dir;
    const QString& out = race.out;
    // The old header, the second tree's, differs from the new one.
    const QString& oldOut = race.otherOut;
    const QByteArray& oldHeader = race.otherHeader;
    QVERIFY(oldHeader != referenceHeader);

    // The kills fall anywhere in the time one whole run takes.
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(runLoomcast(job(kReferenceTree, race.scratch.path(QStringLiteral("timed.h")))).status,
             0);
    const qint64 runNanoseconds = clock.nsecsElapsed();

    // A killed run cannot remove its temporary file; the only name it may leave is the one the
    // save uses, a dot, the target's name, loomcast's marker and a random suffix, holding the
    // start of the new header (the next run that writes the header removes it).
    // Where the file system has unnamed files, it is named only once complete.
    const int unnamed = ::open(QFile::encodeName(dir).constData(), O_TMPFILE | O_WRONLY, 0600);
    const bool namedOnlyWhenComplete = unnamed >= 0;
    if (unnamed >= 0)
        ::close(unnamed);
    const QRegularExpression temporaryName(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(\.manifest\.h\.loomcast-tmp\.[A-Za-z0-9]{6})")));
    QRandomGenerator random(20240611);
    const auto [program, arguments] = race.command(kReferenceTree);
    for (int i = 0; i < 20; ++i) {
        QVERIFY(setMode(dir, 0755));
        QFile::remove(out);
        QVERIFY(QFile::copy(oldOut, out));
        QVERIFY(setMode(out, 0666));
        QVERIFY(setMode(dir, readOnlyDirectory ? 0555 : 0755));
        QProcess process;
        process.start(program, arguments);
        QVERIFY(process.waitForStarted());
        std::this_thread::sleep_for(std::chrono::nanoseconds(random.bounded(runNanoseconds + 1)));
        process.kill();
        if (process.state() != QProcess::NotRunning)
            QVERIFY(process.waitForFinished());

        const QByteArray header = readFile(out);
        QVERIFY2(header == oldHeader || (header == referenceHeader && !readOnlyDirectory),
                 qPrintable(QStringLiteral("run %1 left a mixed header").arg(i)));
        const QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                      QDir::Hidden | QDir::System);
        for (const QString& name : names) {
            if (name == QLatin1StringView("manifest.h"))
                continue;
            QVERIFY2(temporaryName.match(name).hasMatch() && !readOnlyDirectory,
                     qPrintable(QStringLiteral("run %1 left %2").arg(i).arg(name)));
            const QByteArray left = readFile(dir + u'/' + name);
            QVERIFY(namedOnlyWhenComplete ? left == referenceHeader
                                          : referenceHeader.startsWith(left));
            QVERIFY(QFile::remove(dir + u'/' + name));
        }
    }
    if (readOnlyDirectory)
        return;

    // Such a leftover does not disturb the next run, which leaves it alone.
    const QString stale = race.tree.write(QStringLiteral("rw/manifest.h.Zz9Yy8"), "partial");
    const Run r = runLoomcast(job(kReferenceTree, out));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.status, 0);
    QVERIFY(readFile(out) == referenceHeader);
    QCOMPARE(readFile(stale), QByteArray("partial"));
}

// Runs writing one header at once, half of them from the second tree. Without unnamed files
// (the fault shim refuses O_TMPFILE, and holds each temporary it sees created by name for 20 ms
// before its creation returns, before the run can lock it), every temporary is named from its
// creation, and the runs' removals of leftovers meet each other's temporaries unlocked.
void TestHostile::concurrentRuns_data() {
    QTest::addColumn<bool>("readOnlyDirectory");
    QTest::addColumn<int>("runs");
    QTest::addColumn<bool>("withoutUnnamedFiles");
    QTest::newRow("writable directory") << false << 2 << false;
    QTest::newRow("read-only directory, writable header") << true << 2 << false;
    QTest::newRow("writable directory, eight runs without unnamed files") << false << 8 << true;
}

void TestHostile::concurrentRuns() {
    QFETCH(bool, readOnlyDirectory);
    QFETCH(int, runs);
    QFETCH(bool, withoutUnnamedFiles);
    if (readOnlyDirectory && !canRunUnprivileged())
        QSKIP("cannot run the generator as an unprivileged user here");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (withoutUnnamedFiles) {
#ifdef LOOMCAST_FAULT_SHIM
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(LOOMCAST_FAULT_SHIM));
        environment.insert(QStringLiteral("LOOMCAST_SHIM_NO_TMPFILE"), QStringLiteral("1"));
#else
        QSKIP("no fault shim in this build");
#endif
    }
    // The runs of odd number write a different header, from the tree without the first .glslp
    // text.
    HeaderRace race(readOnlyDirectory);
    QVERIFY(race.prepare());
    const QString& dir = race.dir;
    const QString& out = race.out;
    const QByteArray& otherHeader = race.otherHeader;
    const std::pair<QString, QStringList> commands[2] = {race.command(kReferenceTree),
                                                         race.command(race.otherTree.root())};
    // Over an existing header and, where a header can be made, over none, in turn.
    for (int round = 0; round < 4; ++round) {
        QVERIFY(setMode(dir, 0755));
        QFile::remove(out);
        if (round % 2 == 0 || readOnlyDirectory) {
            race.tree.write(QStringLiteral("%1/manifest.h").arg(QFileInfo(dir).fileName()),
                            kOldHeader);
            QVERIFY(setMode(out, 0666));
        }
        QVERIFY(setMode(dir, readOnlyDirectory ? 0555 : 0755));
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < runs; ++i) {
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->setProcessEnvironment(environment);
            processes.back()->start(commands[i % 2].first, commands[i % 2].second);
        }
        int succeeded = 0;
        for (const std::unique_ptr<QProcess>& process : processes) {
            QVERIFY(process->waitForFinished());
            const QByteArray err = process->readAllStandardError();
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            if (process->exitCode() == 0) {
                QCOMPARE(err, QByteArray());
                ++succeeded;
            } else {
                QCOMPARE(process->exitCode(), 1);
                QCOMPARE(err, failedToOpen(out));
            }
        }
        const QByteArray header = readFile(out);
        if (readOnlyDirectory) {
            QCOMPARE(succeeded, 0);
            QCOMPARE(header, kOldHeader);
        } else {
            QCOMPARE(succeeded, runs);
            QVERIFY2(header == referenceHeader || header == otherHeader,
                     qPrintable(QStringLiteral("round %1 left a mixed header").arg(round)));
        }
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                     QDir::System),
                 QStringList{QStringLiteral("manifest.h")});
    }
}

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
