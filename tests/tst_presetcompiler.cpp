#include <QtTest>

class Tst_presetcompiler : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_APPLESS_MAIN(Tst_presetcompiler)
#include "tst_presetcompiler.moc"
