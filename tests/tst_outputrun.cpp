// The writer: every kind of output target, what a save prints and what the tree holds afterwards;
// the permissions and the time stamp a replaced file keeps; and the refusal of outputs that would
// destroy an input of the run or another output.

#include "CapturedOutput.h"
#include "FileDescriptor.h"
#include "FileLimits.h"
#include "InputRun.h"
#include "OutputRun.h"
#include "Sockets.h"
#include "TestTree.h"
#include "TreeSnapshot.h"
#include "WriteFailures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The bytes a row saves: some 5 KiB of lines, more than the file-size limit of a row allows.
QByteArray newBytes() {
    QByteArray bytes;
    for (int line = 0; line < 200; ++line)
        bytes += "line " + QByteArray::number(line).rightJustified(3, '0') + " of the new file\n";
    return bytes;
}

const QByteArray kNewBytes = newBytes();

QByteArray native(const TestTree& tree, const QString& relative) {
    return QFile::encodeName(tree.path(relative));
}

// The outputs of one row, made in the tree, as the command line would give them.
using Outputs = std::function<QList<QByteArray>(const TestTree&)>;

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

// Saves `bytes` at `path` as a run of its own saves an output.
template <typename Path>
bool save(const Path& path, const QByteArray& bytes) {
    loomcast::Diagnostics diagnostics;
    loomcast::OutputRun outputs(diagnostics);
    return outputs.writeOutputFile(path, bytes);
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
    // The process's descriptors before the setup opened its own, when it noted them; else every
    // descriptor it opened counts as one the process began with.
    std::optional<std::vector<int>> inherited;
    QByteArray skip;                     // why the row cannot run here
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

Q_DECLARE_METATYPE(Outputs)
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Outcome)

class TestOutputRun : public QObject {
    Q_OBJECT

private slots:
    // The new file takes the place of the old with the old one's permissions, also those of a
    // file only root may write.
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
        QVERIFY(save(out, kNewBytes));
        QCOMPARE(readFile(out), kNewBytes);
        struct stat status;
        QVERIFY(::stat(name.constData(), &status) == 0);
        QCOMPARE(uint(status.st_mode & 07777), mode);
    }

    // A file is compared with the bytes a block (16 KiB) at a time: a file of several blocks
    // that holds them is left as it was, one that differs in its last byte is written.
    void unchangedFileKeepsTime_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("changedAt"); // the byte a second save changes
        QTest::newRow("one block") << kNewBytes << 100;
        const QByteArray blocks = kNewBytes.repeated(10);
        QTest::newRow("several blocks, the last byte changed") << blocks << int(blocks.size() - 1);
    }

    void unchangedFileKeepsTime() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, changedAt);
        TestTree tree;
        const QString out = tree.write(QStringLiteral("out.h"), bytes);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), QTimeZone::UTC);
#else
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
#endif
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        file.close();

        QVERIFY(save(out, bytes));
        QCOMPARE(QFileInfo(out).lastModified().toUTC(), old);

        // One changed byte is written.
        QByteArray changed = bytes;
        changed[changedAt] = '#';
        QVERIFY(save(out, changed));
        QVERIFY(QFileInfo(out).lastModified().toUTC() != old);
        QCOMPARE(readFile(out), changed);
    }

    // Every kind of output target: what the save prints, and what the tree holds afterwards,
    // which is the tree as it was with at most the one file that takes the new bytes.
    void outputTargets_data();
    void outputTargets();

    void outputsOverInputs_data();
    void outputsOverInputs();
    void writtenWhereChecked();
    void leftoverRemoved_data();
    void leftoverRemoved();
    void longestNameReplaced();
    void writesIntoDependedDirectory_data();
    void writesIntoDependedDirectory();
    void newFileHasNoTemporaryName();
    void rewrittenOutputsGetTheRunTime();
    void nothingWrittenAfterALibraryMessage();
};

void TestOutputRun::outputTargets_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray header = kNewBytes;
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
        tree.link("real/out.h", QStringLiteral("link.h"));
        return Scene{native(tree, QStringLiteral("link.h")), QStringLiteral("real/out.h")};
    });
    add("dangling link: creates the file it names", Outcome::Saved, [](const TestTree& tree) {
        QDir(tree.root()).mkdir(QStringLiteral("real"));
        tree.link("real/out.h", QStringLiteral("link.h"));
        return Scene{native(tree, QStringLiteral("link.h")), QStringLiteral("real/out.h")};
    });
    // The kernel reads a relative link text from the link's directory as it really is, after
    // the linked directories that led there: here b/c, not a.
    add("link inside a linked directory", Outcome::Saved, [old](const TestTree& tree) {
        tree.write(QStringLiteral("b/c/hdr.h"), old);
        QDir(tree.root()).mkpath(QStringLiteral("a"));
        QDir(tree.root()).mkpath(QStringLiteral("b/c/real"));
        tree.link("../b/c/real", QStringLiteral("a/dirlink"));
        tree.link("../hdr.h", QStringLiteral("b/c/real/manifest.h"));
        return Scene{native(tree, QStringLiteral("a/dirlink/manifest.h")),
                     QStringLiteral("b/c/hdr.h")};
    });
    add("link text climbs out of a linked directory", Outcome::Saved, [old](const TestTree& tree) {
        tree.write(QStringLiteral("b/c/hdr.h"), old);
        QDir(tree.root()).mkpath(QStringLiteral("a"));
        QDir(tree.root()).mkpath(QStringLiteral("b/c/real"));
        tree.link("../b/c/real", QStringLiteral("a/dirlink"));
        tree.link("a/dirlink/../hdr.h", QStringLiteral("out.h"));
        return Scene{native(tree, QStringLiteral("out.h")), QStringLiteral("b/c/hdr.h")};
    });
    add("path climbs out of a linked directory", Outcome::Saved, [old](const TestTree& tree) {
        tree.write(QStringLiteral("b/c/hdr.h"), old);
        QDir(tree.root()).mkpath(QStringLiteral("b/c/real"));
        tree.link("b/c/real", QStringLiteral("dirlink"));
        return Scene{native(tree, QStringLiteral("dirlink/../hdr.h")), QStringLiteral("b/c/hdr.h")};
    });
    // The kernel follows at most 40 links in one path.
    for (const int links : {40, 41}) {
        const QByteArray row = QByteArray::number(links) + " links in a row";
        QTest::newRow(row.constData()) << Setup([links](const TestTree& tree) {
            for (int i = 0; i < links; ++i)
                tree.link("l" + QByteArray::number(i + 1), QStringLiteral("l%1").arg(i));
            return Scene{native(tree, QStringLiteral("l0")),
                         links <= 40 ? QStringLiteral("l%1").arg(links) : QString()};
        }) << (links <= 40 ? Outcome::Saved : Outcome::OpenFailed)
                                       << header;
    }
    add("link loop at the path", Outcome::OpenFailed, [](const TestTree& tree) {
        tree.link("b.h", QStringLiteral("a.h"));
        tree.link("a.h", QStringLiteral("b.h"));
        return Scene{native(tree, QStringLiteral("a.h"))};
    });
    add("link loop in the directory part", Outcome::OpenFailed, [](const TestTree& tree) {
        tree.link("loop", QStringLiteral("loop"));
        return Scene{native(tree, QStringLiteral("loop/out.h"))};
    });
    add("link to a directory", Outcome::OpenFailed, [](const TestTree& tree) {
        QDir(tree.root()).mkdir(QStringLiteral("dir"));
        tree.link("dir", QStringLiteral("link.h"));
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
        tree.link("/dev/fd/" + QByteArray::number(fd), QStringLiteral("out.h"));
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
        std::vector<int> inherited = loomcast::openDescriptors();
        const int fd = openLogForAppending(tree);
        Scene scene{"/dev/fd/" + QByteArray::number(fd)};
        scene.inherited = std::move(inherited);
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

void TestOutputRun::outputTargets() {
    QFETCH(Setup, setup);
    QFETCH(Outcome, outcome);
    QFETCH(QByteArray, bytes);

    TestTree tree;
    Scene scene = setup(tree);
    if (!scene.skip.isEmpty())
        QSKIP(scene.skip.constData());
    loomcast::Diagnostics diagnostics({}, loomcast::Diagnostics::Keep);
    loomcast::OutputRun outputs(diagnostics, scene.inherited.value_or(loomcast::openDescriptors()));
    const QByteArrayList before = snapshot(tree.root());

    bool ok = false;
    QByteArray out;
    {
        // What reaches the process's standard output through its descriptor.
        CapturedOutput captured;
        {
            const UserForAccess user(scene.user);
            ok = outputs.writeOutputFile(scene.path, bytes);
        }
        out = captured.standardOutput();
    }
    const QByteArray err = diagnostics.keptErrors();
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

// The run read "vulkan/components/a.slang" and "p.glslp", found "b.frag" in place of a missing
// "b.slang", and found "gone.glslp" missing.
void TestOutputRun::outputsOverInputs_data() {
    QTest::addColumn<Outputs>("outputs");
    QTest::addColumn<QByteArray>("message");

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
            QDir(tree.root()).mkdir(u"out"_s);
            tree.link("../vulkan/components/a.slang", u"out/link.h"_s);
            return QList<QByteArray>{native(tree, u"out/link.h"_s)};
        });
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
            tree.link("m.h", u"out/m.d"_s);
            return QList<QByteArray>{native(tree, u"out/m.h"_s), native(tree, u"out/m.d"_s)};
        });
    row("graph and depfile at one file by two spellings",
        "'@/out/../out/m.d' is named by two outputs", [](const TestTree& tree) {
            QDir(tree.root()).mkdir(u"out"_s);
            return QList<QByteArray>{native(tree, u"out/m.h"_s), native(tree, u"out/m.d"_s),
                                     native(tree, u"out/../out/m.d"_s)};
        });
    // Files that are not regular are written through, never replaced.
    row("graph and depfile both /dev/null", "", [](const TestTree& tree) {
        return QList<QByteArray>{native(tree, u"out/m.h"_s), "/dev/null", "/dev/null"};
    });
    // A graph directory the run will make: its files are told apart by name.
    row("depfile at the index of a graph directory not yet there",
        "'@/newgd/index.html' is named by two outputs", [](const TestTree& tree) {
            return QList<QByteArray>{native(tree, u"out/m.h"_s), native(tree, u"newgd/a.dot"_s),
                                     native(tree, u"newgd/index.html"_s),
                                     native(tree, u"newgd/index.html"_s)};
        });
    row("the same new name under missing directories, by two spellings",
        "'@/new/./gd//index.html' is named by two outputs", [](const TestTree& tree) {
            return QList<QByteArray>{native(tree, u"new/gd/index.html"_s),
                                     native(tree, u"new/./gd//index.html"_s)};
        });
    row("other names under a missing directory", "", [](const TestTree& tree) {
        return QList<QByteArray>{native(tree, u"newgd/a.dot"_s), native(tree, u"newgd/b.dot"_s),
                                 native(tree, u"newgd/index.html"_s)};
    });
    // An inherited descriptor on a regular file (/dev/stdout redirected to g.dot) writes that
    // file, so another output that replaces it would lose the first.
    row("header through a descriptor open on the file the graph replaces",
        "'@/out/g.dot' is named by two outputs", [](const TestTree& tree) {
            const int fd = ::open(tree.write(u"out/g.dot"_s, "").toLocal8Bit().constData(),
                                  O_WRONLY | O_CLOEXEC);
            return QList<QByteArray>{"/dev/fd/" + QByteArray::number(fd),
                                     native(tree, u"out/g.dot"_s)};
        });
}

void TestOutputRun::outputsOverInputs() {
    QFETCH(Outputs, outputs);
    QFETCH(QByteArray, message);

    TestTree tree;
    loomcast::InputRun run;
    run.readTextFile(tree.component(u"a"_s, "void main() {}\n"));
    run.readTextFile(tree.write(u"p.glslp"_s, "parameters = \"\"\n"));
    tree.component(u"b"_s, "", u"frag"_s);
    QVERIFY(!run.pathExists(tree.path(u"vulkan/components/b.slang"_s)));
    QVERIFY(run.pathExists(tree.path(u"vulkan/components/b.frag"_s)));
    QVERIFY(!run.pathExists(tree.path(u"gone.glslp"_s)));

    // A descriptor a row opens counts as one the process began with.
    const QList<QByteArray> paths = outputs(tree);
    loomcast::Diagnostics diagnostics({}, loomcast::Diagnostics::Keep);
    loomcast::OutputRun written(diagnostics);
    const bool accepted = written.checkOutputPaths(paths, run.inputs());
    const QByteArray printed = diagnostics.keptErrors();
    const QByteArray expected =
        message.isEmpty()
            ? QByteArray()
            : "loomcast: " + message.replace('@', QFile::encodeName(tree.root())) + '\n';
    QCOMPARE(printed, expected);
    QCOMPARE(accepted, message.isEmpty());
}

// The path is resolved once, by the check: a link switched to an input between the check and
// the write does not lead the write there.
void TestOutputRun::writtenWhereChecked() {
    TestTree tree;
    loomcast::InputRun run;
    loomcast::Diagnostics diagnostics;
    loomcast::OutputRun outputs(diagnostics);
    const QString input = tree.component(u"a"_s, "void main() {}\n");
    run.readTextFile(input);
    const QString safe = tree.write(u"out/safe.h"_s, "old\n");
    tree.link("safe.h", u"out/lnk"_s);
    const QByteArray lnk = native(tree, u"out/lnk"_s);
    QVERIFY(outputs.checkOutputPaths({lnk}, run.inputs()));
    QVERIFY(QFile::remove(tree.path(u"out/lnk"_s)));
    tree.link("../vulkan/components/a.slang", u"out/lnk"_s);
    QVERIFY(outputs.writeOutputFile(lnk, kNewBytes));
    QCOMPARE(readFile(safe), kNewBytes);
    QCOMPARE(readFile(input), QByteArray("void main() {}\n"));
}

// A temporary file left beside an output by a run killed between naming and renaming has the
// output's name, loomcast's marker and a random suffix, and the next run that writes the output
// removes it, whether it then replaces the output, leaves it as it was or makes it anew; one
// that a live run holds locked (it is about to rename it) stays.
void TestOutputRun::leftoverRemoved_data() {
    QTest::addColumn<QByteArray>("before"); // the output's bytes before, or none
    QTest::addColumn<bool>("held");         // a live run holds the temporary's lock
    QTest::addColumn<int>("more");          // more leftovers, each removed
    QTest::newRow("output replaced") << QByteArray("old\n") << false << 0;
    QTest::newRow("output left as it was") << kNewBytes << false << 0;
    QTest::newRow("output made anew") << QByteArray() << false << 0;
    QTest::newRow("a live run's temporary stays") << QByteArray("old\n") << true << 0;
    // Removed as the listing meets them, which goes on over the rest.
    QTest::newRow("many leftovers") << QByteArray("old\n") << false << 500;
}

void TestOutputRun::leftoverRemoved() {
    QFETCH(QByteArray, before);
    QFETCH(bool, held);
    QFETCH(int, more);
    TestTree tree;
    QDir(tree.root()).mkdir(u"out"_s);
    if (!before.isEmpty())
        tree.write(u"out/m.h"_s, before);
    for (int i = 0; i < more; ++i)
        tree.write(u"out/.m.h.loomcast-tmp.x%1"_s.arg(i, 5, 10, QChar(u'0')), "left");
    const QString leftover = tree.write(u"out/.m.h.loomcast-tmp.a1B2c3"_s, "half a head");
    // Names that are not loomcast's temporaries of m.h are never touched.
    const QStringList others{u".m.h.loomcast-tmp.short"_s, u".m.hh.loomcast-tmp.a1B2c3"_s};
    for (const QString& other : others)
        tree.write(u"out/"_s + other, "not ours");
    const loomcast::Descriptor lock(::open(QFile::encodeName(leftover).constData(), O_RDONLY));
    QVERIFY(lock.valid());
    if (held)
        QCOMPARE(::flock(lock.get(), LOCK_EX), 0);
    QVERIFY(save(tree.path(u"out/m.h"_s), kNewBytes));
    QCOMPARE(QFileInfo::exists(leftover), held);
    QCOMPARE(readFile(tree.path(u"out/m.h"_s)), kNewBytes);
    QStringList expected = others;
    expected.append(u"m.h"_s);
    if (held)
        expected.append(u".m.h.loomcast-tmp.a1B2c3"_s);
    expected.sort();
    QStringList names =
        QDir(tree.path(u"out"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    QCOMPARE(names, expected);
}

// An output whose name is as long as the directory allows is still replaced: its temporary
// takes as much of the name as leaves room for the marker and the suffix.
void TestOutputRun::longestNameReplaced() {
    TestTree tree;
    QDir(tree.root()).mkdir(u"out"_s);
    const long longest =
        ::pathconf(QFile::encodeName(tree.path(u"out"_s)).constData(), _PC_NAME_MAX);
    QVERIFY(longest > 0);
    const QString name(int(longest), u'n');
    const QString out = tree.write(u"out/"_s + name, "old\n");
    QVERIFY(save(out, kNewBytes));
    QCOMPARE(readFile(out), kNewBytes);
    QCOMPARE(
        QDir(tree.path(u"out"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{name});
}

// Only an output made or renamed in a directory the run depended on changes that directory
// (and so stops the run's time stamp): not one that holds its bytes already, not an existing
// stamp, which is touched in place, and nothing in a directory the run did not depend on.
void TestOutputRun::writesIntoDependedDirectory_data() {
    QTest::addColumn<QByteArray>("before"); // the output's bytes before; null for none
    QTest::addColumn<bool>("stamp");
    QTest::addColumn<bool>("depended");
    QTest::addColumn<bool>("changes");
    QTest::newRow("made anew") << QByteArray() << false << true << true;
    QTest::newRow("replaced") << QByteArray("old\n") << false << true << true;
    QTest::newRow("left as it was") << kNewBytes << false << true << false;
    QTest::newRow("a stamp made anew") << QByteArray() << true << true << true;
    QTest::newRow("an existing stamp") << QByteArray("") << true << true << false;
    QTest::newRow("replaced in another directory")
        << QByteArray("old\n") << false << false << false;
}

void TestOutputRun::writesIntoDependedDirectory() {
    QFETCH(QByteArray, before);
    QFETCH(bool, stamp);
    QFETCH(bool, depended);
    QFETCH(bool, changes);
    TestTree tree;
    QDir(tree.root()).mkdir(u"out"_s);
    QDir(tree.root()).mkdir(u"other"_s);
    if (!before.isNull())
        tree.write(u"out/m.h"_s, before);
    const QByteArray path = native(tree, u"out/m.h"_s);
    const QList<loomcast::RenderedOutput> outputs{
        stamp ? loomcast::RenderedOutput(path, {}, loomcast::RenderedOutput::Stamp)
              : loomcast::RenderedOutput(path, kNewBytes)};
    // The run depended on the directory that holds a path it found missing.
    loomcast::InputRun run;
    run.pathExists(tree.path(depended ? u"out/x.glslp"_s : u"other/x.glslp"_s));
    loomcast::Diagnostics diagnostics;
    loomcast::OutputRun written(diagnostics);
    QVERIFY(written.checkOutputPaths({path}, run.inputs()));
    QCOMPARE(written.writesInto(run, outputs), changes);
}

// A new output is the unnamed file linked straight to its name: the directory never holds a
// temporary name for it (its inode is that of the file written, linked once).
void TestOutputRun::newFileHasNoTemporaryName() {
    TestTree tree;
    const QString out = tree.path(u"out/m.h"_s);
    QDir(tree.root()).mkdir(u"out"_s);
    QVERIFY(save(out, kNewBytes));
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(out).constData(), &status), 0);
    QCOMPARE(status.st_nlink, nlink_t(1));
    QCOMPARE(
        QDir(tree.path(u"out"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{u"m.h"_s});
}

// Once the run clock is started, every output the run rewrites and the stamp get its time
// stamp, from before the run, older than a file saved after the start; an output left as it
// was keeps its own.
void TestOutputRun::rewrittenOutputsGetTheRunTime() {
    TestTree tree;
    const QString kept = tree.write(u"out/kept.h"_s, kNewBytes);
    const QString old = tree.write(u"out/old.h"_s, "old\n");
    const timespec past[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(kept).constData(), past, 0), 0);
    loomcast::Diagnostics diagnostics;
    loomcast::OutputRun outputs(diagnostics);
    outputs.startRunClock(native(tree, u"out"_s));
    const QString saved = tree.write(u"saved.glslp"_s, "x\n");
    QVERIFY(outputs.writeOutputFile(kept, kNewBytes));
    QVERIFY(outputs.writeOutputFile(old, kNewBytes));
    QVERIFY(outputs.writeOutputFile(tree.path(u"out/new.h"_s), kNewBytes));
    QVERIFY(outputs.writeStamp(native(tree, u"out/run.stamp"_s)));
    const auto mtime = [](const QString& path) {
        struct stat status {};
        ::stat(QFile::encodeName(path).constData(), &status);
        return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    };
    const qint64 runTime = mtime(tree.path(u"out/run.stamp"_s));
    QCOMPARE(mtime(kept), qint64(1000000000) * 1000000000);
    QCOMPARE(mtime(old), runTime);
    QCOMPARE(mtime(tree.path(u"out/new.h"_s)), runTime);
    QVERIFY(runTime < mtime(saved));
}

// A library message the run did not expect (a Qt warning) may stand for a wrong result: the run
// writes nothing after it.
void TestOutputRun::nothingWrittenAfterALibraryMessage() {
    TestTree tree;
    const QString out = tree.write(u"out.h"_s, "old\n");
    loomcast::Diagnostics diagnostics({}, loomcast::Diagnostics::Keep);
    loomcast::OutputRun outputs(diagnostics);
    diagnostics.reportLibraryMessage(u"QString::arg: Argument missing"_s);
    QCOMPARE(diagnostics.keptErrors(), QByteArray("loomcast: QString::arg: Argument missing\n"));
    QList<loomcast::RenderedOutput> written;
    written.append({QFile::encodeName(out), kNewBytes});
    QVERIFY(!outputs.writeOutputs(written));
    QCOMPARE(readFile(out), QByteArray("old\n"));
    QCOMPARE(diagnostics.keptErrors(), QByteArray("loomcast: QString::arg: Argument missing\n"));
}

QTEST_GUILESS_MAIN(TestOutputRun)
#include "tst_outputrun.moc"
