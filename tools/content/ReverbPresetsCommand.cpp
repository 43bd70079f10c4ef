// rumlo-content reverb-presets OUTDIR: writes the nine reverb presets, 108 bytes each:
// 26 little-endian float32 values (one per reverb parameter row, normalised) and an
// int32 word that the plug-in does not read.
#include "tools/content/ContentCommand.h"

#include <iostream>

namespace
{
// One float per parameter row listed above the table; the 108-byte size checked in run depends on
// this count.
constexpr int numRows = 26;

// Each preset's file holds values first, then trailingWord.
struct Preset
{
    const char* fileName; // resource name = file name with '.' turned into '_'
    int32_t trailingWord;
    float values[numRows];
};

// Rows: pre-delay, pre EQ bypass, type, freq, Q, gain, post EQ bypass, type, freq, Q, gain,
// decay, damping, diffusion, spread, mod rate, mod depth, reverb type, ER/LR mix, dry, wet,
// ducker on, threshold, attack, release, bypass.
const Preset presets[] = {
    { "standard_small.drp", 0,
      { 1.7777761e-2f, 0, 0.75f, 0.27936873f, 0.06410259f, 0.2948718f, 0, 0.75f, 2.5766528e-1f, 2.5641039e-2f, 4.7435945e-1f,
        6.998411e-2f, 0.50055665f, 0.07750004f, 0.81f, 0.65125006f, 0.9753751f, 1, 0.7749998f, 1, 1, 0, 0.81757796f,
        1.1434681e-2f, 1.8181741e-2f, 0 } },
    { "standard_medium.drp", 1,
      { 2.2144206e-2f, 0, 0.5f, 0.22449386f, 0.06410259f, 0.3717946f, 0, 0.5f, 6.9010936e-2f, 2.5641039e-2f, 5.6410253e-1f,
        7.600903e-2f, 0.2902515f, 0.13499999f, 0.55000025f, 0.65125006f, 0.59287494f, 0.5f, 0.8199999f, 1, 1, 0, 0.81757796f,
        1.1434681e-2f, 1.8181741e-2f, 0 } },
    { "standard_large.drp", 1,
      { 5.5477537e-2f, 0, 0.75f, 0.60933495f, 0.06410259f, 0.15384617f, 0, 0.75f, 0.3598554f, 0.0897436f, 1.8076973e-1f,
        7.600915e-2f, 0.50055665f, 0.43749982f, 1, 0.65125006f, 0.59287494f, 0, 0.92125f, 1, 1, 0, 0.81757796f,
        1.1434681e-2f, 1.8181741e-2f, 0 } },
    { "bright_small.drp", 1,
      { 1.1111111e-2f, 0, 0.75f, 0.40627918f, 0.06410259f, 0.21794859f, 0, 0.25f, 5.799844e-2f, 1.2820514e-1f, 6.2820524e-2f,
        5.8602665e-2f, 0.82810104f, 0.1787503f, 0.7074998f, 0.2012501f, 0.11250003f, 1, 0.71874994f, 1, 1, 0, 0.81757796f,
        1.1434681e-2f, 1.8181741e-2f, 0 } },
    { "bright_medium.drp", 1,
      { 2.2144206e-2f, 0, 0.75f, 0.40627918f, 0.06410259f, 0.21794859f, 0, 0.25f, 5.799844e-2f, 1.2820514e-1f, 6.2820524e-2f,
        5.8602665e-2f, 0.82810104f, 0.5162501f, 0.7074998f, 0.2012501f, 0.11250003f, 0.5f, 0.85375f, 1, 1, 0, 0.81757796f,
        1.1434681e-2f, 1.8181741e-2f, 0 } },
    { "bright_large.drp", 1,
      { 5.5555556e-2f, 0, 0.75f, 0.40627918f, 0.06410259f, 0.21794859f, 0, 0.25f, 5.799844e-2f, 1.2820514e-1f, 6.2820524e-2f,
        5.8602665e-2f, 0.82810104f, 0.6287503f, 1, 0.2012501f, 0.11250003f, 0, 0.94375f, 1, 1, 0, 0.81757796f,
        1.1434681e-2f, 1.8181741e-2f, 0 } },
    { "dark_small.drp", 0,
      { 9.921978e-3f, 0, 0.75f, 0.15863712f, 0.0897436f, 0.0897436f, 0, 0.75f, 3.2262027e-1f, 1.7948718e-1f, 1.6410252e-1f,
        7.600903e-2f, 0.30250007f, 0.7074998f, 0.55000025f, 0.65125006f, 0.59287494f, 1, 0.7862497f, 1, 1, 0, 0.81757796f,
        1.1434681e-2f, 1.8181741e-2f, 0 } },
    { "dark_medium.drp", 0,
      { 2.2144206e-2f, 0, 0.75f, 0.15863712f, 0.0897436f, 0.0897436f, 0, 0.75f, 3.2262027e-1f, 1.7948718e-1f, 1.6410252e-1f,
        7.600903e-2f, 0.7678148f, 0.5387497f, 0.55000025f, 0.65125006f, 0.59287494f, 0.5f, 0.8424998f, 1, 1, 0, 0.81757796f,
        1.1434681e-2f, 1.8181741e-2f, 0 } },
    { "dark_large.drp", 0,
      { 5.5477537e-2f, 0, 0.75f, 0.15863712f, 0.0897436f, 0.0897436f, 0, 0.75f, 3.2262027e-1f, 1.7948718e-1f, 1.6410252e-1f,
        7.600903e-2f, 0.890665f, 0.87625027f, 0.9100003f, 0.65125006f, 0.59287494f, 0, 0.95500004f, 1, 1, 0, 0.81757796f,
        1.1434681e-2f, 1.8181741e-2f, 0 } },
};

// Takes exactly one argument, the output folder, with a relative path resolved from the current
// working directory. Returns 2 on a usage error, 1 as soon as a file fails to write (files already
// written stay), and 0 once all nine are written.
int run (const juce::StringArray& args)
{
    if (args.size() != 1)
    {
        std::cerr << "usage: rumlo-content reverb-presets OUTDIR" << std::endl;
        return 2;
    }
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]));

    for (const auto& preset : presets)
    {
        // A fresh stream per preset keeps each file to its own 108 bytes.
        juce::MemoryOutputStream out;
        // MemoryOutputStream writes numbers little-endian.
        for (float value : preset.values)
            out.writeFloat (value);
        out.writeInt ((int) preset.trailingWord);
        // 26 floats of 4 bytes plus the 4-byte word make 108; jassert only checks this in debug
        // builds.
        jassert (out.getDataSize() == 108);

        // A false return stops the run at this preset.
        if (! writeContentFile (folder.getChildFile (preset.fileName), out.getData(), out.getDataSize()))
            return 1;
    }
    return 0;
}

const ContentCommand command { "reverb-presets", "OUTDIR", run };
// Both are namespace-scope objects, built during static initialisation, that carry the command's
// name, argument text and handler.
const ContentCommand::Registration registration { command };
} // namespace
