// smooth-resample: brings the 3x ScaleFX image to the viewport with a
// Catmull-Rom filter, folded into nine bilinear taps. Sharp, with little
// ringing.
/* The picture stays in SDR terms: the colour boost that runs after the preset
   takes care of HDR output, so pc.hdrOutputActive is not read here. */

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
    uint width, height;
    Source.GetDimensions(width, height);
    float2 size = float2(width, height);
    float2 texelPos = uv * size;
    float2 base = floor(texelPos - 0.5) + 0.5;
    float2 f = texelPos - base;

    float2 w0 = f * (-0.5 + f * (1.0 - 0.5 * f));
    float2 w1 = 1.0 + f * f * (-2.5 + 1.5 * f);
    float2 w2 = f * (0.5 + f * (2.0 - 1.5 * f));
    float2 w3 = f * f * (-0.5 + 0.5 * f);
    // The two middle taps merge into one bilinear fetch.
    float2 w12 = w1 + w2;
    float2 t0 = (base - 1.0) / size;
    float2 t12 = (base + w2 / w12) / size;
    float2 t3 = (base + 2.0) / size;

    float4 c = 0.0;
    c += (Source.SampleLevel(float2(t0.x, t0.y), 0.0) * w0.x + Source.SampleLevel(float2(t12.x, t0.y), 0.0) * w12.x +
          Source.SampleLevel(float2(t3.x, t0.y), 0.0) * w3.x) * w0.y;
    c += (Source.SampleLevel(float2(t0.x, t12.y), 0.0) * w0.x + Source.SampleLevel(float2(t12.x, t12.y), 0.0) * w12.x +
          Source.SampleLevel(float2(t3.x, t12.y), 0.0) * w3.x) * w12.y;
    c += (Source.SampleLevel(float2(t0.x, t3.y), 0.0) * w0.x + Source.SampleLevel(float2(t12.x, t3.y), 0.0) * w12.x +
          Source.SampleLevel(float2(t3.x, t3.y), 0.0) * w3.x) * w3.y;
    return max(c, 0.0);
}
