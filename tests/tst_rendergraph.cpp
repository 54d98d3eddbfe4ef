#include <QtTest>

class Tst_rendergraph : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_APPLESS_MAIN(Tst_rendergraph)
#include "tst_rendergraph.moc"
