#include <QtTest>

class Tst_manifestwriter : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_APPLESS_MAIN(Tst_manifestwriter)
#include "tst_manifestwriter.moc"
