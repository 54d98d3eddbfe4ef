// crt-drive: turns the linearised signal into gun drive: the tube's power
// law, the beam limiter's gain, the white point and the phosphor primaries.
// The target takes its size from the linearised signal, not from the 1 x 1
// limiter pass before it.

//! input CRT_ABL
//! input CRT_LINEARIZED
//! param phosphor_gamut
//! param color_temperature
//! param crt_gamma_out

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Limiter;
[[vk::binding(1, 0)]] Sampler2D Signal;

// Phosphor primaries expressed in the Rec.709 working space (rows are outputs).
float3x3 phosphorToWorking(int gamut)
{
    if (gamut == 1) // SMPTE-C
        return float3x3(0.9395, 0.0502, 0.0103, 0.0178, 0.9658, 0.0164, -0.0016, -0.0044, 1.0060);
    if (gamut == 2) // EBU
        return float3x3(1.0440, -0.0440, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0118, 0.9882);
    if (gamut == 3) // wide green of late consumer tubes
        return float3x3(1.1200, -0.1000, -0.0200, -0.0300, 1.0600, -0.0300, 0.0, -0.0500, 1.0500);
    return float3x3(1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0);
}

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float temperature = pc.params[0] /* color_temperature */;
    float gamma = pc.params[1] /* crt_gamma_out */;
    int gamut = int(pc.params[2] /* phosphor_gamut */ + 0.5);

    float gain = Limiter.SampleLevel(float2(0.5, 0.5), 0.0).r;
    float3 signal = max(Signal.Sample(uv).rgb, 0.0);
    float3 current = pow(signal, float3(gamma)) * gain;

    // 0 is D65, 1 is the bluish D93 of many studio and arcade monitors.
    current *= lerp(float3(1.0), float3(0.86, 0.95, 1.12), temperature);
    return float4(mul(phosphorToWorking(gamut), current), 1.0);
}
