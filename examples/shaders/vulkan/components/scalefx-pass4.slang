// scalefx-pass4: the 3x output. Each source pixel becomes a 3 x 3 block; the
// four corner subpixels of the block take on the colour of the diagonal
// neighbour where the corner was set, which rounds off jagged edges.

//! input scalefx_source

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Corners;  // one texel per source pixel
[[vk::binding(1, 0)]] Sampler2D Original; // the unscaled picture

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    uint width, height;
    Corners.GetDimensions(width, height);
    float2 size = float2(width, height);
    float2 texelPos = uv * size;
    float2 centre = (floor(texelPos) + 0.5) / size;
    int2 sub = int2(min(floor(frac(texelPos) * 3.0), 2.0)) - 1; // -1, 0 or +1 on each axis

    float4 corner = Corners.Sample(centre); // lower right, lower left, upper right, upper left
    float4 colour = Original.Sample(centre);
    if (sub.x != 0 && sub.y != 0)
    {
        float weight = sub.y > 0 ? (sub.x > 0 ? corner.x : corner.y) : (sub.x > 0 ? corner.z : corner.w);
        float4 diagonal = Original.Sample(centre + float2(sub) / size);
        colour = lerp(colour, diagonal, 0.5 * weight);
    }
    return colour;
}
