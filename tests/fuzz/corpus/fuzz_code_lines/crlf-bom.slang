//! param gain
float g = pc.params[2];
/* pc.frameCount */
float t = float(pc.frameDirection);
