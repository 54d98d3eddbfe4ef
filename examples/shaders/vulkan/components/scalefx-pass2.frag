#version 450

// scalefx-pass2: resolves crossing corners. Where the diagonal of one pixel's
// corner crosses a neighbour's diagonal, only the stronger one survives.
// Channels as in scalefx-pass1: lower right, lower left, upper right, upper left.

layout(push_constant) uniform PushConstants
{
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
} pc;

layout(set = 0, binding = 0) uniform sampler2D Source;

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(Source, 0));
    vec4 corners = texture(Source, vTexCoord);
    vec4 right = texture(Source, vTexCoord + vec2(texel.x, 0.0));
    vec4 left = texture(Source, vTexCoord - vec2(texel.x, 0.0));
    vec4 above = texture(Source, vTexCoord - vec2(0.0, texel.y));

    // The rival of each corner: the lower-left corner of the right neighbour
    // crosses our lower right, and so on around the pixel.
    vec4 rival = vec4(right.y, left.x, above.x, left.z);
    fragColor = corners * step(rival, corners);
}
