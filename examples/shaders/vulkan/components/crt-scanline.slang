// crt-scanline: draws the raster. For every screen pixel it finds the nearest
// scan lines on the curved tube face and adds up their Gaussian beam
// profiles, wider where the line is brighter. Interlaced sources alternate
// between two fields half a line apart.

//! input CRT_ENVELOPE
//! param beam_min
//! param beam_max
//! param rgb_beam
//! param raster_lines
//! param raster_offset
//! param raster_interlace
//! param conv_ry
//! param conv_by
//! param barrel_distortion
//! param overscan

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Envelope;

static const float3 kLuma709 = float3(0.2126, 0.7152, 0.0722);

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float barrel = pc.params[0] /* barrel_distortion */;
    float sigmaBright = pc.params[1] /* beam_max */;
    float sigmaDark = pc.params[2] /* beam_min */;
    float convergenceBlue = pc.params[3] /* conv_by */;
    float convergenceRed = pc.params[4] /* conv_ry */;
    float overscan = pc.params[5] /* overscan */;
    bool interlaced = pc.params[6] /* raster_interlace */ > 0.5;
    float rasterLines = pc.params[7] /* raster_lines */;
    float rasterOffset = pc.params[8] /* raster_offset */;
    bool rgbBeam = pc.params[9] /* rgb_beam */ > 0.5;

    uint width, height;
    Envelope.GetDimensions(width, height);
    float lines = rasterLines > 0.0 ? rasterLines : float(height);

    // Position on the tube face; overscan pushes the raster past the bezel.
    float2 c = uv * 2.0 - 1.0;
    c *= (1.0 + barrel * dot(c, c)) * (1.0 - overscan);
    float2 p = c * 0.5 + 0.5;

    float field = interlaced ? 0.5 * float(pc.frameCount & 1u) : 0.0;
    float y = p.y * lines - 0.5 - field;
    float3 gunY = y - float3(convergenceRed, 0.0, convergenceBlue);

    float3 light = 0.0;
    for (int k = -1; k <= 2; ++k)
    {
        float scanLine = floor(y) + float(k);
        // Raster lines above the offset, or past the source's last row, are blanked.
        float v = (scanLine - rasterOffset + 0.5) / float(height);
        float3 colour = Envelope.Sample(float2(p.x, v)).rgb * step(0.0, v) * step(v, 1.0);
        float3 level = rgbBeam ? colour : float3(dot(colour, kLuma709));
        float3 sigma = lerp(float3(sigmaDark), float3(sigmaBright), saturate(level)) * (lines / 240.0);
        float3 d = (gunY - scanLine) / sigma;
        light += colour * exp(-0.5 * d * d) / (sigma * 2.5066283);
    }
    float onFace = all(abs(c) <= 1.0) ? 1.0 : 0.0;
    return float4(light * onFace, 1.0);
}
