// Starts and ends a QCoreApplication and nothing else: what every Qt tool pays before its
// first line of work.
#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return 0;
}
