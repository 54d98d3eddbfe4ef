// crt-persistence: phosphor afterglow. Each gun's phosphor keeps a share of
// last frame's light; the pass runs twice, once on the beam envelope and once
// on the finished scanlines.

//! param persist_r
//! param persist_g
//! param persist_b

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
    // Retention per 60 Hz frame, in the same order as the guns.
    float3 retention = float3(pc.params[2] /* persist_r */, pc.params[1] /* persist_g */,
                              pc.params[0] /* persist_b */);

    float3 current = Source.Sample(uv).rgb;
    // A rewinding picture runs backwards in time; its afterglow would trail
    // ahead of the motion, so the tail is dropped while rewinding.
    if (pc.frameDirection < 0)
        return float4(current, 1.0);

    float3 previous = Feedback.Sample(uv).rgb;
    return float4(max(current, previous * retention), 1.0);
}
