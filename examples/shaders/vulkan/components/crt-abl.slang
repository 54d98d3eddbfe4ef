// crt-abl: the auto beam limiter's verdict for the whole frame, one texel.
// Red holds the gain that keeps the mean beam current within the supply's
// budget; green passes the measured mean on for diagnostics.

//! param abl_strength
//! param abl_current_limit

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Reduced;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float limit = pc.params[0] /* abl_current_limit */;
    float strength = pc.params[1] /* abl_strength */;

    float mean = 0.0;
    float peak = 0.0;
    for (int j = 0; j < 8; ++j)
    {
        for (int i = 0; i < 8; ++i)
        {
            float2 tile = Reduced.SampleLevel((float2(i, j) + 0.5) / 8.0, 0.0).rg;
            mean += tile.r;
            peak = max(peak, tile.g);
        }
    }
    mean /= 64.0;

    // Above the budget the supply sags until mean current times gain meets the limit.
    float gain = mean > limit ? limit / mean : 1.0;
    return float4(lerp(1.0, gain, strength), mean, peak, 1.0);
}
