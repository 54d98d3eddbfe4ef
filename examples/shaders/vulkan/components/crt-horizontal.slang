// crt-horizontal: the horizontal profile of the beam spot. The spot widens
// with brightness, and the red and blue guns can land off the green one
// (static convergence error).

//! param beam_min
//! param beam_max
//! param conv_rx
//! param conv_bx

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Drive;

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float sigmaBright = pc.params[0] /* beam_max */;
    float sigmaDark = pc.params[1] /* beam_min */;
    float convergenceBlue = pc.params[2] /* conv_bx */;
    float convergenceRed = pc.params[3] /* conv_rx */;

    // Beam sizes are given in picture heights / 240; here as a fraction of a 4:3 line.
    float unit = 0.75 / 240.0;
    float3 centre = Drive.Sample(uv).rgb;
    float3 sigma = max(lerp(float3(sigmaDark), float3(sigmaBright), saturate(centre)) * unit, 0.4 * unit);
    float3 landing = float3(convergenceRed, 0.0, convergenceBlue) * unit;

    float3 sum = 0.0;
    float3 total = 0.0;
    for (int k = -8; k <= 8; ++k)
    {
        float x = float(k) * 0.4 * unit;
        float3 d = (x - landing) / sigma;
        float3 weight = exp(-0.5 * d * d);
        sum += weight * Drive.Sample(uv + float2(x, 0.0)).rgb;
        total += weight;
    }
    return float4(sum / max(total, 1e-5), 1.0);
}
