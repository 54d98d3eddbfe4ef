// scalefx-pass3: corner smoothing. With smooth corners off, a corner survives
// only as part of a longer edge, when a neighbouring pixel has a corner too;
// isolated single-pixel corners stay square.

//! param SFX_SCN

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Corners;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float smoothCorners = pc.params[0] /* SFX_SCN */;

    uint width, height;
    Corners.GetDimensions(width, height);
    float2 texel = 1.0 / float2(width, height);

    float4 own = Corners.Sample(uv);
    float4 neighbours = max(max(Corners.Sample(uv + float2(texel.x, 0.0)), Corners.Sample(uv - float2(texel.x, 0.0))),
                            max(Corners.Sample(uv + float2(0.0, texel.y)), Corners.Sample(uv - float2(0.0, texel.y))));
    float4 continued = own * step(0.5, neighbours);
    return lerp(continued, own, smoothCorners);
}
