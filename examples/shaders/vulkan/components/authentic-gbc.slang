// authentic-gbc: the Game Boy Color's reflective panel. There is no backlight:
// ambient light bounces off the backing, which sets a greenish black level
// and flattens the colours.

//! param GBC_BACKING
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

static const float3x3 kPanelCrosstalk = float3x3(0.78, 0.16, 0.06, 0.18, 0.70, 0.12, 0.08, 0.20, 0.72);
static const float3 kBackingColour = float3(0.80, 0.82, 0.70);

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float backing = pc.params[0] /* GBC_BACKING */;
    bool upstreamProfile = pc.params[1] /* LCD_COLOR_PROFILE */ > 0.5;

    float3 rgb = Source.Sample(uv).rgb;
    float3 light = pow(rgb, float3(upstreamProfile ? 2.8 : 2.2));
    if (upstreamProfile)
        light = mul(kPanelCrosstalk, light);

    // The backing reflects even where the crystal is closed.
    light = light * (1.0 - 0.25 * backing) + kBackingColour * (0.12 * backing);
    return float4(pow(saturate(light), float3(1.0 / 2.2)), 1.0);
}
