// gba-color: the colour response of the Game Boy Advance panel. Games were
// drawn for its dark, washed-out screen; the upstream profile reproduces its
// steep gamma and the crosstalk between neighbouring primaries.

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

// Panel primaries in the working space (rows are outputs).
static const float3x3 kPanelCrosstalk = float3x3(0.82, 0.14, 0.04, 0.20, 0.68, 0.12, 0.06, 0.18, 0.76);

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    bool upstreamProfile = pc.params[0] /* LCD_COLOR_PROFILE */ > 0.5;

    float3 rgb = Source.Sample(uv).rgb;
    if (!upstreamProfile)
        return float4(rgb, 1.0);

    float3 panel = mul(kPanelCrosstalk, pow(rgb, float3(3.2)));
    return float4(pow(saturate(panel), float3(1.0 / 2.2)), 1.0);
}
