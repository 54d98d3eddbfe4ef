// crt-consumer-composite: the composite video path of a consumer set. Luma
// loses fine detail, chroma is band-limited much harder, lags behind luma and
// mixes with the line above (comb filter), and the subcarrier's phase flips
// every frame, which makes the residue crawl.

//! param composite_strength
//! param composite_sharp
//! param composite_chroma
//! param composite_chroma_delay
//! param composite_chroma_gain
//! param composite_chroma_vertical

struct PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
};

[[vk::push_constant]] ConstantBuffer<PushConstants> pc;

[[vk::binding(0, 0)]] Sampler2D Source;

static const float3x3 kRgbToYiq = float3x3(0.299, 0.587, 0.114, 0.596, -0.274, -0.322, 0.211, -0.523, 0.312);
static const float3x3 kYiqToRgb = float3x3(1.0, 0.956, 0.621, 1.0, -0.272, -0.647, 1.0, -1.106, 1.703);

[shader("fragment")]
float4 fragmentMain(float2 uv : TEXCOORD0) : SV_Target
{
    float chromaSpread = pc.params[0] /* composite_chroma */;
    float chromaDelay = pc.params[1] /* composite_chroma_delay */;
    float chromaGain = pc.params[2] /* composite_chroma_gain */;
    float verticalBlend = pc.params[3] /* composite_chroma_vertical */;
    float sharpness = pc.params[4] /* composite_sharp */;
    float strength = pc.params[5] /* composite_strength */;

    uint width, height;
    Source.GetDimensions(width, height);
    float sampleWidth = 1.0 / 256.0; // widths are given in samples of a 256-sample line
    float3 rgb = Source.Sample(uv).rgb;

    float2 lumaStep = float2((1.0 - sharpness) * sampleWidth, 0.0);
    float3 soft = 0.25 * Source.Sample(uv - lumaStep).rgb + 0.5 * rgb + 0.25 * Source.Sample(uv + lumaStep).rgb;
    float luma = mul(kRgbToYiq, soft).x;

    float2 chromaUv = uv - float2(chromaDelay * sampleWidth, 0.0);
    float2 spread = float2(chromaSpread * sampleWidth, 0.0);
    float3 colour = (Source.Sample(chromaUv - spread).rgb + Source.Sample(chromaUv).rgb +
                     Source.Sample(chromaUv + spread).rgb) / 3.0;
    colour = lerp(colour, Source.Sample(chromaUv - float2(0.0, 1.0 / float(height))).rgb, verticalBlend);
    float2 iq = mul(kRgbToYiq, colour).yz * chromaGain;

    float phase = (pc.frameCount & 1u) != 0u ? 1.0 : -1.0;
    float crawl = phase * 0.02 * sin((uv.x * float(width) + uv.y * float(height)) * 1.5707963);
    float3 composite = mul(kYiqToRgb, float3(luma, iq + crawl));
    return float4(lerp(rgb, composite, strength), 1.0);
}
