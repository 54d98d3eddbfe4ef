//! param p0
//! param p1
//! param p2
//! param p3
//! param p4
//! param p5
//! param p6
//! param p7
//! param p8
//! param p9
//! param p10
//! param p11
//! param p12
//! param p13
//! param p14
//! param p15
float x = pc.params[14];
