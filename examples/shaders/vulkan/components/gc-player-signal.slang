// gc-player-signal: the picture as a 640 x 480 interlaced signal inside an
// optional themed TV frame. The source keeps its aspect ratio within the 4:3
// raster; odd fields sit half a line lower than even ones.

//! param gc_border
//! param gc_border_r
//! param gc_border_g
//! param gc_border_b

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Source;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    bool themed = pc.params[0] /* gc_border */ > 0.5;
    float3 theme = float3(pc.params[3] /* gc_border_r */, pc.params[2] /* gc_border_g */,
                          pc.params[1] /* gc_border_b */);

    uint width, height;
    Source.GetDimensions(width, height);
    float aspect = float(width) / float(height);
    float2 fit = aspect > 4.0 / 3.0 ? float2(1.0, (4.0 / 3.0) / aspect) : float2(aspect / (4.0 / 3.0), 1.0);
    float2 p = (uv - 0.5) / fit + 0.5;
    p.y -= 0.5 * float(pc.frameCount & 1u) / 480.0;

    if (all(p >= 0.0) && all(p <= 1.0))
        return Source.Sample(p);

    // Theme colours are picked on an SDR screen; on an HDR one the same frame
    // would outshine the picture, so it is dimmed to match.
    float3 frame = themed ? theme : float3(0.0);
    if (pc.hdrOutputActive != 0u)
        frame *= 0.6;
    return float4(frame, 1.0);
}
