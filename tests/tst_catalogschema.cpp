// The catalog's JSON Schema: its bytes, and the keys docs/catalog.md lists against the schema's.
// A real validator checks examples/catalog.toml and broken copies of it against the schema the
// build writes (tests/schema/check.py).

#include "CatalogSchema.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keys of the first column of each key table in docs/catalog.md, by the record it is about:
// "top" for the table of top-level keys, else the word after "A " of the paragraph above the
// table ("preset", "pass", "parameter"). A cell may name several keys ("`scaleX`, `scaleY`").
QMap<QString, QStringList> documentedKeys() {
    static const QRegularExpression kKey(QStringLiteral("`([A-Za-z]+)`"));
    static const QRegularExpression kRecord(QStringLiteral("^A (preset|pass|parameter)\\b"));
    const QString text =
        QString::fromUtf8(readFile(QStringLiteral(LOOMCAST_SOURCE_DIR "/docs/catalog.md")));
    QMap<QString, QStringList> keys;
    QString record;
    QString above; // the first line of the paragraph above
    bool inTable = false;
    bool blank = true;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('|'))) {
            inTable = false;
            if (blank && !line.trimmed().isEmpty())
                above = line;
            blank = line.trimmed().isEmpty();
            continue;
        }
        blank = true;
        if (!inTable) { // the header row
            inTable = true;
            const QRegularExpressionMatch match = kRecord.match(above);
            record = above.contains(QLatin1String("top-level keys")) ? QStringLiteral("top")
                     : match.hasMatch() && line.startsWith(QLatin1String("| key |"))
                         ? match.captured(1)
                         : QString();
            continue;
        }
        if (record.isEmpty() || line.startsWith(QLatin1String("|---")))
            continue;
        const QString cell = line.section(QLatin1Char('|'), 1, 1);
        for (const QRegularExpressionMatch& match : kKey.globalMatch(cell))
            keys[record].append(match.captured(1));
    }
    return keys;
}

QStringList sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

class TestCatalogSchema : public QObject {
    Q_OBJECT

private slots:
    void bytes();
    void documentedKeys_data();
    void documentedKeys();
};

// The schema as tests/golden/catalog.schema.json holds it (scripts/update-golden.sh writes it
// again); the first line that differs is shown.
void TestCatalogSchema::bytes() {
    const QByteArray expected =
        readFile(QStringLiteral(LOOMCAST_SOURCE_DIR "/tests/golden/catalog.schema.json"));
    const QByteArray actual = loomcast::renderCatalogSchema();
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype k = 0; k < std::min(a.size(), e.size()); ++k)
        QCOMPARE(a[k], e[k]);
    QCOMPARE(actual, expected);
    QJsonParseError error;
    QJsonDocument::fromJson(actual, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
}

// docs/catalog.md's tables of keys name the keys the schema has, record by record.
void TestCatalogSchema::documentedKeys_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("path"); // to the record's "properties" in the schema
    QTest::newRow("top level") << QStringLiteral("top") << QStringList{};
    for (const char* record : {"preset", "pass", "parameter"}) {
        QTest::newRow(record) << QString::fromLatin1(record)
                              << QStringList{QStringLiteral("definitions"),
                                             QString::fromLatin1(record)};
    }
}

void TestCatalogSchema::documentedKeys() {
    QFETCH(QString, record);
    QFETCH(QStringList, path);
    QJsonObject object = QJsonDocument::fromJson(loomcast::renderCatalogSchema()).object();
    for (const QString& key : path)
        object = object.value(key).toObject();
    const QStringList schema = object.value(QStringLiteral("properties")).toObject().keys();
    QVERIFY(!schema.isEmpty());
    QCOMPARE(sorted(::documentedKeys().value(record)), sorted(schema));
}

QTEST_APPLESS_MAIN(TestCatalogSchema)
#include "tst_catalogschema.moc"
