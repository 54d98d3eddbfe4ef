// gba-subpixel: the panel seen up close. Every source pixel becomes three
// vertical subpixel stripes behind a grid of dark gaps; the diffuser spreads
// part of the light over the gaps.

//! param lcd_aperture_x
//! param lcd_aperture_y
//! param lcd_diffuse
//! param LCD_COLOR_PROFILE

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

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    bool upstreamProfile = pc.params[0] /* LCD_COLOR_PROFILE */ > 0.5;
    float apertureX = pc.params[1] /* lcd_aperture_x */;
    float apertureY = pc.params[2] /* lcd_aperture_y */;
    float diffuse = pc.params[3] /* lcd_diffuse */;

    uint width, height;
    Source.GetDimensions(width, height);
    float2 size = float2(width, height);
    float2 texelPos = uv * size;
    float2 cell = frac(texelPos);
    float3 rgb = Source.Sample((floor(texelPos) + 0.5) / size).rgb;
    // Without the upstream profile the panel's weak saturation is approximated here.
    if (!upstreamProfile)
        rgb = lerp(float3(dot(rgb, kLuma709)), rgb, 0.9);

    float3 across = abs(cell.x - float3(1.0, 3.0, 5.0) / 6.0) * 6.0; // 0 at a stripe centre, 1 at its edge
    float3 open = step(across, float3(apertureX)) * step(abs(cell.y - 0.5) * 2.0, apertureY);
    // Each stripe carries one primary at three times its share; SDR cannot show all of it.
    float gain = pc.hdrOutputActive != 0u ? 3.0 : 1.5;
    float3 lit = rgb * lerp(open * gain, float3(1.0), diffuse);
    return float4(pc.hdrOutputActive != 0u ? lit : saturate(lit), 1.0);
}
