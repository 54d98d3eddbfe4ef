#pragma once

// What main() needs of the generated manifest, without including it.
struct FinalPassInfo {
    const char* presetQrcPath;
    int passCount;
    const char* fragmentSpirvResource;
    const char* vertexSpirvResource;
    bool isFinalPass;
};

int presetCount();
FinalPassInfo finalPassOf(int preset);
