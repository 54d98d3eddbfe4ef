// crt-abl-tiles: first step of the auto beam limiter. Each of the 64 x 64
// tiles holds the mean beam current over its part of the picture, so the
// later reductions stay cheap.

//! input CRT_LINEARIZED
//! param crt_gamma_out

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

// The previous pass is the linearised signal itself.
[[vk::binding(0, 0)]] Sampler2D Signal;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float gamma = pc.params[0] /* crt_gamma_out */;

    // A 4 x 4 grid of taps over the tile's footprint.
    float2 footprint = float2(1.0 / 64.0);
    float2 origin = uv - 0.5 * footprint;
    float current = 0.0;
    for (int j = 0; j < 4; ++j)
    {
        for (int i = 0; i < 4; ++i)
        {
            float2 p = origin + (float2(i, j) + 0.5) * footprint / 4.0;
            float3 drive = max(Signal.SampleLevel(p, 0.0).rgb, 0.0);
            // Beam current follows the tube's power law; the three guns share one supply.
            current += dot(pow(drive, float3(gamma)), float3(1.0 / 3.0));
        }
    }
    return float4(current / 16.0, 0.0, 0.0, 1.0);
}
