// bench_scan_file scanners|code <file>: reads the file and runs the five scanners over it (one
// pass finds what all of them report), or strippedCodeLines alone, and prints the time and
// throughput, so that /usr/bin/time sees only that work.

#include "Run.h"
#include "Standalone.h"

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
    // One pass over the file finds what all five scanners report; within a run the other four
    // take the kept result.
    loomcast::Run run;
    timed("the five scanners, one pass", megabytes, [&] {
        return loomcast::declaredAliasInputs(run, path).size() +
               loomcast::declaredParameterIds(run, path).size() +
               loomcast::usedParamSlotIndices(run, path).size() +
               loomcast::sourceUsesFrameCount(run, path) +
               loomcast::sourceReadsHdrOutputActive(run, path);
    });
    return 0;
}
