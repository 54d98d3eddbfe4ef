// crt-halation-blur-v: vertical half of the halation glow, scaled by the
// halation strength. At strength 0 the whole chain is skipped and reads as
// black.

//! param halation_sigma
//! param halation_strength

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
    float sigma = pc.params[0] /* halation_sigma */;
    float strength = pc.params[1] /* halation_strength */;

    uint width, height;
    Source.GetDimensions(width, height);
    float stride = sigma * 2.5 / 8.0;
    float3 sum = 0.0;
    float total = 0.0;
    for (int k = -8; k <= 8; ++k)
    {
        float y = float(k) * stride;
        float weight = exp(-0.5 * (y * y) / (sigma * sigma));
        sum += weight * Source.Sample(uv + float2(0.0, y / float(height))).rgb;
        total += weight;
    }
    return float4(sum / total * strength, 1.0);
}
