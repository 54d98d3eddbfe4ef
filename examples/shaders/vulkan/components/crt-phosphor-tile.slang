// crt-phosphor-tile: one 256 x 256 tile of the shadow mask, 8 x 8 triads,
// drawn from the mask parameters alone. It is rendered again only when they
// change, and crt-screen repeats it across the screen through its mipmaps.
// The tile samples nothing; the pass that repeats it, crt-screen, is the one
// that declares //! input CRT_PHOSPHOR_TILE

//! param mask_type
//! param mask_duty

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float duty = pc.params[0] /* mask_duty */;
    int type = int(pc.params[1] /* mask_type */ + 0.5);

    float2 cell = uv * 8.0;
    // Dots and slots sit in staggered columns, half a triad apart.
    if (type != 0)
        cell.y += 0.5 * fmod(floor(cell.x), 2.0);

    float stripe = frac(cell.x) * 3.0;
    int gun = min(int(stripe), 2);
    float across = abs(frac(stripe) - 0.5) * 2.0; // 0 at the stripe centre, 1 at its edge
    float along = abs(frac(cell.y) - 0.5) * 2.0;

    float profile;
    if (type == 0) // aperture grille: continuous vertical stripes
        profile = 1.0 - smoothstep(duty - 0.1, duty, across);
    else if (type == 1) // dot mask: round holes
        profile = 1.0 - smoothstep(duty - 0.1, duty, length(float2(across, along)));
    else // slot mask: stripes broken by horizontal bridges
        profile = (1.0 - smoothstep(duty - 0.1, duty, across)) * (1.0 - smoothstep(0.8, 0.9, along));

    float3 mask = 0.0;
    mask[gun] = profile;
    return float4(mask, 1.0);
}
