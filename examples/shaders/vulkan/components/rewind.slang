// rewind: the picture of a tape being rewound. Lines wobble sideways, much
// more while the frames run backwards, and the colour smears behind the
// brightness along each line.

//! param wiggle
//! param smear

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Source;

static const float3 kLuma601 = float3(0.299, 0.587, 0.114);

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float smear = pc.params[0] /* smear */;
    float wiggle = pc.params[1] /* wiggle */;

    uint width, height;
    Source.GetDimensions(width, height);
    float t = float(pc.frameCount);
    float rewinding = pc.frameDirection < 0 ? 1.0 : 0.25;

    // Wiggle is given in source pixels.
    float row = floor(uv.y * float(height));
    float jitter = sin(row * 0.37 + t * 0.9) * sin(row * 0.051 - t * 0.23);
    float2 p = uv + float2(jitter * wiggle * rewinding / float(width), 0.0);

    float3 rgb = Source.Sample(p).rgb;
    float3 lagging = Source.Sample(p - float2(smear * 6.0 / float(width), 0.0)).rgb;
    float luma = dot(rgb, kLuma601);
    float3 chroma = lerp(rgb - luma, lagging - dot(lagging, kLuma601), smear);
    return float4(saturate(luma + chroma), 1.0);
}
