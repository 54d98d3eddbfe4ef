// bench_input_check <shaders dir> [rounds]: runs the stages of every preset over the tree in one
// Run, as the generator does, then times the check of every input after the stages
// (InputRun::changedInput()) and prints both, so that the check's share of a run shows.

#include "EmittedPreset.h"
#include "FirstPartyPresets.h"
#include "ParameterMetadata.h"
#include "PresetCompiler.h"
#include "Run.h"
#include "ShaderSources.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: bench_input_check <shaders dir> [rounds]\n", stderr);
        return 1;
    }
    const QString shadersDir = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc == 3 ? std::max(1, std::atoi(argv[2])) : 1000;

    loomcast::Run run(shadersDir);
    QElapsedTimer timer;
    timer.start();
    for (const FirstPartyPresetSource::PresetDecl& decl : FirstPartyPresetSource::kPresets) {
        loomcast::EmittedPreset record;
        record.usesFrameCount = loomcast::presetUsesFrameCount(run, decl);
        if (!loomcast::compilePreset(run, decl, record.graph) ||
            !loomcast::collectPresetParameters(run, decl, record.presetParams))
            return 1;
    }
    const double stagesUs = double(timer.nsecsElapsed()) / 1e3;

    std::vector<double> checks;
    for (int i = 0; i < rounds; ++i) {
        timer.restart();
        if (run.inputs.changedInput())
            return 1;
        checks.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    std::sort(checks.begin(), checks.end());
    const double checkUs = checks[checks.size() / 2];
    std::printf("stages %.0f us (first run, %lld inputs), check of every input: median %.1f us "
                "of %d, %.1f%% of the stages\n",
                stagesUs, static_cast<long long>(run.inputs.inputs().size()), checkUs, rounds,
                100.0 * checkUs / stagesUs);
    return 0;
}
