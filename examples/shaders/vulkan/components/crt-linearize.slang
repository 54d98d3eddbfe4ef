// crt-linearize: lays the picture out on a uniform scan-line timeline of 4096
// samples, limits it to the RGB amplifier's bandwidth and applies the colour
// controls that act on the signal (saturation, mono tubes).

//! param color_saturation
//! param desaturate
//! param mono_warmth
//! param signal_active_us
//! param signal_bandwidth_mhz

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Source;

static const float3 kLuma709 = float3(0.2126, 0.7152, 0.0722);

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float saturation = pc.params[0] /* color_saturation */;
    float desaturate = pc.params[1] /* desaturate */;
    float warmth = pc.params[2] /* mono_warmth */;
    float activeUs = pc.params[3] /* signal_active_us */;
    float bandwidthMhz = pc.params[4] /* signal_bandwidth_mhz */;

    float3 rgb = Source.Sample(uv).rgb;
    if (bandwidthMhz > 0.0)
    {
        // A transition takes about 1/(2B) microseconds; as a fraction of the active line:
        float spread = (0.5 / bandwidthMhz) / activeUs;
        float3 sum = 0.0;
        float total = 0.0;
        for (int k = -3; k <= 3; ++k)
        {
            float x = float(k) / 3.0;
            float weight = exp(-2.0 * x * x);
            sum += weight * Source.Sample(uv + float2(x * spread, 0.0)).rgb;
            total += weight;
        }
        rgb = sum / total;
    }

    float y = dot(rgb, kLuma709);
    rgb = max(lerp(float3(y), rgb, saturation), 0.0);
    if (desaturate > 0.5)
    {
        // Monochrome tubes: a white phosphor between cool blue-white and warm paper-white.
        float3 tint = lerp(float3(0.92, 0.97, 1.08), float3(1.06, 1.0, 0.86), warmth);
        rgb = y * tint;
    }
    return float4(rgb, 1.0);
}
