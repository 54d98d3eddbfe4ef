// crt-bloom-blur-h: horizontal half of the bloom glow, a fixed 9-tap
// Gaussian on the 160 x 120 bright-pass.
/* The kernel width used to be a user setting, read from pc.params[14] of the
   old combined bloom pass. The glow looked the same at every value worth
   offering, so the weights below are baked in and the pass has no parameters;
   it also ignores pc.frameCount. */
// ! param bloom_radius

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
    uint width, height;
    Source.GetDimensions(width, height);
    float texel = 1.0 / float(width);
    float3 sum = Source.Sample(uv).rgb * kWeights[0];
    for (int k = 1; k < 5; ++k)
    {
        float2 offset = float2(float(k) * 1.5 * texel, 0.0);
        sum += (Source.Sample(uv + offset).rgb + Source.Sample(uv - offset).rgb) * kWeights[k];
    }
    return float4(sum, 1.0);
}
