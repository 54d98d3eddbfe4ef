// crt-abl-reduce: folds the 64 x 64 current tiles into 8 x 8, keeping the
// mean in red and the hottest tile in green.

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Tiles;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    // Every output texel covers 8 x 8 input tiles.
    float2 footprint = float2(1.0 / 8.0);
    float2 origin = uv - 0.5 * footprint;
    float mean = 0.0;
    float peak = 0.0;
    for (int j = 0; j < 8; ++j)
    {
        for (int i = 0; i < 8; ++i)
        {
            float tile = Tiles.SampleLevel(origin + (float2(i, j) + 0.5) / 64.0, 0.0).r;
            mean += tile;
            peak = max(peak, tile);
        }
    }
    return float4(mean / 64.0, peak, 0.0, 1.0);
}
