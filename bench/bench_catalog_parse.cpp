// bench_catalog_parse <catalog file>: parses the file with toml++ as the catalog reader feeds it
// (the whole file in one string, no exceptions) and prints the time, so that /usr/bin/time sees
// only the parser's work: the part of a --catalog run that is toml++'s own.

#include "Toml.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: bench_catalog_parse <catalog file>\n", stderr);
        return 1;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_catalog_parse: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray bytes = file.readAll();
    QElapsedTimer timer;
    timer.start();
    const toml::parse_result parsed =
        toml::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("toml++ parse of %lld bytes: %.1f ms (%s)\n", static_cast<long long>(bytes.size()),
                ms, parsed ? "parsed" : "a syntax error");
    return parsed ? 0 : 1;
}
