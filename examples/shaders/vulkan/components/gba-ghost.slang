// gba-ghost: the slow response of a passive LCD. Each pixel moves only part
// of the way towards its new level every frame, faster when it brightens
// than when it relaxes. The previous frame's result is the feedback image.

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

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float fall = pc.params[0] /* ghost_fall */;
    float hdrSpeed = pc.params[1] /* ghost_hdr_speed */;
    float rise = pc.params[2] /* ghost_rise */;

    float3 target = Source.Sample(uv).rgb;
    // Rewinding shows frames out of order; smearing them together only blurs.
    if (pc.frameDirection < 0)
        return float4(target, 1.0);

    float3 shown = Feedback.Sample(uv).rgb;
    float3 rate = lerp(float3(fall), float3(rise), step(shown, target));
    // Trails are far more visible on an HDR display; speed the response up there.
    if (pc.hdrOutputActive != 0u)
        rate = saturate(rate * hdrSpeed);
    return float4(lerp(shown, target, rate), 1.0);
}
