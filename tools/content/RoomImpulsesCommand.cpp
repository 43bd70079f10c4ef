// rumlo-content room-impulses OUTDIR: synthesises the four room impulse responses as
// stereo PCM WAVE files at 44100 Hz: early reflections of a room of that character
// and a damped, decaying noise tail, left and right decorrelated. Each file also
// carries a LIST chunk (the readers skip it). Fixed seeds: the output never changes.
#include "tools/content/ContentCommand.h"

#include <cmath>
#include <iostream>
#include <vector>

namespace
{
constexpr double sampleRate = 44100.0;

struct Room
{
    const char* fileName;
    int frames;
    int bitsPerSample;
    uint32_t seed;
    double firstReflectionMs;  // arrival of the first wall
    double lastReflectionMs;   // end of the early pattern
    int reflections;
    double tailStartMs;
    double decaySeconds;       // 60 dB, low band
    double highDecayRatio;     // high band decays this much faster (or slower, above 1)
    double crossoverHz;        // between the low and the high band of the tail
    double reflectionBrightness; // 0 dull walls .. 1 hard walls
    double tailLevel;
};

// Index order is the room type's: 0 bright room, 1 large room, 2 studio, 3 small booth.
const Room rooms[] = {
    { "bright_room.wav", 12352, 16, 0x5eed0001u, 2.1, 38.0, 18, 9.0, 0.55, 0.9, 5000.0, 0.95, 0.55 },
    { "large_room.wav", 20384, 16, 0x5eed0002u, 6.5, 85.0, 26, 22.0, 0.95, 0.55, 3000.0, 0.6, 0.7 },
    { "studio.wav", 10792, 16, 0x5eed0003u, 1.6, 24.0, 12, 6.0, 0.32, 0.45, 2500.0, 0.45, 0.4 },
    { "small_booth.wav", 12874, 24, 0x5eed0004u, 0.8, 9.0, 10, 2.5, 0.18, 0.35, 1800.0, 0.3, 0.3 },
};

// Marsaglia xorshift32: our own fixed sequence on every platform.
struct Noise
{
    uint32_t state;
    double next() // -1 .. 1
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (double) state / 2147483647.5 - 1.0;
    }
    double unit() { return 0.5 * (next() + 1.0); }
};

std::vector<double> synthesiseChannel (const Room& room, uint32_t seed)
{
    std::vector<double> out ((size_t) room.frames, 0.0);
    Noise noise { seed };

    // Early reflections: arrivals spread over the early window, weaker and duller later.
    for (int r = 0; r < room.reflections; ++r)
    {
        const double position = (r + 0.6 * noise.unit()) / room.reflections;
        const double ms = room.firstReflectionMs + (room.lastReflectionMs - room.firstReflectionMs) * position * position;
        const double gain = (noise.next() < 0 ? -1.0 : 1.0) * (0.9 - 0.5 * position) * (0.6 + 0.4 * noise.unit());
        const auto at = (size_t) (ms * 0.001 * sampleRate);
        // A wall reflection is a short smoothed click: harder walls keep it sharper.
        const int width = 1 + (int) ((1.0 - room.reflectionBrightness) * 6.0 + position * 4.0);
        for (int k = 0; k < width && at + (size_t) k < out.size(); ++k)
            out[at + (size_t) k] += gain * (1.0 - (double) k / width) * (2.0 / (width + 1));
    }

    // Tail: noise split into two bands, each with its own exponential decay.
    const double fadeIn = 0.004 * sampleRate;
    const auto start = (size_t) (room.tailStartMs * 0.001 * sampleRate);
    const double lowDecay = std::log (1000.0) / (room.decaySeconds * sampleRate);
    const double highDecay = lowDecay / room.highDecayRatio;
    const double pole = std::exp (-2.0 * 3.141592653589793 * room.crossoverHz / sampleRate);
    double low = 0.0;
    for (size_t i = start; i < out.size(); ++i)
    {
        const double x = noise.next();
        low = (1.0 - pole) * x + pole * low;
        const double high = x - low;
        const double t = (double) (i - start);
        const double onset = std::min (1.0, t / fadeIn);
        out[i] += room.tailLevel * onset * (2.0 * low * std::exp (-lowDecay * t) + high * std::exp (-highDecay * t));
    }

    // A short fade at the end so the response stops without a click.
    const int fadeOut = (int) (0.01 * sampleRate);
    for (int k = 0; k < fadeOut; ++k)
        out[out.size() - 1 - (size_t) k] *= (double) k / fadeOut;
    return out;
}

void writeLittleEndian (juce::MemoryOutputStream& out, uint32_t value, int bytes)
{
    for (int b = 0; b < bytes; ++b)
        out.writeByte ((char) ((value >> (8 * b)) & 0xff));
}

juce::MemoryBlock makeWave (const Room& room)
{
    auto left = synthesiseChannel (room, room.seed);
    auto right = synthesiseChannel (room, room.seed * 2654435761u + 1u);

    double peak = 0.0;
    for (size_t i = 0; i < left.size(); ++i)
        peak = std::max ({ peak, std::abs (left[i]), std::abs (right[i]) });
    const double scale = 0.89 / peak;

    const int bytesPerSample = room.bitsPerSample / 8;
    const uint32_t dataSize = (uint32_t) (room.frames * 2 * bytesPerSample);
    const char software[] = "rumlo-content room impulses"; // 28 bytes with its terminator: chunks stay even
    const uint32_t infoSize = 4 + 8 + (uint32_t) sizeof (software);

    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    writeLittleEndian (out, 4 + (8 + 16) + (8 + infoSize) + (8 + dataSize), 4);
    out.write ("WAVE", 4);

    out.write ("fmt ", 4);
    writeLittleEndian (out, 16, 4);
    writeLittleEndian (out, 1, 2); // PCM
    writeLittleEndian (out, 2, 2);
    writeLittleEndian (out, (uint32_t) sampleRate, 4);
    writeLittleEndian (out, (uint32_t) sampleRate * 2u * (uint32_t) bytesPerSample, 4);
    writeLittleEndian (out, (uint32_t) (2 * bytesPerSample), 2);
    writeLittleEndian (out, (uint32_t) room.bitsPerSample, 2);

    out.write ("LIST", 4);
    writeLittleEndian (out, infoSize, 4);
    out.write ("INFO", 4);
    out.write ("ISFT", 4);
    writeLittleEndian (out, (uint32_t) sizeof (software), 4);
    out.write (software, sizeof (software));

    out.write ("data", 4);
    writeLittleEndian (out, dataSize, 4);
    const double fullScale = (double) ((1 << (room.bitsPerSample - 1)) - 1);
    for (size_t i = 0; i < left.size(); ++i)
        for (double sample : { left[i], right[i] })
            writeLittleEndian (out, (uint32_t) (int32_t) std::lround (sample * scale * fullScale), bytesPerSample);

    return out.getMemoryBlock();
}

int run (const juce::StringArray& args)
{
    if (args.size() != 1)
    {
        std::cerr << "usage: rumlo-content room-impulses OUTDIR" << std::endl;
        return 2;
    }
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]));
    for (const auto& room : rooms)
    {
        const auto wave = makeWave (room);
        if (! writeContentFile (folder.getChildFile (room.fileName), wave.getData(), wave.getSize()))
            return 1;
    }
    return 0;
}

const ContentCommand command { "room-impulses", "OUTDIR", run };
const ContentCommand::Registration registration { command };
} // namespace
