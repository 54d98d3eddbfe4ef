// crt-halation-down: a quarter-resolution copy of the scanlines that the
// halation blur works on. Four bilinear taps make a 4 x 4 box filter.

//!input CRT_SCANLINE

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Scanlines;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float2 texel = 1.0 / float2(320.0, 240.0);
    float3 sum = Scanlines.Sample(uv + float2(-0.25, -0.25) * texel).rgb;
    sum += Scanlines.Sample(uv + float2(0.25, -0.25) * texel).rgb;
    sum += Scanlines.Sample(uv + float2(-0.25, 0.25) * texel).rgb;
    sum += Scanlines.Sample(uv + float2(0.25, 0.25) * texel).rgb;
    // The alpha stays 0 so that a switched-off halation reads as transparent black.
    return float4(sum * 0.25, 0.0);
}
