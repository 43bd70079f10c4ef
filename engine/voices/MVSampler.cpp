/*
 * Plays one slot's samples. noteOn picks a sample for the note and velocity, and startVoice sets
 * up a voice with that note's pitch, gain, bus and sends. Playing voices form a singly linked list
 * in start order. render walks that list in runs of up to maxRunLength frames, mixes each voice
 * into the interleaved bus buffers and the send buffers, then unlinks the voices that have turned
 * inactive. stopAllVoices only raises a flag; serveStopRequest does the silencing on the audio
 * thread, so only that thread changes the list.
 */
#include "engine/voices/MVSampler.h"



MVSampler::MVSampler()
{
    noteGain.fill (0.7f);
    notePitch.fill (1.0f);
    noteExponent.fill (1.0f);
    // Left as they come: render clears what it fills, so memory becomes resident only
    // as far as blocks reach.
    for (auto& buffer : busBuffers)
        buffer.malloc (2 * maxRenderFrames);
    for (auto& buffer : sendBuffers)
        buffer.malloc (maxRenderFrames);
}

MVSampler::~MVSampler() = default;

void MVSampler::handleMidi (uint8_t status, uint8_t data1, uint8_t data2, int sampleOffset)
{
    // Only a note-on with nonzero velocity starts a note; the channel nibble is ignored, and a
    // velocity-0 note-on or any other message does nothing.
    if ((status & 0xf0) == 0x90 && data2 != 0)
        noteOn (data1, data2, sampleOffset);
}

void MVSampler::noteOn (int note, int velocity, int delay)
{
    // A nullptr pick makes startVoice try pickSample again and return without sound if that also
    // yields nothing.
    startVoice (note, velocity, delay, pickSample (note, velocity));
}

MVSample* MVSampler::addSample (const uint8_t* packedEntry, uint32_t entrySize)
{
    auto sample = MVSample::fromPackedEntry (packedEntry, entrySize);
    if (sample == nullptr)
        return nullptr;
    samples.push_back (std::move (sample));
    // Samples are held by unique_ptr, so this pointer stays valid when the vector later grows.
    return samples.back().get();
}

MVSample* MVSampler::pickSample (int note, int velocity)
{
    if (! isValidNote (note))
        return nullptr;
    return notes[(size_t) note].pick (velocity);
}

void MVSampler::startVoice (int note, int velocity, int delay, MVSample* sample)
{
    if (! isValidNote (note))
        return;

    // Take the first free voice from nextVoice on; with all 64 busy, the last one looked at.
    MVSamplerVoice* chosen = nullptr;
    // The search runs before the sample check, so nextVoice advances even when no sample plays.
    // With nextVoice 62 and only voice 0 free among 62, 63 and 0, voice 0 is taken and nextVoice
    // becomes 1. With all 64 busy from 10, voice 9 is taken over and nextVoice returns to 10.
    for (int looked = 0; looked < numVoices; ++looked)
    {
        chosen = &voices[(size_t) nextVoice];
        nextVoice = (nextVoice + 1) % numVoices;
        if (! chosen->active)
            break;
    }

    if (sample == nullptr)
        sample = pickSample (note, velocity);
    if (sample == nullptr)
        return;

    // A taken-over voice leaves its old place, so every voice stands in the list once.
    unlinkActive (*chosen);

    // The step is 44100 / sampleRate × the note's pitch: at 88200 Hz a pitch of 1 gives 0.5 per
    // output sample.
    const float rate = 44100.0f / sampleRate * notePitch[(size_t) note];
    chosen->begin (*sample, rate, delay);
    chosen->gain = noteGain[(size_t) note];
    chosen->send1 = reverbSend;
    chosen->send2 = noteSend2[(size_t) note];
    // The bus is clamped to 0..3 here, so mixVoice can index busBuffers without checking.
    chosen->bus = juce::jlimit (0, numBuses - 1, (int) noteBus[(size_t) note]);
    chosen->exponent = noteExponent[(size_t) note];
    chosen->active = true;
    // Appending at the tail keeps the list in start order, which sets the order in which voices
    // are added into each frame.
    appendActive (*chosen);
    ++startCount;
}

void MVSampler::render (int n)
{
    // A count of 0 or less returns at once, and more than 16384 is cut to 16384, the size the
    // buffers were allocated with.
    n = juce::jlimit (0, maxRenderFrames, n);
    if (n == 0)
        return;

    // Only the first n frames are cleared; mixVoice writes nothing beyond them.
    for (auto& buffer : busBuffers)
        std::fill_n (buffer.get(), 2 * n, 0.0f);
    for (auto& buffer : sendBuffers)
        std::fill_n (buffer.get(), n, 0.0f);

    // Voice by voice over runs of frames: every frame still gets the voices' shares
    // added in list order.
    for (int runStart = 0; runStart < n; runStart += MVSamplerVoice::maxRunLength)
    {
        const int runLength = juce::jmin (MVSamplerVoice::maxRunLength, n - runStart);
        for (auto* voice = activeFirst; voice != nullptr; voice = voice->next)
        {
            float left[MVSamplerVoice::maxRunLength], right[MVSamplerVoice::maxRunLength];
            int first = 0;
            // The voice reports the valid part of its run as [first, end); only those frames are
            // mixed.
            const int end = voice->render (left, right, runLength, first);
            mixVoice (*voice, left, right, first, end, runStart);
        }
    }

    // Drop the voices that finished, keeping the order of the others.
    MVSamplerVoice* previous = nullptr;
    for (auto* voice = activeFirst; voice != nullptr;)
    {
        auto* following = voice->next;
        if (! voice->active)
        {
            if (previous == nullptr)
                activeFirst = following;
            else
                previous->next = following;
            voice->next = nullptr;
        }
        else
        {
            previous = voice;
        }
        voice = following;
    }
    // previous ends on the last kept voice, or nullptr when none remain, which keeps
    // appendActive's tail correct.
    activeLast = previous;
}

void MVSampler::mixVoice (const MVSamplerVoice& voice, const float* left, const float* right, int first, int end,
                          int offset) noexcept
{
    const float panLeft = panGains[0], panRight = panGains[1], gain = voice.gain;
    const float send1 = voice.send1, send2 = voice.send2;
    // The bus buffer is interleaved, so frame k of this run sits at 2k past 2 × offset.
    float* frame = busBuffers[(size_t) voice.bus].get() + 2 * offset;
    float* sendLeft1 = sendBuffers[0].get() + offset;
    float* sendRight1 = sendBuffers[1].get() + offset;
    for (int k = first; k < end; ++k)
    {
        const float l = left[k] * panLeft * gain;
        const float r = right[k] * panRight * gain;
        frame[2 * k] += l;
        frame[2 * k + 1] += r;
        // Send 1 takes the already panned and gained signal, scaled by the voice's send1 level.
        sendLeft1[k] += l * send1;
        sendRight1[k] += r * send1;
    }

    // The second send carries nothing unless a note sets its level.
    if (send2 != 0.0f)
    {
        float* sendLeft2 = sendBuffers[2].get() + offset;
        float* sendRight2 = sendBuffers[3].get() + offset;
        for (int k = first; k < end; ++k)
        {
            sendLeft2[k] += left[k] * panLeft * gain * send2;
            sendRight2[k] += right[k] * panRight * gain * send2;
        }
    }
}

void MVSampler::silenceAllVoices()
{
    for (auto& voice : voices)
    {
        voice.deactivate();
        voice.next = nullptr;
    }
    // Voice choice restarts at voice 0 after silencing.
    nextVoice = 0;
    activeFirst = activeLast = nullptr;
}

void MVSampler::serveStopRequest()
{
    // exchange reads and clears the flag in one step; a request raised after it stays pending for
    // the next call.
    if (stopRequested.exchange (false, std::memory_order_acq_rel))
        silenceAllVoices();
}

void MVSampler::prepare (float rate)
{
    sampleRate = rate;
    // Any pending stop request is dropped, since every voice is silenced here anyway.
    stopRequested = false;
    silenceAllVoices();
}

void MVSampler::appendActive (MVSamplerVoice& voice)
{
    voice.next = nullptr;
    if (activeLast == nullptr)
        activeFirst = &voice;
    else
        activeLast->next = &voice;
    activeLast = &voice;
}

void MVSampler::unlinkActive (MVSamplerVoice& voice)
{
    MVSamplerVoice* previous = nullptr;
    // A linear walk of at most 64 voices; a voice that is not in the list leaves it unchanged.
    for (auto* current = activeFirst; current != nullptr; previous = current, current = current->next)
    {
        if (current != &voice)
            continue;
        if (previous == nullptr)
            activeFirst = current->next;
        else
            previous->next = current->next;
        // Removing the tail moves activeLast back, so the next append links after the right voice.
        if (activeLast == current)
            activeLast = previous;
        current->next = nullptr;
        return;
    }
}
