// The depfile: the Make rule it renders of what the run depended on, or refuses to.

#include "Depfile.h"

#include <QtTest>

#include <utility>

// Qt Test runs the one test slot once per table row. A row fills either the expected depfile or
// the refused path and leaves the other empty, and the slot tells success from failure by that.
class TestDepfile : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the test by the _data suffix, so renaming one means renaming
    // both.
    void renderDepfile_data();
    void renderDepfile();
};

// A target and its inputs, and either the depfile they make or the one line of the path that
// cannot be written in one.
void TestDepfile::renderDepfile_data() {
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QByteArray>("expected");
    // Empty means that rendering must succeed, so a row cannot ask for an empty path to be
    // refused.
    QTest::addColumn<QByteArray>("refused");
    QTest::addColumn<bool>("cmakeNinja"); // read through CMake's rewrite for Ninja

    const auto renders = [](const char* name, const QByteArray& target, const QStringList& inputs,
                            const QByteArray& expected) {
        // Values are streamed in the order of the columns above and with their exact types. The
        // closing false selects DepfileReaders::Any.
        QTest::newRow(name) << target << inputs << expected << QByteArray() << false;
    };
    // `path` refused as an input, and as the target.
    const auto refuses = [](const char* name, const QByteArray& path) {
        // addRow formats its name as printf does, so "colon" becomes "colon in an input" here and
        // "colon in the target" below. The harmless target m.h leaves the input as the sole cause
        // of refusal.
        QTest::addRow("%s in an input", name)
            << QByteArray("m.h") << QStringList{QString::fromUtf8(path)} << QByteArray() << path
            << false;
        QTest::addRow("%s in the target", name)
            << path << QStringList() << QByteArray() << path << false;
    };

    // With no inputs the rule stops at the colon, with no continuation line and no empty rules
    // after it.
    renders("no inputs", "out/m.h", {}, "out/m.h:\n");
    renders("a stamp of the build system's as the target", "b/CMakeFiles/my step.dir/run.stamp",
            {QStringLiteral("/s/a.glslp")},
            "b/CMakeFiles/my\\ step.dir/run.stamp: \\\n  /s/a.glslp\n\n/s/a.glslp:\n");
    // The full shape: each input on its own continued line, then an empty rule per input, set off
    // by blank lines. Such a rule keeps Make from failing when an input has since been deleted.
    // The inputs are given in reverse, and /s sorts first as the prefix of the other.
    renders("one input per line", "/b/m.h", {QStringLiteral("/s/a.glslp"), QStringLiteral("/s")},
            "/b/m.h: \\\n  /s \\\n  /s/a.glslp\n\n/s:\n\n/s/a.glslp:\n");
    // 'B' is 0x42, 'a' 0x61 and 'b' 0x62, so s/B leads, where a sort that ignores case would put
    // s/a first. The repeated s/b appears once in the list and gets one empty rule.
    renders("sorted by code units, each once", "m.h",
            {QStringLiteral("s/b"), QStringLiteral("s/B"), QStringLiteral("s/b"),
             QStringLiteral("s/a")},
            "m.h: \\\n  s/B \\\n  s/a \\\n  s/b\n\ns/B:\n\ns/a:\n\ns/b:\n");
    // Some of these characters pass only because of where they stand: the tilde is not first, no
    // parenthesis comes last, and ']' precedes '['.
    renders("letters, digits and the plain punctuation as they are", "az/AZ/09/+,_.~(){}@!-][",
            {QStringLiteral("s/a+b,c_d.e~f(g)h{i}j@k!l-m]n[o")},
            "az/AZ/09/+,_.~(){}@!-][: \\\n  s/a+b,c_d.e~f(g)h{i}j@k!l-m]n[o\n"
            "\ns/a+b,c_d.e~f(g)h{i}j@k!l-m]n[o:\n");
    renders("blank and hash escaped, dollar doubled", "my out/#1$.h", {QStringLiteral("a b/$x#y")},
            "my\\ out/\\#1$$.h: \\\n  a\\ b/$$x\\#y\n\na\\ b/$$x\\#y:\n");
    renders("a blank inside a path", "m.h", {QStringLiteral("sh x /a")},
            "m.h: \\\n  sh\\ x\\ /a\n\nsh\\ x\\ /a:\n");
    // Case matters: .Phony is an ordinary name, while .PHONY is refused further down.
    renders("a dot name that is no special target", "m.h",
            {QStringLiteral(".Phony"), QStringLiteral(".")},
            "m.h: \\\n  . \\\n  .Phony\n\n.:\n\n.Phony:\n");
    // The expected bytes c3 a9 are UTF-8 for U+00E9, so this row presumes that the local encoding
    // is UTF-8. The target is already bytes and comes out unchanged.
    renders("non-ASCII path in the local encoding", "m\xc3\xa9.h",
            {QStringLiteral("s/caf\u00e9.glslp")},
            "m\xc3\xa9.h: \\\n  s/caf\xc3\xa9.glslp\n\ns/caf\xc3\xa9.glslp:\n");
    renders("a parenthesis that does not end the path", "m.h", {QStringLiteral("s/a(1)/b")},
            "m.h: \\\n  s/a(1)/b\n\ns/a(1)/b:\n");
    renders("a bracket without its partner", "m.h", {QStringLiteral("s/a]b[c")},
            "m.h: \\\n  s/a]b[c\n\ns/a]b[c:\n");
    renders("a tilde after the start", "m.h", {QStringLiteral("s/~a")},
            "m.h: \\\n  s/~a\n\ns/~a:\n");

    // Bytes that some reader takes for syntax, or that end the line: one row per class.
    const std::pair<const char*, const char*> bytes[] = {{"colon", ":"},
                                                         {"equals sign", "="},
                                                         {"semicolon", ";"},
                                                         {"ampersand", "&"},
                                                         {"apostrophe", "'"},
                                                         {"quotation mark", "\""},
                                                         {"question mark", "?"},
                                                         {"asterisk", "*"},
                                                         {"less-than sign", "<"},
                                                         {"greater-than sign", ">"},
                                                         {"caret", "^"},
                                                         {"vertical bar", "|"},
                                                         {"backquote", "`"},
                                                         {"backslash", "\\"},
                                                         {"tab", "\t"},
                                                         {"line feed", "\n"},
                                                         {"carriage return", "\r"},
                                                         {"control byte 0x01", "\x01"},
                                                         {"delete", "\x7f"}};
    // The byte sits mid-path, as in s/a:b, so the refusal comes from the byte itself and not from
    // its position.
    for (const auto& [name, byte] : bytes)
        refuses(name, "s/a" + QByteArray(byte) + "b");
    // Forms Make expands: a user's home, an archive member, a wildcard.
    refuses("tilde at the start", "~root/s");
    // s/a(1)/b renders above; here the same parenthesis is the last character.
    refuses("parenthesis that ends the path", "s/a(1)");
    // As a wildcard this would match s/a1b or s/a2b, unlike s/a]b[c above, where no bracket pair
    // closes.
    refuses("brackets that make a pattern", "s/a[12]b");
    // Forms Make gives a target, which every input is in its empty rule.
    refuses("percent, a pattern rule", "s/100%");
    refuses("a special target", ".PHONY");
    // GNU Make 4.3 folds an escaped blank at the end into the backslash-newline after it.
    refuses("blank at the end (sh x )", "s/sh x ");
    // All three paths are unwritable, and a: would sort first, yet the target is the one reported.
    QTest::newRow("first refused path in order, the target before the inputs")
        << QByteArray("m?.h") << QStringList{QStringLiteral("b:"), QStringLiteral("a:")}
        << QByteArray() << QByteArray("m?.h") << false;
    // Sorted, the inputs are a, a= and b;. The first is fine, so a= is reported although b; comes
    // first in the list.
    QTest::newRow("first refused input in sorted order")
        << QByteArray("m.h")
        << QStringList{QStringLiteral("b;"), QStringLiteral("a"), QStringLiteral("a=")}
        << QByteArray() << QByteArray("a=") << false;
    // CMake writes '#' and '$' unescaped in its copy for Ninja: a link through a directory x#y.
    QTest::newRow("hash through CMake's copy for Ninja")
        << QByteArray("m.h") << QStringList{QStringLiteral("s/x#y/l")} << QByteArray()
        << QByteArray("s/x#y/l") << true;
    // With DepfileReaders::Any a dollar is doubled and accepted, as in the row with $x#y above;
    // only the reader differs here.
    QTest::newRow("dollar through CMake's copy for Ninja")
        << QByteArray("m.h") << QStringList{QStringLiteral("s/a$b")} << QByteArray()
        << QByteArray("s/a$b") << true;
    // Shows that the stricter reader still accepts an escaped blank and yields the usual text.
    QTest::newRow("plain path through CMake's copy for Ninja")
        << QByteArray("m.h") << QStringList{QStringLiteral("s/a b")}
        << QByteArray("m.h: \\\n  s/a\\ b\n\ns/a\\ b:\n") << QByteArray() << true;
}

void TestDepfile::renderDepfile() {
    // QFETCH looks a column up by name and checks its type, so these must match the addColumn
    // calls.
    QFETCH(QByteArray, target);
    QFETCH(QStringList, inputs);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, refused);
    QFETCH(bool, cmakeNinja);

    // Starts non-empty so that the last comparison fails if a refusal leaves the caller's old text
    // in place.
    QByteArray text = "left over";
    loomcast::Diagnostic refusal;
    const bool ok = loomcast::renderDepfile(
        target, inputs, text,
        cmakeNinja ? loomcast::DepfileReaders::CMakeNinja : loomcast::DepfileReaders::Any, refusal);
    // A failed QCOMPARE returns from the slot, so a wrong outcome is reported before its details
    // are compared.
    QCOMPARE(ok, refused.isEmpty());
    // On success refused is empty, so this also checks that no file is named in the diagnostic.
    QCOMPARE(refusal.where.file, refused);
    // The path is quoted byte for byte, so a line feed in it appears raw in the message.
    QCOMPARE(refusal.text,
             refused.isEmpty() ? QByteArray() : "'" + refused + "' cannot be written in a depfile");
    QCOMPARE(text, expected); // nothing of a refused depfile is kept
}

// Runs the tests under QCoreApplication, so no display is needed. The .moc include after it
// supplies the meta-object code for a Q_OBJECT class defined in a source file.
QTEST_GUILESS_MAIN(TestDepfile)
#include "tst_depfile.moc"
