// dmg-ghost: the very slow crystal of the original Game Boy. The panel is
// monochrome, so the response rate follows the change in brightness and is
// applied to the whole colour. Unlike gba-ghost it keeps smearing while the
// picture runs backwards; pc.frameDirection plays no part here.

//! param ghost_rise
//! param ghost_fall
//! param ghost_hdr_speed

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Source;
[[vk::binding(1, 0)]] Sampler2D Feedback;

static const float3 kLuma709 = float3(0.2126, 0.7152, 0.0722);

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float fall = pc.params[0] /* ghost_fall */;
    float hdrSpeed = pc.params[1] /* ghost_hdr_speed */;
    float rise = pc.params[2] /* ghost_rise */;

    float3 target = Source.Sample(uv).rgb;
    float3 shown = Feedback.Sample(uv).rgb;
    // On this panel a pixel darkens when it is driven, so rising means getting darker.
    bool driven = dot(target, kLuma709) < dot(shown, kLuma709);
    float rate = driven ? rise : fall;
    if (pc.hdrOutputActive != 0u)
        rate = saturate(rate * hdrSpeed);
    return float4(lerp(shown, target, rate), 1.0);
}
