// bench_scan_file scanners|code <file>: runs the five scanners one after the other over the
// file (or strippedCodeLines alone) and prints the time and throughput of each, so that
// /usr/bin/time sees only that work.

#include "ShaderSources.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// Runs `scan`, prints what it took, and returns the nanoseconds.
qint64 timed(const char* name, double megabytes, const std::function<long long()>& scan) {
    QElapsedTimer timer;
    timer.start();
    const long long result = scan();
    const qint64 ns = timer.nsecsElapsed();
    std::printf("%-28s %8.1f ms %8.0f MB/s  (result %lld)\n", name, double(ns) / 1e6,
                megabytes / (double(ns) / 1e9), result);
    return ns;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "scanners") != 0 && std::strcmp(argv[1], "code") != 0)) {
        std::fputs("usage: bench_scan_file scanners|code <file>\n", stderr);
        return 1;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    const double megabytes = double(QFileInfo(path).size()) / 1e6;
    if (std::strcmp(argv[1], "code") == 0) {
        timed("strippedCodeLines", megabytes,
              [&] { return loomcast::strippedCodeLines(path).size(); });
        return 0;
    }
    qint64 total = 0;
    total += timed("declaredAliasInputs", megabytes,
                   [&] { return loomcast::declaredAliasInputs(path).size(); });
    total += timed("declaredParameterIds", megabytes,
                   [&] { return loomcast::declaredParameterIds(path).size(); });
    total += timed("usedParamSlotIndices", megabytes,
                   [&] { return loomcast::usedParamSlotIndices(path).size(); });
    total += timed("sourceUsesFrameCount", megabytes,
                   [&] { return loomcast::sourceUsesFrameCount(path); });
    total += timed("sourceReadsHdrOutputActive", megabytes,
                   [&] { return loomcast::sourceReadsHdrOutputActive(path); });
    std::printf("%-28s %8.1f ms %8.0f MB/s  (each scanner reads the file: %.1f MB)\n",
                "all five, one file each", double(total) / 1e6,
                5 * megabytes / (double(total) / 1e9), megabytes);
    return 0;
}
