// Throughput of the line reader, strippedCodeLines and the five scanners on synthetic
// shader code of 1, 10 and 100 MB, and of the directive scanners on 1k, 10k and 100k
// directive lines. Each run reads a file already in the page cache. The reader the
// generator started with (QFile in text mode with QTextStream) runs alongside for
// comparison.
//
// The files go to the directory named by LOOMCAST_BENCH_DATA, where a file already there is
// used as it is (the bench script times grep on the same files), or else to a temporary
// directory.
#include "ShaderSources.h"
#include "SyntheticSource.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

struct Source {
    QString path;
    std::int64_t bytes = 0;
    std::int64_t lines = 0;
};

QString dataDir() {
    static QTemporaryDir temporary;
    static const QString dir = [] {
        const QString named = qEnvironmentVariable("LOOMCAST_BENCH_DATA");
        if (!named.isEmpty() && QDir().mkpath(named))
            return named;
        return temporary.isValid() ? temporary.path() : QString();
    }();
    return dir;
}

std::int64_t lineCount(const QString& path) {
    std::int64_t lines = 0;
    loomcast::forEachTextLine(path, [&](const QString&) {
        ++lines;
        return true;
    });
    return lines;
}

// The files are made on first use and kept for the whole run.
const Source& source(const QString& name, const std::function<std::int64_t(QIODevice&)>& write) {
    static QMap<QString, Source> sources;
    auto found = sources.find(name);
    if (found != sources.end())
        return *found;
    Source entry;
    entry.path = QDir(dataDir()).filePath(name);
    QFile file(entry.path);
    if (file.exists()) {
        entry.bytes = file.size();
    } else {
        if (dataDir().isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(entry.path));
            std::exit(1);
        }
        entry.bytes = write(file);
        file.close();
    }
    entry.lines = lineCount(entry.path);
    return *sources.insert(name, entry);
}

const Source& codeSource(std::int64_t megabytes) {
    return source(QStringLiteral("code-%1MB.slang").arg(megabytes), [=](QIODevice& out) {
        loomcast::bench::CodeOptions options;
        options.bytes = megabytes * 1000000;
        return loomcast::bench::writeShaderCode(out, options);
    });
}

const Source& directiveSource(std::int64_t lines) {
    return source(QStringLiteral("directives-%1.slang").arg(lines),
                  [=](QIODevice& out) { return loomcast::bench::writeDirectiveLines(out, lines); });
}

// The size of the input, and the rates per MB (10^6 bytes) and per line.
void setCounters(benchmark::State& state, const Source& source) {
    using benchmark::Counter;
    const double megabytes = double(source.bytes) / 1e6;
    const double lines = double(source.lines);
    state.counters["MB"] = megabytes;
    state.counters["lines"] = lines;
    state.counters["MB/s"] = Counter(megabytes, Counter::kIsIterationInvariantRate);
    state.counters["per_MB"] =
        Counter(megabytes, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["per_line"] =
        Counter(lines, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

template <typename Read>
void onCode(benchmark::State& state, Read read) {
    const Source& code = codeSource(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(read(code.path));
    setCounters(state, code);
}

template <typename Read>
void onDirectives(benchmark::State& state, Read read) {
    const Source& directives = directiveSource(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(read(directives.path));
    setCounters(state, directives);
}

// Counts lines and code units, so the reading cannot be skipped.
std::int64_t readAllLines(const QString& path) {
    std::int64_t units = 0;
    loomcast::forEachTextLine(path, [&](const QString& line) {
        units += line.size() + 1;
        return true;
    });
    return units;
}

// The first reader of the generator, kept here as the baseline.
std::int64_t readAllLinesWithTextStream(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    stream.setAutoDetectUnicode(true);
    std::int64_t units = 0;
    QString line;
    while (stream.readLineInto(&line))
        units += line.size() + 1;
    return units;
}

void BM_TextStreamLines(benchmark::State& state) {
    onCode(state, readAllLinesWithTextStream);
}
void BM_ForEachTextLine(benchmark::State& state) {
    onCode(state, readAllLines);
}
void BM_StrippedCodeLines(benchmark::State& state) {
    onCode(state, [](const QString& path) { return loomcast::strippedCodeLines(path).size(); });
}
void BM_UsedParamSlotIndices(benchmark::State& state) {
    onCode(state, [](const QString& path) { return loomcast::usedParamSlotIndices(path).size(); });
}
void BM_SourceUsesFrameCount(benchmark::State& state) {
    onCode(state, loomcast::sourceUsesFrameCount);
}
void BM_SourceReadsHdrOutputActive(benchmark::State& state) {
    onCode(state, loomcast::sourceReadsHdrOutputActive);
}
void BM_DeclaredAliasInputs(benchmark::State& state) {
    onCode(state, [](const QString& path) { return loomcast::declaredAliasInputs(path).size(); });
}
void BM_DeclaredParameterIds(benchmark::State& state) {
    onCode(state, [](const QString& path) { return loomcast::declaredParameterIds(path).size(); });
}
void BM_DirectiveLinesAliasInputs(benchmark::State& state) {
    onDirectives(state,
                 [](const QString& path) { return loomcast::declaredAliasInputs(path).size(); });
}
void BM_DirectiveLinesParameterIds(benchmark::State& state) {
    onDirectives(state,
                 [](const QString& path) { return loomcast::declaredParameterIds(path).size(); });
}

} // namespace

#define LOOMCAST_ON_CODE(name)                                                                     \
    BENCHMARK(name)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()
#define LOOMCAST_ON_DIRECTIVES(name)                                                               \
    BENCHMARK(name)                                                                                \
        ->Arg(1000)                                                                                \
        ->Arg(10000)                                                                               \
        ->Arg(100000)                                                                              \
        ->Unit(benchmark::kMicrosecond)                                                            \
        ->UseRealTime()

LOOMCAST_ON_CODE(BM_TextStreamLines);
LOOMCAST_ON_CODE(BM_ForEachTextLine);
LOOMCAST_ON_CODE(BM_StrippedCodeLines);
LOOMCAST_ON_CODE(BM_UsedParamSlotIndices);
LOOMCAST_ON_CODE(BM_SourceUsesFrameCount);
LOOMCAST_ON_CODE(BM_SourceReadsHdrOutputActive);
LOOMCAST_ON_CODE(BM_DeclaredAliasInputs);
LOOMCAST_ON_CODE(BM_DeclaredParameterIds);
LOOMCAST_ON_DIRECTIVES(BM_DirectiveLinesAliasInputs);
LOOMCAST_ON_DIRECTIVES(BM_DirectiveLinesParameterIds);

BENCHMARK_MAIN();
