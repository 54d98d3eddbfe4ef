//! input FUZZ_TARGET
void main() {}
