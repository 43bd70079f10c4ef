/*
 * Drives the processor's master effect stage directly (high shelf, reverb and room returns, output
 * gain), one block at a time, by advancing the smoothers and then calling processMasterEffects, in
 * that order. makeProcessor sets the levels and a unity output gain before prepareToPlay, and the
 * tests compare the results with a reference filter, with a split run, or with the same input at
 * other settings. Further checks cover how reverb presets are chosen and applied through
 * processBlock, whether JUCE's FFT matches FFTW bit for bit, and whether room responses are cached
 * per sample rate.
 */
#include "plugin/RumloAudioProcessor.h"
#include "plugin/RoomResponses.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <random>

namespace
{
// Every test prepares and designs its reference filters at 48 kHz.
constexpr double rate = 48000.0;
// 2 v² = 1: unity output gain.
const float unityOutput = std::sqrt (0.5f);

void setParameter (RumloAudioProcessor& processor, int index, float value)
{
    processor.getParameters()[index]->setValue (value);
}

// Sets the shelf, reverb level, room level and unity output before preparing at the given block
// size.
std::unique_ptr<RumloAudioProcessor> makeProcessor (float hiShelf, float reverbLevel, float roomLevel, int blockSize)
{
    auto processor = std::make_unique<RumloAudioProcessor>();
    setParameter (*processor, HiShelf, hiShelf);
    setParameter (*processor, ReverbLevel, reverbLevel);
    setParameter (*processor, RoomLevel, roomLevel);
    setParameter (*processor, OutputVolume, unityOutput);
    processor->prepareToPlay (rate, blockSize);
    return processor;
}

// Seeded, so the same seed gives the same stereo buffer, uniform in [-level, level), to both
// processors of a comparison.
juce::AudioBuffer<float> noise (int numSamples, unsigned seed, float level)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> dist (-level, level);
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, dist (random));
    return buffer;
}

// One host block through the effect stage, the dry signal given.
void runBlock (RumloAudioProcessor& processor, juce::AudioBuffer<float>& dry, int start, int length,
               const juce::AudioBuffer<float>* sends = nullptr)
{
    // Advances the smoothers by the block's length before the effects use them. Without sends,
    // null pointers mean no send signal.
    processor.updateMasterSmoothers (length);
    // The send pointers are offset by start, so they line up with the dry samples of this block.
    processor.processMasterEffects (dry, start, length, sends ? sends->getReadPointer (0, start) : nullptr,
                                    sends ? sends->getReadPointer (1, start) : nullptr);
}
} // namespace

TEST (MasterEffects, HiShelfSetsTheHighBand)
{
    struct Case
    {
        float hiShelf;
        double lowestDb, highestDb;
    };
    // Shelf gain 4 v² + 0.01 above 9500 Hz: -40, +0.04 and +12 dB far above it;
    // at 15 kHz the shelf has not fully reached them.
    const Case cases[] = { { 0.0f, -40.0, -30.0 }, { 0.5f, -0.1, 0.1 }, { 1.0f, 10.0, 12.1 } };
    for (const auto& c : cases)
    {
        // What the designed shelf gives at 15 kHz.
        const auto design = juce::IIRCoefficients::makeHighShelf (rate, 9500.0, (double) 0.7f, 4.0f * c.hiShelf * c.hiShelf + 0.01f);
        // JUCE stores the normalised b0, b1, b2, a1, a2, with a0 taken as 1.
        const double k[5] = { design.coefficients[0], design.coefficients[1], design.coefficients[2], design.coefficients[3], design.coefficients[4] };
        // z = e^(-jω) at 15 kHz, with ω = 2π·15000/48000 = 0.625π.
        const auto z = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * 15000.0 / rate);
        // The magnitude of H(z) at that frequency, in dB.
        const double designedDb = 20.0 * std::log10 (std::abs ((k[0] + k[1] * z + k[2] * z * z) / (1.0 + k[3] * z + k[4] * z * z)));

        auto processor = makeProcessor (c.hiShelf, 0.0f, 0.0f, 512);
        // 48 blocks of 512, which is 24576 samples.
        const int length = 512 * 48;
        juce::AudioBuffer<float> buffer (2, length);
        for (int i = 0; i < length; ++i)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, i, 0.1f * std::sin (2.0f * juce::MathConstants<float>::pi * 15000.0f * (float) i / (float) rate));
        const auto input = buffer;
        for (int start = 0; start < length; start += 512)
            runBlock (*processor, buffer, start, 512);

        // Only the second half is measured, so the filter's start-up transient is left out.
        const float ratio = buffer.getRMSLevel (0, length / 2, length / 2) / input.getRMSLevel (0, length / 2, length / 2);
        const double measuredDb = 20.0 * std::log10 (ratio);
        EXPECT_NEAR (measuredDb, designedDb, 0.1) << c.hiShelf;
        EXPECT_GE (measuredDb, c.lowestDb) << c.hiShelf;
        EXPECT_LE (measuredDb, c.highestDb) << c.hiShelf;
        // The stored left meter value must match the largest left output magnitude to within 1e-6.
        EXPECT_NEAR (processor->meterPeakLeft.load(), buffer.getMagnitude (0, 0, length), 1e-6f);
    }
}

TEST (MasterEffects, ZeroReverbAndRoomLevelsLeaveTheShelvedDrySignal)
{
    auto processor = makeProcessor (0.3f, 0.0f, 0.0f, 1024);
    auto dry = noise (8192, 5, 0.5f);
    const auto sends = noise (8192, 6, 0.5f);

    auto expected = dry;
    std::array<juce::IIRFilter, 2> reference;
    // shelf = 2·0.3² = 0.18, and 2·shelf + 0.01 = 0.37, the same 4v² + 0.01 as the shelf design
    // above.
    const float shelf = 2.0f * std::pow (0.3f, 2.0f);
    for (auto& filter : reference)
        filter.setCoefficients (juce::IIRCoefficients::makeHighShelf (rate, 9500.0, (double) 0.7f, (float) (2.0f * shelf + 0.01)));
    for (int ch = 0; ch < 2; ++ch)
        reference[(size_t) ch].processSamples (expected.getWritePointer (ch), expected.getNumSamples());

    // Sends are passed in, but with zero reverb and room levels they must add nothing.
    for (int start = 0; start < 8192; start += 1024)
        runBlock (*processor, dry, start, 1024, &sends);

    // 2·(√0.5)² = 1, so the expected output is the shelved noise itself, within 1e-5.
    const float gain = 2.0f * std::pow (unityOutput, 2.0f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 8192; ++i)
            ASSERT_NEAR (dry.getSample (ch, i), expected.getSample (ch, i) * gain, 1e-5f) << ch << " " << i;
}

TEST (MasterEffects, LongBlockEqualsItsPieces)
{
    // Blocks longer than the convolutions' block size (and than the effect buffers)
    // are processed in pieces: the result is what the pieces give as blocks.
    for (const int blockSize : { 5000, 20000 })
    {
        // Both processors are prepared identically; only how the 20000 samples are split differs.
        auto whole = makeProcessor (0.5f, 0.8f, 0.9f, blockSize);
        auto pieces = makeProcessor (0.5f, 0.8f, 0.9f, blockSize);
        const int length = 20000;
        const auto sends = noise (length, 2, 0.3f);
        auto dryWhole = noise (length, 1, 0.3f);
        auto dryPieces = dryWhole;

        runBlock (*whole, dryWhole, 0, length, &sends);
        // A block size of 5000 gives four pieces of 5000; a block size of 20000 gives pieces of
        // 16000 and 4000.
        const int piece = blockSize == 5000 ? 5000 : 16000;
        for (int start = 0; start < length; start += piece)
            runBlock (*pieces, dryPieces, start, std::min (piece, length - start), &sends);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (dryWhole.getSample (ch, i), dryPieces.getSample (ch, i)) << blockSize << " " << ch << " " << i;
        // The reverb and the room are heard.
        EXPECT_GT (dryWhole.getRMSLevel (0, 0, length), 0.3f / std::sqrt (3.0f) * 1.2f);
    }
}

TEST (MasterEffects, RoomsAndReverbAnswerAnImpulse)
{
    std::vector<double> tails;
    for (int room = 0; room < RumloAudioProcessor::numRoomTypes; ++room)
    {
        // Only the room is heard here, at full level with no reverb, and roomType is set after
        // preparation.
        auto processor = makeProcessor (0.5f, 0.0f, 1.0f, 512);
        processor->roomType = room;
        // 60 blocks of 512, which is 30720 samples, with an impulse at sample 0 in both channels.
        juce::AudioBuffer<float> buffer (2, 512 * 60);
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        buffer.setSample (1, 0, 1.0f);
        for (int start = 0; start < buffer.getNumSamples(); start += 512)
            runBlock (*processor, buffer, start, 512);
        double tail = 0.0;
        // Energy from sample 480 on, which is 10 ms at 48 kHz, so the impulse itself is left out.
        for (int i = 480; i < buffer.getNumSamples(); ++i)
            tail += (double) buffer.getSample (0, i) * buffer.getSample (0, i);
        EXPECT_GT (tail, 1e-4) << room;
        tails.push_back (tail);
    }
    // Every room answers differently.
    for (size_t a = 0; a < tails.size(); ++a)
        for (size_t b = a + 1; b < tails.size(); ++b)
            EXPECT_NE (tails[a], tails[b]);

    // The reverb's return follows the send.
    auto processor = makeProcessor (0.5f, 1.0f, 0.0f, 512);
    // The dry signal is silent and the impulse is only in the sends, so any output must come from
    // the reverb's return.
    juce::AudioBuffer<float> dry (2, 48000), sends (2, 48000);
    dry.clear();
    sends.clear();
    sends.setSample (0, 0, 1.0f);
    sends.setSample (1, 0, 1.0f);
    for (int start = 0; start < 48000; start += 512)
        runBlock (*processor, dry, start, std::min (512, 48000 - start), &sends);
    EXPECT_GT (dry.getRMSLevel (0, 0, 48000), 1e-3f);
    EXPECT_GT (dry.getRMSLevel (1, 0, 48000), 1e-3f);
}

TEST (MasterEffects, OutputGainRampsAcrossTheBlockAndEmptyBlocksJump)
{
    auto processor = makeProcessor (0.5f, 0.0f, 0.0f, 512);
    setParameter (*processor, OutputVolume, 0.5f);
    juce::AudioBuffer<float> buffer (2, 512);
    // Processing works in place, so each call refills the buffer with 1.0 before running one full
    // block.
    auto constantBlock = [&]
    {
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 1.0f, 512);
        runBlock (*processor, buffer, 0, 512);
    };
    constantBlock(); // heads from 1 to 0.5 over this block
    for (int i = 0; i < 4; ++i)
        constantBlock();
    // After five blocks the gain has settled at 2·0.5² = 0.5. Dividing it out leaves what the
    // shelf does to a constant input.
    const float dc = buffer.getSample (0, 511) / 0.5f; // the shelf's gain at DC

    setParameter (*processor, OutputVolume, 1.0f);
    constantBlock();
    // The target gain is now 2·1² = 2, so the block ramps from 0.5 to 2 and ends exactly there.
    EXPECT_NEAR (buffer.getSample (0, 511), 2.0f * dc, 1e-4f);
    // At index 255 the ramp is 256/512 of the way: 0.5 + 1.5·0.5 = 1.25.
    EXPECT_NEAR (buffer.getSample (0, 255), (0.5f + 1.5f * 256.0f / 512.0f) * dc, 1e-4f);
    constantBlock();
    // Once the ramp is done, the next block is flat.
    EXPECT_EQ (buffer.getSample (0, 0), buffer.getSample (0, 511));

    // An empty block takes the new value at once: the next block starts there.
    setParameter (*processor, OutputVolume, 0.5f);
    // A zero-length update moves the smoother straight to its target, so the following block
    // begins at 0.5 rather than ramping down from 2.
    processor->updateMasterSmoothers (0);
    processor->processMasterEffects (buffer, 0, 0, nullptr, nullptr);
    constantBlock();
    EXPECT_NEAR (buffer.getSample (0, 0), 0.5f * dc, 1e-4f);
}

TEST (MasterEffects, ReverbPresetSelection)
{
    RumloAudioProcessor processor;
    // From these cases, 5 and 8 are stored as given, while 9 and -1 are stored as 0.
    for (const auto& [index, stored] : { std::pair (5, 5), std::pair (9, 0), std::pair (-1, 0), std::pair (8, 8) })
    {
        processor.selectReverbPreset (index);
        EXPECT_EQ (processor.reverbPreset.load(), stored) << index;
    }

    // The reverb takes the last selection at the start of the next block, on the audio thread.
    // (Dark Large, selected last above, is served by the preparation: type one.)
    processor.prepareToPlay (44100.0, 256);
    EXPECT_EQ (processor.getReverb().reverbType, ReverbTypeOne);
    processor.selectReverbPreset (BrightLarge);
    processor.selectReverbPreset (StandardSmall);
    // Selecting a preset only records it; the reverb keeps its type until the next block.
    EXPECT_EQ (processor.getReverb().reverbType, ReverbTypeOne);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    // One processBlock applies the last of the two selections.
    processor.processBlock (buffer, midi);
    EXPECT_EQ (processor.getReverb().reverbType, ReverbTypeThree);
    EXPECT_EQ (processor.getReverb().getCurrentType(), ReverbTypeThree);
    EXPECT_EQ (processor.reverbPreset.load(), StandardSmall);
}

TEST (MasterEffects, RoomConvolutionsRunOnFftw)
{
    // JUCE's FFT gives FFTW's own values bit for bit only when FFTW is the engine
    // in use (its fallback rounds differently): the same in-place real transform
    // with the flags JUCE plans with.
    constexpr int order = 10, size = 1 << order;
    // Twice the size, because the in-place real transform writes size/2 + 1 complex bins, which is
    // size + 2 floats.
    std::vector<float> input (2 * size);
    std::mt19937 random (9);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    for (int i = 0; i < size; ++i)
        input[(size_t) i] = dist (random);

    auto fromJuce = input;
    // true asks JUCE for the non-negative frequencies only, the same layout FFTW's r2c writes.
    juce::dsp::FFT (order).performRealOnlyForwardTransform (fromJuce.data(), true);

    auto fromFftw = input;
    auto* plan = fftwf_plan_dft_r2c_1d (size, fromFftw.data(), reinterpret_cast<fftwf_complex*> (fromFftw.data()),
                                        FFTW_ESTIMATE | FFTW_UNALIGNED);
    ASSERT_NE (plan, nullptr);
    fftwf_execute_dft_r2c (plan, fromFftw.data(), reinterpret_cast<fftwf_complex*> (fromFftw.data()));
    fftwf_destroy_plan (plan);

    // Compares all size + 2 floats, that is, every bin's real and imaginary parts.
    for (int i = 0; i < size + 2; ++i)
        ASSERT_EQ (fromJuce[(size_t) i], fromFftw[(size_t) i]) << i;
}

TEST (RoomResponses, EveryRoomIsReadAndSharedPerRate)
{
    for (int room = 0; room < RoomResponses::numRoomTypes; ++room)
    {
        const auto atRate = RoomResponses::get (room, 48000.0);
        // The same room and rate return the same shared object.
        EXPECT_EQ (atRate, RoomResponses::get (room, 48000.0)) << room;
        // Another rate gets its own resampled copy.
        EXPECT_NE (atRate, RoomResponses::get (room, 96000.0)) << room;
        // The stereo files, resampled from 44.1 kHz, longer than the head.
        EXPECT_EQ (atRate->getNumChannels(), 2) << room;
        EXPECT_GT (atRate->getLength(), 8000) << room;
        // Doubling the rate doubles the length, to within 2 samples.
        EXPECT_NEAR (RoomResponses::get (room, 96000.0)->getLength(), 2 * atRate->getLength(), 2) << room;
    }
}
