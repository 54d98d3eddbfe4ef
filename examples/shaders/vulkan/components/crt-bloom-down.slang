// crt-bloom-down: the bright-pass of the bloom at 160 x 120. Light above the
// threshold, from the scanlines and their halation, feeds the wide glow.

//! input CRT_HALATION
//! input CRT_SCANLINE
//! param bloom_threshold

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Halation;
[[vk::binding(1, 0)]] Sampler2D Scanlines;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float threshold = pc.params[0] /* bloom_threshold */;

    float2 texel = 1.0 / float2(160.0, 120.0);
    float3 light = Halation.Sample(uv).rgb;
    light += 0.25 * (Scanlines.Sample(uv + float2(-0.25, -0.25) * texel).rgb +
                     Scanlines.Sample(uv + float2(0.25, -0.25) * texel).rgb +
                     Scanlines.Sample(uv + float2(-0.25, 0.25) * texel).rgb +
                     Scanlines.Sample(uv + float2(0.25, 0.25) * texel).rgb);
    // Soft knee: the excess over the threshold, keeping the hue of the source.
    float peak = max(light.r, max(light.g, light.b));
    float excess = max(peak - threshold, 0.0);
    return float4(light * (excess / max(peak, 1e-4)), 0.0);
}
