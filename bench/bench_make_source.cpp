// bench_make_source <kind> <amount> <file>
//   code <MB>         shader-like code with comments, directives and push-constant reads
//   oneline <MB>      the same without a single line break
//   component <MB>    code without directives and with slots 0..9 only, appended to <file>:
//                     grows a real component and keeps its preset valid
// MB are 10^6 bytes; the file holds at least that much.
#include "SyntheticSource.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: bench_make_source code|oneline|component <amount> <file>\n", stderr);
        return 1;
    }
    const char* kind = argv[1];
    const long long amount = std::atoll(argv[2]);
    const bool append = std::strcmp(kind, "component") == 0;
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "bench_make_source: cannot write %s\n", argv[3]);
        return 1;
    }
    loomcast::bench::CodeOptions options;
    options.bytes = amount * 1000000;
    if (std::strcmp(kind, "code") == 0) {
        loomcast::bench::writeShaderCode(out, options);
    } else if (std::strcmp(kind, "oneline") == 0) {
        options.oneLine = true;
        loomcast::bench::writeShaderCode(out, options);
    } else if (append) {
        options.directives = false;
        options.slotCount = 10;
        options.realReads = false;
        loomcast::bench::writeShaderCode(out, options);
    } else {
        std::fprintf(stderr, "bench_make_source: unknown kind %s\n", kind);
        return 1;
    }
    return out.flush() ? 0 : 1;
}
