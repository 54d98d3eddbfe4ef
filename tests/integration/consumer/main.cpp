// Checks the generated manifest at run time and rebuilds the final pass of every preset as
// a graph of its own with the shared render-graph unit, which must accept it.

#include "Presets.h"

// Both spellings of the shared header reach the same file.
#include "VulkanRenderGraph.h"
#include <loomcast/VulkanRenderGraph.h>

#include <cstdio>
#include <cstring>

int main() {
    int failures = 0;
    bool sawRewind = false;
    for (int i = 0; i < presetCount(); ++i) {
        const FinalPassInfo info = finalPassOf(i);
        if (std::strcmp(info.presetQrcPath, ":/shaders/rewind.glslp") == 0) {
            sawRewind = true;
            if (info.passCount != 3) {
                std::fprintf(stderr, "rewind has %d passes, expected 3\n", info.passCount);
                ++failures;
            }
        }

        VulkanRenderGraph graph;
        graph.presetQrcPath = QString::fromUtf8(info.presetQrcPath);
        VulkanRenderGraph::Pass pass;
        pass.fragmentSpirvResource = QString::fromUtf8(info.fragmentSpirvResource);
        pass.vertexSpirvResource = QString::fromUtf8(info.vertexSpirvResource);
        pass.isFinalPass = info.isFinalPass;
        pass.sampledInputs.append(VulkanRenderGraph::ResourceRef{});
        graph.passes.append(pass);
        if (!graph.isValid()) {
            std::fprintf(stderr, "the final pass of %s is not a valid graph\n", info.presetQrcPath);
            ++failures;
        }
    }
    if (!sawRewind) {
        std::fprintf(stderr, "no rewind preset\n");
        ++failures;
    }
    std::printf("%d presets checked\n", presetCount());
    return failures == 0 ? 0 : 1;
}
