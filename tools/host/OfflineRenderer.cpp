/*
 * Renders a note list through a prepared plug-in without a device. scheduleNotes turns each note
 * into a note on and a note off at exact sample positions. renderNotes walks the output in blocks.
 * For each block it moves the SteadyTransport to the block start, hands over the messages that
 * fall inside it and calls processBlock, then copies the block into one result buffer. The
 * transport is set as play head only while renderNotes runs. writeWav stores the result as 32-bit
 * WAV.
 */
#include "tools/host/OfflineRenderer.h"

#include <juce_audio_formats/juce_audio_formats.h>

SteadyTransport::SteadyTransport (double tempoBpm, double sampleRate)
    : tempo (tempoBpm), rate (sampleRate)
{
}

// Everything is derived from the sample position with a fixed 4/4 bar. Example at 120 bpm and
// 48000 Hz: position 144000 is 3 s, ppq 6.0, and the bar start is floor(1.5) × 4 = 4.0.
juce::Optional<juce::AudioPlayHead::PositionInfo> SteadyTransport::getPosition() const
{
    PositionInfo info;
    const double seconds = (double) position / rate;
    info.setTimeInSamples (position);
    info.setTimeInSeconds (seconds);
    info.setBpm (tempo);
    info.setPpqPosition (seconds * tempo / 60.0);
    info.setPpqPositionOfLastBarStart (std::floor (seconds * tempo / 240.0) * 4.0);
    info.setTimeSignature (TimeSignature { 4, 4 });
    info.setIsPlaying (true);
    return info;
}

namespace
{
struct TimedMessage
{
    juce::int64 sample;
    juce::MidiMessage message;
};

std::vector<TimedMessage> scheduleNotes (const HostOptions& options)
{
    // Example: at 48000 Hz and 120 bpm a beat is 24000 samples, so a note at beat 1.5 lasting 0.5
    // beats gives on 36000 and off 48000.
    const double samplesPerBeat = options.sampleRate * 60.0 / options.tempo;
    std::vector<TimedMessage> messages;
    for (const auto& note : options.notes)
    {
        const auto on = (juce::int64) std::llround (note.startBeat * samplesPerBeat);
        const auto off = (juce::int64) std::llround ((note.startBeat + note.lengthBeats) * samplesPerBeat);
        // All notes go on MIDI channel 1; the velocity is cast straight to a byte.
        messages.push_back ({ on, juce::MidiMessage::noteOn (1, note.noteNumber, (juce::uint8) note.velocity) });
        messages.push_back ({ off, juce::MidiMessage::noteOff (1, note.noteNumber) });
    }
    // Note offs first where they meet a note on, so a repeated key retriggers.
    std::stable_sort (messages.begin(), messages.end(), [] (const TimedMessage& a, const TimedMessage& b) {
        // Ordered by sample; stable_sort keeps the pushed order for everything else at one sample.
        if (a.sample != b.sample)
            return a.sample < b.sample;
        return a.message.isNoteOff() && ! b.message.isNoteOff();
    });
    return messages;
}
} // namespace

juce::AudioBuffer<float> renderNotes (juce::AudioPluginInstance& plugin, const HostOptions& options)
{
    // Rounded up, so the last partial sample is kept: 2.5 s at 44100 Hz is 110250 samples.
    const auto totalSamples = (int) std::ceil (options.renderSeconds() * options.sampleRate);
    // At least two channels, so a mono plug-in still yields a stereo buffer.
    const int channels = juce::jmax (2, plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> result (channels, totalSamples);
    result.clear();

    SteadyTransport transport (options.tempo, options.sampleRate);
    plugin.setPlayHead (&transport);

    const auto messages = scheduleNotes (options);
    size_t nextMessage = 0;

    juce::AudioBuffer<float> block (channels, options.blockSize);
    juce::MidiBuffer midi;

    // The last block is shorter: 110250 samples in blocks of 512 ends with a block of 170.
    for (int start = 0; start < totalSamples; start += options.blockSize)
    {
        const int length = juce::jmin (options.blockSize, totalSamples - start);
        // Reallocation is avoided, so only the last block changes its size.
        block.setSize (channels, length, false, false, true);
        block.clear();
        midi.clear();

        // Messages at or past totalSamples are never delivered, so a note off beyond the end is
        // not sent.
        while (nextMessage < messages.size() && messages[nextMessage].sample < start + length)
        {
            const auto& timed = messages[nextMessage++];
            // Offsets are made relative to the block and clamped so none is negative.
            midi.addEvent (timed.message, (int) juce::jmax<juce::int64> (0, timed.sample - start));
        }

        // Set before processBlock so getPosition reports this block's start.
        transport.setSamplePosition (start);
        plugin.processBlock (block, midi);

        for (int ch = 0; ch < channels; ++ch)
            result.copyFrom (ch, start, block, ch, 0, length);
    }

    // The transport is a local, so the play head is cleared before it goes out of scope.
    plugin.setPlayHead (nullptr);
    return result;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    // Deleted first because JUCE's file output stream appends to an existing file.
    file.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());
    if (stream == nullptr)
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), 32, {}, 0));
    if (writer == nullptr)
        return false;
    // Released only after the writer exists; on failure above, the unique_ptr still deletes the
    // stream.
    stream.release(); // the writer owns it now

    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}
