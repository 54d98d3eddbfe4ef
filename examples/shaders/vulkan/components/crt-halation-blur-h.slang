// crt-halation-blur-h: horizontal half of the halation glow, the light that
// scatters inside the faceplate glass around bright areas.

//! param halation_sigma
//! param halation_radius // folded into halation_sigma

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

    uint width, height;
    Source.GetDimensions(width, height);
    // Sigma is in texels of the 320 x 240 halation image; 2.5 sigma either side.
    float stride = sigma * 2.5 / 8.0;
    float3 sum = 0.0;
    float total = 0.0;
    for (int k = -8; k <= 8; ++k)
    {
        float x = float(k) * stride;
        float weight = exp(-0.5 * (x * x) / (sigma * sigma));
        sum += weight * Source.Sample(uv + float2(x / float(width), 0.0)).rgb;
        total += weight;
    }
    return float4(sum / total, 1.0);
}
