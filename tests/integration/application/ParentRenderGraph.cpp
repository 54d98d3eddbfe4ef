// The parent's own RenderGraph library, which shares loomcast's old file name libRenderGraph.a.

int parentRenderGraphPasses() {
    return 1;
}
