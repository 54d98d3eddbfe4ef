// Rebuilds the graph of every preset in the generated manifest with the shipped reader, and
// checks each one with the shared render-graph unit, which must accept it.

#include "Presets.h"

#include <loomcast/VulkanRenderGraph.h>

// The shared headers have one spelling, from an install, a build tree and a subproject alike.
#if __has_include("VulkanRenderGraph.h") || __has_include(<VulkanRenderGraph.h>)
#error "the render-graph header is reachable outside its loomcast/ directory"
#endif

#include <QByteArray>

#include <cstdio>

// From the parent's own RenderGraph library, linked beside loomcast's.
int parentRenderGraphPasses();

int main() {
    int failures = parentRenderGraphPasses() == 1 ? 0 : 1;
    bool sawRewind = false;
    for (int i = 0; i < presetCount(); ++i) {
        const VulkanRenderGraph graph = presetGraph(i);
        const QByteArray path = graph.presetQrcPath.toUtf8();
        if (!graph.isValid()) {
            std::fprintf(stderr, "the graph of %s is not valid\n", path.constData());
            ++failures;
        }
        if (path == ":/shaders/rewind.glslp") {
            sawRewind = true;
            if (graph.passes.size() != 3) {
                std::fprintf(stderr, "rewind has %d passes, expected 3\n",
                             int(graph.passes.size()));
                ++failures;
            }
        }
    }
    if (!sawRewind) {
        std::fprintf(stderr, "no rewind preset\n");
        ++failures;
    }
    std::printf("%d presets checked\n", presetCount());
    return failures == 0 ? 0 : 1;
}
