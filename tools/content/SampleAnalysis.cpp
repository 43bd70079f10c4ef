/*
 * Decodes one mono packed sample from an archive and measures it for content checks. analyse finds
 * the entry, decodes every frame into floats, then fills SampleStats with frame count, peak and
 * its frame, RMS and a spectral centroid. The centroid comes from overlapping windowed FFT frames
 * computed with the local radix-2 fft. toDecibels converts linear values to dB with a floor.
 */
#include "tools/content/SampleAnalysis.h"

#include "engine/samples/MVPackedDecoder.h"
#include "engine/samples/MVSampleEntry.h"

#include <cmath>
#include <complex>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr size_t fftSize = 1024;

// In-place iterative radix-2 FFT; the size must be a power of two, as fftSize is. The first loop
// reorders by bit-reversed index, the second combines butterflies of growing length, stepping the
// twiddle by repeated multiplication.
void fft (std::vector<std::complex<double>>& a)
{
    const auto n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        auto bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap (a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1)
    {
        const auto angle = -2.0 * juce::MathConstants<double>::pi / (double) len;
        const std::complex<double> step (std::cos (angle), std::sin (angle));
        for (size_t i = 0; i < n; i += len)
        {
            std::complex<double> w (1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k, w *= step)
            {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

double spectralCentroid (const std::vector<float>& x)
{
    std::vector<double> power (fftSize / 2, 0.0);
    std::vector<std::complex<double>> frame (fftSize);
    // Hann-windowed 1024-frame frames with 50 % overlap, the last zero-padded, have their power
    // summed per bin.
    for (size_t start = 0; start < x.size(); start += fftSize / 2)
    {
        for (size_t i = 0; i < fftSize; ++i)
        {
            const auto window = 0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * (double) i / (double) fftSize);
            frame[i] = start + i < x.size() ? x[start + i] * window : 0.0;
        }
        fft (frame);
        for (size_t k = 0; k < fftSize / 2; ++k)
            power[k] += std::norm (frame[k]);
    }
    double weighted = 0, total = 0;
    // Bin 0 (DC) is skipped; bins are 44100 / 1024, about 43 Hz, apart, and the result is 0 when
    // there is no power.
    for (size_t k = 1; k < fftSize / 2; ++k)
    {
        weighted += power[k] * (double) k * sampleRate / (double) fftSize;
        total += power[k];
    }
    return total > 0 ? weighted / total : 0.0;
}
} // namespace

bool SampleAnalysis::analyse (const MVArchive& archive, const juce::String& packedName, const juce::String& metadataName, SampleStats& stats)
{
    MVSampleEntry entry;
    MVPackedDecoder decoder;
    // Returns false without touching stats when the entry is missing, the decoder won't start or
    // the sample isn't mono.
    if (! MVSampleEntry::find (archive, packedName.toRawUTF8(), metadataName.toRawUTF8(), entry)
        || ! decoder.start (entry.packed, entry.packedSize) || decoder.getNumChannels() != 1)
        return false;

    std::vector<float> x (decoder.getNumFrames());
    for (auto& sample : x)
        decoder.decodeFrame (&sample);

    // peakFrame comes from the entry's metadata, while loudestFrame is the first frame with the
    // largest decoded magnitude.
    stats = {};
    stats.frames = (uint32_t) x.size();
    stats.peakFrame = entry.peakFrame;
    double sum = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        sum += (double) x[i] * x[i];
        if (std::abs (x[i]) > stats.peak)
        {
            stats.peak = std::abs (x[i]);
            stats.loudestFrame = (uint32_t) i;
        }
    }
    stats.rms = std::sqrt (sum / (double) x.size());
    stats.centroidHz = spectralCentroid (x);
    return true;
}

double SampleAnalysis::toDecibels (double linear)
{
    // Floors the input at 1e-9, so zero or negative values give -180 dB instead of minus infinity.
    return 20.0 * std::log10 (std::max (linear, 1e-9));
}
