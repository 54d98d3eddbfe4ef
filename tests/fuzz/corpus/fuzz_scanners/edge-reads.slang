  //!input   CRT_BEAM  
//! input CRT_BEAM
mypc.frameCount;
self.pc.frameCountScale;
(pc.frameCount)
pc.params[007] + pc.params[99999999999] + pc.params[i]
  x　
