#pragma once

#include "engine/voices/MissingFilesNotice.h"
#include "tests/engine/samples/PackedSampleFixture.h"
#include "plugin/RumloAudioProcessor.h"

#include <cstdlib>
#include <optional>

namespace EngineTestSupport
{
// A play head whose report the test sets field by field.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! reports)
            return {};
        PositionInfo info;
        if (ppq)
            info.setPpqPosition (*ppq);
        if (bpm)
            info.setBpm (*bpm);
        info.setIsPlaying (playing);
        return info;
    }

    bool reports = true;
    std::optional<double> ppq = 0.0;
    std::optional<double> bpm = 120.0;
    bool playing = true;
};

// Points the content folder at a place for the test's lifetime and counts the
// missing-files notices instead of showing them.
class ContentScope
{
public:
    explicit ContentScope (const juce::File& root)
        : presenter ([this] (const char*, const char*) { ++notices; })
    {
        setenv ("RUMLO_CONTENT_DIR", root.getFullPathName().toRawUTF8(), 1);
    }
    ~ContentScope() { unsetenv ("RUMLO_CONTENT_DIR"); }

    int notices = 0;

private:
    MissingFilesNotice::ScopedPresenter presenter;
};

// An empty content folder: the processor builds without any library sample.
struct NoLibrary
{
    NoLibrary() : content (folder.getFile()) {}
    juce::TemporaryFile folder;
    ContentScope content;
};

// A mono sample of constant level whose peak lies at peakFrame, entered for
// sampler note `note` at every velocity in all twelve samplers.
inline MVSample* registerFlatSample (ShakerSynth& synth, const std::vector<uint8_t>& entry, int note, int peakFrame)
{
    auto* sample = synth.samplers[(size_t) note].addSample (entry.data(), (uint32_t) entry.size());
    sample->peakFrame = peakFrame;
    for (auto& sampler : synth.samplers)
        for (int velocity = 1; velocity <= 127; ++velocity)
            sampler.notes[(size_t) note].addSample (velocity, sample);
    return sample;
}

inline void setParameter (RumloAudioProcessor& processor, int index, float value)
{
    processor.getParameters()[index]->setValue (value);
}

// Replaces a slot's pattern with events at the given positions in beats.
inline void setEvents (SEQPatternData& pattern, const std::vector<double>& beats, int sound = 1, int length = 4)
{
    pattern.clearAllSteps();
    pattern.length = length;
    SEQEventValues values;
    values.sound = sound;
    values.velocity = 100.0f;
    values.duration = 0.2f;
    values.gain = 1.0f;
    for (auto beat : beats)
    {
        const auto step = (int) std::floor (beat);
        pattern.steps[(size_t) step].insertEvent (values, (float) (beat - step), pattern.lock);
    }
}
} // namespace EngineTestSupport
