//! param p0
float x = pc.params[1];
