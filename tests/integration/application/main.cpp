// Rebuilds the graph of every preset in the generated manifest with the shipped reader, and
// checks each one with the shared render-graph unit, which must accept it.

#include "Presets.h"

// Both spellings of the shared header reach the same file.
#include "VulkanRenderGraph.h"
#include <loomcast/VulkanRenderGraph.h>

#include <QByteArray>

#include <cstdio>

int main() {
    int failures = 0;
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
