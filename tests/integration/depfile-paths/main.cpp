// Built after the generation of the header, which it does not need itself.
int main() {
    return 0;
}
