#pragma once

#include <cstdint>

// Plays a packed sample (".mpk" entry) frame by frame. Entry layout (little-endian):
//   0 "vmvm", 4 unused u32, 8 u32 frame count F, 12 u16 block length B,
//   14 u8 channel count K, 15 u8 bit depth D, 16.. bit stream.
// Stream bit k is bit (k mod 8) of byte 16 + k / 8; values are read most
// significant bit first. Every B frames each channel gets a 5-bit width W, then
// every frame and channel holds a W-bit magnitude and a sign bit (1 = negative);
// a value is +-magnitude / (2^(D-1) - 1). After the last frame decoding wraps to
// frame 0. Reads never leave the entry, whatever it holds.
class MVPackedDecoder
{
public:
    static constexpr uint32_t headerSize = 16;
    static constexpr int maxChannels = 32;

    // Whether an entry is fit to play: whole header, 1 or 2 channels, B >= 1,
    // 2 <= D <= 32, F >= 1 and a stream long enough for all F frames. Walks the
    // widths once; meant for registering a sample, not for the audio thread.
    static bool isUsable (const uint8_t* entry, uint32_t entrySize);

    // Starts at frame 0 of an entry (the bytes stay the archive's). False, and
    // silent, when the header is unusable.
    bool start (const uint8_t* entry, uint32_t entrySize);

    int readWidth();
    void decodeFrame (float* output); // K values
    // numFrames frames, K values each, interleaved; the same values as that many
    // decodeFrame calls, read through a word-sized window instead of bit by bit.
    void decodeFrames (float* output, int numFrames);
    void skipFrames (unsigned numFramesToSkip);

    uint32_t getFrameIndex() const { return frameIndex; }
    uint32_t getNumFrames() const { return numFrames; }
    int getNumChannels() const { return numChannels; }

private:
    uint32_t readBits (int count);
    void readWidthsIfBlockStarts();

    uint32_t frameIndex = 0;
    uint32_t frameInBlock = 0; // frameIndex % blockLength, counted on rather than divided out
    const uint8_t* data = nullptr;
    uint8_t header[headerSize] {};
    int widths[maxChannels] {};
    float scale = 1.0f;
    // 1 / scale in double precision, and whether a product with it is exact (see decodeFrames).
    double inverseScale = 1.0;
    bool divideByProduct = false;
    uint64_t bitPosition = 0;

    uint64_t bitLimit = 0;
    uint32_t numFrames = 0;
    uint32_t blockLength = 1;
    int numChannels = 0;
};
