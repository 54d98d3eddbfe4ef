// stock: a plain copy of the input at the target size. Whether it filters
// linearly or picks the nearest texel is a setting of the pass, not of this
// code. It also opens the no-pixels chain, where the copy becomes the
// reference image that the last ScaleFX step picks its colours from.
/* The copy is the same on every frame and in every output mode: it does not
   look at pc.frameCount, pc.frameDirection or pc.hdrOutputActive, so a paused
   picture stays bit-identical. */
// There are no parameters. A sharpening control was tried and dropped again:
//! param stock_sharpness // dropped, see above

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Source;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    return Source.Sample(uv);
}
