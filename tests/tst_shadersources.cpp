#include <QtTest>

class Tst_shadersources : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_APPLESS_MAIN(Tst_shadersources)
#include "tst_shadersources.moc"
