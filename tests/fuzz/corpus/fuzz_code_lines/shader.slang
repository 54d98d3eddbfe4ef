#version 450
//! input CRT_BEAM
//! param scanline_strength
//! param mask_hdr_ready
layout(push_constant) uniform Push {
    float params[15];
    uint frameCount;
    int frameDirection;
    uint hdrOutputActive;
} pc;

/* Scanline weight: a gaussian
   across the beam. */
float weight(float d) { return exp(-d * d * pc.params[0]); } // strength

void main() {
    vec3 c = texture(Source, uv).rgb; /* linear */
    if (pc.hdrOutputActive != 0u) c *= 2.0;
    FragColor = vec4(c * pc . params [ 1 ], 1.0);
}
