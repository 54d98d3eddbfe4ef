// scalefx-pass1: corner strengths. A corner of a pixel is set where the
// diagonal across it joins similar colours while both sides of it differ.
// Output channels: lower right, lower left, upper right, upper left.

//! input scalefx_metric
//! param SFX_SAA
//! param SFX_CLR

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Metric;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float threshold = pc.params[0] /* SFX_CLR */;
    bool smoothAntialiased = pc.params[1] /* SFX_SAA */ > 0.5;

    uint width, height;
    Metric.GetDimensions(width, height);
    float2 texel = 1.0 / float2(width, height);

    float4 m = Metric.Sample(uv); // right, lower right, below, lower left
    float left = Metric.Sample(uv - float2(texel.x, 0.0)).x;
    float above = Metric.Sample(uv - float2(0.0, texel.y)).z;
    float upperRight = Metric.Sample(uv + float2(texel.x, -texel.y)).w;
    float upperLeft = Metric.Sample(uv - texel).y;

    float4 diagonal = float4(m.y, m.w, upperRight, upperLeft);
    float4 sideA = float4(m.x, left, m.x, left);
    float4 sideB = float4(m.z, m.z, above, above);
    float4 strength = (1.0 - smoothstep(0.0, threshold, diagonal)) * smoothstep(0.0, threshold, min(sideA, sideB));
    // Hard edges only, unless antialiased edges are to be smoothed as well.
    return smoothAntialiased ? strength : step(0.5, strength);
}
