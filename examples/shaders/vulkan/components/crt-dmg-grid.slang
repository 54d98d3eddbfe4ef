// crt-dmg-grid: the Game Boy screen up close. Pixels sit in a grid with thin
// gaps of bare panel, and each dark pixel casts a faint shadow onto the
// reflector behind the glass, down and to the right.

//! param dmg_grid_gap
//! param dmg_shadow_offset
//! param dmg_shadow_strength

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
static const float3 kPanel = float3(0.67, 0.73, 0.36); // the lightest shade: an unlit pixel

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float gap = pc.params[0] /* dmg_grid_gap */;
    float shadowOffset = pc.params[1] /* dmg_shadow_offset */;
    float shadowStrength = pc.params[2] /* dmg_shadow_strength */;

    uint width, height;
    Source.GetDimensions(width, height);
    float2 size = float2(width, height);
    float2 texelPos = uv * size;
    float2 cell = frac(texelPos);
    float3 pixel = Source.Sample((floor(texelPos) + 0.5) / size).rgb;

    float2 open = step(0.5 * gap, cell) * step(cell, 1.0 - 0.5 * gap);
    // The shadow here comes from the pixel up and to the left; darker pixels cast more of it.
    float3 caster = Source.Sample(uv - shadowOffset / size).rgb;
    float shadow = (1.0 - dot(caster, kLuma709) / dot(kPanel, kLuma709)) * shadowStrength;
    float3 background = kPanel * (1.0 - saturate(shadow));
    return float4(lerp(background, min(pixel, background), open.x * open.y), 1.0);
}
