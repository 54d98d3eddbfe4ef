// scalefx-pass0: colour distances from each pixel to four of its neighbours,
// one per output channel: right, lower right, below and lower left
// (0 = the same colour). The later ScaleFX steps decide on edges from these.

//! input scalefx_source

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Source;

// Weighted RGB distance, close to perceptual for small differences; 0 to 1.
float colourDistance(float3 a, float3 b)
{
    float r = 0.5 * (a.r + b.r);
    float3 d = a - b;
    return sqrt(dot(float3(2.0 + r, 4.0, 3.0 - r) * d, d)) / 3.0;
}

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    uint width, height;
    Source.GetDimensions(width, height);
    float2 texel = 1.0 / float2(width, height);

    float3 e = Source.Sample(uv).rgb;
    float3 right = Source.Sample(uv + float2(texel.x, 0.0)).rgb;
    float3 lowerRight = Source.Sample(uv + texel).rgb;
    float3 below = Source.Sample(uv + float2(0.0, texel.y)).rgb;
    float3 lowerLeft = Source.Sample(uv + float2(-texel.x, texel.y)).rgb;
    return float4(colourDistance(e, right), colourDistance(e, lowerRight), colourDistance(e, below),
                  colourDistance(e, lowerLeft));
}
