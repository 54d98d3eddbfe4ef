// crt-bloom-blur-v: vertical half of the bloom glow, scaled by the bloom
// strength. At strength 0 the chain is skipped and reads as black.

//! param bloom_strength

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Source;

static const float kWeights[5] = { 0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162 };

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float strength = pc.params[0] /* bloom_strength */;

    uint width, height;
    Source.GetDimensions(width, height);
    float texel = 1.0 / float(height);
    float3 sum = Source.Sample(uv).rgb * kWeights[0];
    for (int k = 1; k < 5; ++k)
    {
        float2 offset = float2(0.0, float(k) * 1.5 * texel);
        sum += (Source.Sample(uv + offset).rgb + Source.Sample(uv - offset).rgb) * kWeights[k];
    }
    return float4(sum * strength, 1.0);
}
