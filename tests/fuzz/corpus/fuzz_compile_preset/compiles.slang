//! input FUZZ_SOURCE
//! param p1
//! param p0
//! param mask_hdr_ready
layout(push_constant) uniform Push { float params[15]; uint hdrOutputActive; } pc;
void main() {
    // pc.params[9] is commented out
    FragColor = texture(Source, uv) * pc.params[1] + pc.params[0];
    if (pc.hdrOutputActive != 0u) FragColor.rgb *= 1.5;
}
