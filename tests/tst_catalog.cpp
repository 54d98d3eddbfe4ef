#include <QtTest>

class Tst_catalog : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_APPLESS_MAIN(Tst_catalog)
#include "tst_catalog.moc"
