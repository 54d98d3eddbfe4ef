#include <QtTest>

class Tst_parametermetadata : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_APPLESS_MAIN(Tst_parametermetadata)
#include "tst_parametermetadata.moc"
