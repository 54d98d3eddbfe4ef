// dmg-color: the original Game Boy's four shades. Grey levels from the core
// are mapped onto the green-tinted palette of the reflective panel.

//! param DMG_TINT

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Source;

static const float3 kLuma709 = float3(0.2126, 0.7152, 0.0722);
// Darkest to lightest.
static const float3 kShades[4] = { float3(0.06, 0.15, 0.10), float3(0.20, 0.36, 0.20),
                                   float3(0.46, 0.58, 0.26), float3(0.67, 0.73, 0.36) };

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float tint = pc.params[0] /* DMG_TINT */;

    float level = saturate(dot(Source.Sample(uv).rgb, kLuma709)) * 3.0;
    int lower = min(int(level), 2);
    float3 green = lerp(kShades[lower], kShades[lower + 1], level - float(lower));
    return float4(lerp(float3(level / 3.0), green, tint), 1.0);
}
