// The depfile: the Make rule it renders of what the run depended on.

#include "Depfile.h"

#include <QtTest>

class TestDepfile : public QObject {
    Q_OBJECT

private slots:
    void renderDepfile_data();
    void renderDepfile();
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

QTEST_GUILESS_MAIN(TestDepfile)
#include "tst_depfile.moc"
