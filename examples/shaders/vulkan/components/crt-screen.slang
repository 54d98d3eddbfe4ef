// crt-screen: composes the tube face. The scanlines go through the phosphor
// mask, the halation and bloom glows are added, and the curved face gets its
// rounded corners and vignette. With HDR output the highlights may rise above
// reference white up to hdr_peak.

//! input CRT_PHOSPHOR_TILE
//! input CRT_SCANLINE
//! input CRT_HALATION
//! input CRT_BLOOM
//! param barrel_distortion
//! param corner_radius
//! param vignette_strength
//! param overscan
//! param mask_pitch
//! param mask_strength
//! param hdr_peak
// The HDR-ready flag is supplied by the application, not by the user: it is
// not packed into params but arrives as bit 1 of hdrOutputActive.
//! param mask_hdr_ready

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Tile;
[[vk::binding(1, 0)]] Sampler2D Scanlines;
[[vk::binding(2, 0)]] Sampler2D Halation;
[[vk::binding(3, 0)]] Sampler2D Bloom;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float barrel = pc.params[0] /* barrel_distortion */;
    float cornerRadius = pc.params[1] /* corner_radius */;
    float hdrPeak = pc.params[2] /* hdr_peak */;
    float maskPitch = pc.params[3] /* mask_pitch */;
    float maskStrength = pc.params[4] /* mask_strength */;
    float overscan = pc.params[5] /* overscan */;
    float vignette = pc.params[6] /* vignette_strength */;

    uint width, height;
    Scanlines.GetDimensions(width, height);
    float2 c = uv * 2.0 - 1.0;
    float2 face = c * (1.0 + barrel * dot(c, c)) * (1.0 - overscan);

    // Rounded corners; the radius is given in screen heights (half height = 1 here).
    float2 halfSize = float2(float(width) / float(height), 1.0);
    float radius = cornerRadius * 2.0;
    float edge = length(max(abs(face) * halfSize - (halfSize - radius), 0.0)) - radius;
    float inside = 1.0 - smoothstep(0.0, 0.004, edge);

    // mask_pitch is the triad pitch in pixels of a 960-pixel-high screen; a tile holds 8 triads.
    float triad = maskPitch * float(height) / 960.0;
    float2 maskUv = (face * 0.5 + 0.5) * float2(width, height) / (8.0 * triad);
    float3 mask = Tile.Sample(maskUv).rgb;

    bool hdr = (pc.hdrOutputActive & 1u) != 0u;
    bool maskHdrReady = (pc.hdrOutputActive & 2u) != 0u;
    // A display with headroom gets back the light the mask takes away.
    float maskGain = hdr && maskHdrReady ? 3.0 : 1.0;

    float3 rgb = Scanlines.Sample(uv).rgb * lerp(float3(1.0), mask * maskGain, maskStrength);
    rgb += Halation.Sample(uv).rgb + Bloom.Sample(uv).rgb;
    rgb *= (1.0 - vignette * 0.5 * dot(face, face)) * inside;

    // hdr_peak 0 leaves the ceiling to the display: 1000 nits over a 203-nit white.
    float peak = hdrPeak > 0.0 ? hdrPeak : 1000.0 / 203.0;
    return float4(hdr ? min(rgb, float3(peak)) : saturate(rgb), 1.0);
}
