// bench_scan_file <what> <file>: runs one reader over one file and prints a short summary
// of its result, so that a whole-process timer or /usr/bin/time sees only that work.
//   lines    forEachTextLine      code     strippedCodeLines
//   inputs   declaredAliasInputs  params   declaredParameterIds
//   slots    usedParamSlotIndices frame    sourceUsesFrameCount
//   hdr      sourceReadsHdrOutputActive
//   scanners the five scanners one after the other
#include "ShaderSources.h"
#include "TextFile.h"

#include <QString>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: bench_scan_file lines|code|inputs|params|slots|frame|hdr|scanners "
                   "<file>\n",
                   stderr);
        return 1;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    auto is = [&](const char* what) {
        return std::strcmp(argv[1], what) == 0 || std::strcmp(argv[1], "scanners") == 0;
    };
    bool known = false;
    if (std::strcmp(argv[1], "lines") == 0) {
        long long lines = 0, units = 0;
        loomcast::forEachTextLine(path, [&](const QString& line) {
            ++lines;
            units += line.size();
            return true;
        });
        std::printf("lines: %lld lines, %lld code units\n", lines, units);
        known = true;
    }
    if (std::strcmp(argv[1], "code") == 0) {
        const QStringList code = loomcast::strippedCodeLines(path);
        std::printf("code: %lld lines\n", static_cast<long long>(code.size()));
        known = true;
    }
    if (is("inputs")) {
        std::printf("inputs: %lld\n",
                    static_cast<long long>(loomcast::declaredAliasInputs(path).size()));
        known = true;
    }
    if (is("params")) {
        std::printf("params: %lld\n",
                    static_cast<long long>(loomcast::declaredParameterIds(path).size()));
        known = true;
    }
    if (is("slots")) {
        std::printf("slots: %lld\n",
                    static_cast<long long>(loomcast::usedParamSlotIndices(path).size()));
        known = true;
    }
    if (is("frame")) {
        std::printf("frame: %d\n", int(loomcast::sourceUsesFrameCount(path)));
        known = true;
    }
    if (is("hdr")) {
        std::printf("hdr: %d\n", int(loomcast::sourceReadsHdrOutputActive(path)));
        known = true;
    }
    if (!known) {
        std::fprintf(stderr, "bench_scan_file: unknown reader %s\n", argv[1]);
        return 1;
    }
    return 0;
}
