// rewind-noise: tape noise on top of the rewinding picture: fine grain, white
// streaks on single lines and a band of tracking noise that rolls up the
// screen at the tape's speed.

//! param noiseAmount
//! param lineNoise
//! param tapeSpeed

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Source;

float hash(float3 p)
{
    p = frac(p * 0.1031);
    p += dot(p, p.yzx + 33.33);
    return frac((p.x + p.y) * p.z);
}

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float lineNoise = pc.params[0] /* lineNoise */;
    float noiseAmount = pc.params[1] /* noiseAmount */;
    float tapeSpeed = pc.params[2] /* tapeSpeed */;

    float t = float(pc.frameCount) * (0.5 + tapeSpeed);
    float3 rgb = Source.Sample(uv).rgb;

    float grain = hash(float3(floor(uv * 1024.0), t)) - 0.5;
    float band = frac(uv.y + t * 0.01);
    float inBand = smoothstep(0.90, 0.96, band) * (1.0 - smoothstep(0.96, 1.0, band));
    float streak = step(0.985, hash(float3(floor(uv.y * 480.0), floor(t), 7.0)));

    rgb += grain * noiseAmount + (inBand * hash(float3(uv * 512.0, t)) + streak) * lineNoise * 0.5;
    return float4(saturate(rgb), 1.0);
}
