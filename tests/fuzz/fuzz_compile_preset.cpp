// Fuzzes compilePreset on a fixed three-pass preset whose last pass's Slang source is the
// input. Pass 0 has a fixed Slang source and the alias FUZZ_SOURCE; pass 1 is a feedback
// pass with only a .frag component and the alias FUZZ_HISTORY; pass 2, the fuzzed one, takes
// its extent from FUZZ_SOURCE and has metadata for sixteen parameters, one more than a pass
// may carry. Whatever the source, the call must not crash; when it succeeds, the graph must
// be valid and agree with what the source asks for, and the strict checks, when they pass too,
// give the same graph.

#include "Declarations.h"
#include "Diagnostics.h"
#include "FuzzSupport.h"
#include "PresetCompiler.h"
#include "Run.h"
#include "ShaderSources.h"
#include "Standalone.h"

#include <QDir>

#include <cstdio>

namespace {

using FirstPartyPresetSource::ParamDecl;
using FirstPartyPresetSource::PassDecl;
using FirstPartyPresetSource::PresetDecl;

constexpr ParamDecl kSourceParams[] = {
    {"gain", "Gain", 1.0f, 0.0f, 2.0f, 0.05f},
};

constexpr ParamDecl kHistoryParams[] = {
    {"decay", "Decay", 0.5f, 0.0f, 1.0f, 0.01f},
    {"mix_amount", "Mix", 0.25f, 0.0f, 1.0f, 0.01f},
};

constexpr ParamDecl kTargetParams[] = {
    {"p0", "", 0, 0, 1, 0.1f},  {"p1", "", 0, 0, 1, 0.1f},  {"p2", "", 0, 0, 1, 0.1f},
    {"p3", "", 0, 0, 1, 0.1f},  {"p4", "", 0, 0, 1, 0.1f},  {"p5", "", 0, 0, 1, 0.1f},
    {"p6", "", 0, 0, 1, 0.1f},  {"p7", "", 0, 0, 1, 0.1f},  {"p8", "", 0, 0, 1, 0.1f},
    {"p9", "", 0, 0, 1, 0.1f},  {"p10", "", 0, 0, 1, 0.1f}, {"p11", "", 0, 0, 1, 0.1f},
    {"p12", "", 0, 0, 1, 0.1f}, {"p13", "", 0, 0, 1, 0.1f}, {"p14", "", 0, 0, 1, 0.1f},
    {"p15", "", 0, 0, 1, 0.1f},
};

// Pass 1 is a feedback pass; pass 2 views the viewport and takes its extent from pass 0.
constexpr PassDecl withFeedback(PassDecl pass) {
    pass.feedback = true;
    return pass;
}

constexpr PassDecl atViewport(PassDecl pass, const char* extentAlias) {
    pass.scaleSource = 1;
    pass.extentAlias = extentAlias;
    return pass;
}

constexpr PassDecl kPasses[] = {
    passDecl("fuzz-source", kSourceParams, "FUZZ_SOURCE"),
    withFeedback(passDecl("fuzz-history", kHistoryParams, "FUZZ_HISTORY")),
    atViewport(passDecl("fuzz-target", kTargetParams, "FUZZ_TARGET"), "FUZZ_SOURCE"),
};

constexpr PresetDecl kPreset = presetDecl(kPasses, 3, -1, "fuzz-preset", "slangp");

constexpr const char kSourceSlang[] =
    "//! param gain\n"
    "layout(push_constant) uniform Push { float params[15]; } pc;\n"
    "void main() { color = texture(Source, uv) * pc.params[0]; }\n";

bool hasMetadata(const QString& id) {
    bool found = false;
    FirstPartyPresetSource::forEachParamDecl(kPreset, [&](const ParamDecl& param) {
        found = found || id == QLatin1StringView(param.id);
    });
    return found;
}

QString shadersDir;
QString targetPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Failures print one diagnostic line each through the C stream; send that stream to
    // /dev/null. libFuzzer and the sanitizers keep writing to file descriptor 2.
    if (std::FILE* devNull = std::fopen("/dev/null", "w"))
        stderr = devNull;

    shadersDir = fuzz::scratchDir().path();
    const QString components = shadersDir + QStringLiteral("/vulkan/components");
    if (!QDir().mkpath(components))
        fuzz::fail("cannot create the component directory");
    fuzz::writeFile(components + QStringLiteral("/fuzz-source.slang"),
                    reinterpret_cast<const std::uint8_t*>(kSourceSlang), sizeof kSourceSlang - 1);
    fuzz::writeFile(components + QStringLiteral("/fuzz-history.frag"), nullptr, 0);
    targetPath = loomcast::slangComponentPath(shadersDir, QStringLiteral("fuzz-target"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeFile(targetPath, data, size);
    VulkanRenderGraph graph;
    const bool compiled = loomcast::compilePreset(shadersDir, kPreset, graph);
    // The strict checks only add failures: a source that passes them compiles to the same graph.
    loomcast::Run strictRun(shadersDir, {loomcast::ErrorFormat::Gnu, true, true});
    VulkanRenderGraph strictGraph;
    const bool strict = loomcast::compilePreset(strictRun, kPreset, strictGraph);
    fuzz::require(
        !strict || (compiled && strictGraph == graph),
        "the strict checks passed a source that fails without them, or gave another graph");
    if (!compiled)
        return 0;

    fuzz::require(graph.isValid(), "compilePreset succeeded with an invalid graph");
    fuzz::require(graph.passes.size() == 4 && graph.passes.last().isFinalPass,
                  "not three passes and the final one");
    fuzz::require(graph.feedbackPassIndex == 1, "pass 1 is not the feedback pass");

    // The fuzzed pass samples pass 1 implicitly and pass 0 at most through a directive.
    const VulkanRenderGraph::Pass& target = graph.passes[2];
    fuzz::require(!target.sampledInputs.isEmpty() && target.sampledInputs[0].index == 1,
                  "the previous pass is not the first input");
    for (qsizetype i = 1; i < target.sampledInputs.size(); ++i)
        fuzz::require(i == 1 && target.sampledInputs[i].index == 0, "unexpected input");

    // Parameters: distinct ids with metadata, in ascending order, on slots 0, 1, 2, ...;
    // every slot the code reads is one of them.
    for (qsizetype i = 0; i < target.params.size(); ++i) {
        const VulkanRenderGraph::PushConstantParam& param = target.params[i];
        fuzz::require(param.floatOffset == std::uint32_t(i), "slots are not 0, 1, 2, ...");
        fuzz::require(hasMetadata(param.id), "a parameter without metadata", param.id);
        fuzz::require(i == 0 || target.params[i - 1].id < param.id, "ids are not ascending");
    }
    for (const int slot : loomcast::usedParamSlotIndices(targetPath))
        fuzz::require(slot < target.params.size(), "a read slot beyond the parameters");
    return 0;
}
