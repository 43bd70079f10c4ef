/*
 * Checks the processor's host-facing surface against fixed expectations. Each parameter must be a
 * 0..1 float built from hostParamSpecs that starts at the start-up state's value. The engine rate
 * is raised to 44100 when the host runs slower. Only a stereo output is accepted. The program
 * overrides are fixed. A saved state must restore parameters and the extra stored fields, and save
 * again byte for byte.
 */
#include "plugin/RumloAudioProcessor.h"
#include "tests/plugin/StartUpState.h"

#include <gtest/gtest.h>

TEST (RumloAudioProcessor, ExposesTheHostParameterTable)
{
    RumloAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    const auto& specs = hostParamSpecs();
    const auto startValues = startUpParameterValues();
    // Stops the test before the loop indexes specs past the table when the counts differ.
    ASSERT_EQ (parameters.size(), numHostParams);

    for (int i = 0; i < parameters.size(); ++i)
    {
        // Tags every failure inside the loop with the parameter index.
        SCOPED_TRACE (i);
        auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        // The default and current value are read through the base AudioProcessorParameter
        // interface, the way a host reads normalised values.
        juce::AudioProcessorParameter& base = *parameter;
        EXPECT_EQ (parameter->getParameterIndex(), i);
        // The ID is the index followed by the spec name, so parameter 0 gets "0Room Level".
        EXPECT_EQ (parameter->paramID, juce::String (i) + specs[(size_t) i].name);
        EXPECT_EQ (parameter->getVersionHint(), 1);
        EXPECT_EQ (parameter->getName (100), specs[(size_t) i].name);
        EXPECT_EQ (parameter->getLabel(), juce::String());
        // With a 0..1 range, no interval and no skew, normalised and real values coincide, so the
        // spec's default compares directly with getDefaultValue.
        EXPECT_EQ (parameter->range.start, 0.0f);
        EXPECT_EQ (parameter->range.end, 1.0f);
        EXPECT_EQ (parameter->range.interval, 0.0f);
        EXPECT_EQ (parameter->range.skew, 1.0f);
        EXPECT_EQ (base.getDefaultValue(), specs[(size_t) i].defaultValue.asFloat);
        // The current value comes from startUpParameterValues, which need not equal the spec
        // default checked just above.
        EXPECT_EQ (base.getValue(), startValues[(size_t) i]); // the start-up state's
    }

    EXPECT_EQ (parameters[0]->getName (100), "Room Level");
    EXPECT_EQ (parameters[4]->getDefaultValue(), 0.7072f);
    EXPECT_EQ (parameters[slotParamIndex (5, SlotParam::Gain)]->getDefaultValue(), 0.707946f);
}

TEST (RumloAudioProcessor, RunsAtLeastAt44100)
{
    struct Case
    {
        double hostRate;
        float engineRate;
    };
    // A 22050 Hz host still gets a 44100 Hz engine; rates at or above 44100 pass through
    // unchanged.
    for (const auto& c : { Case { 48000.0, 48000.0f }, Case { 22050.0, 44100.0f }, Case { 44100.0, 44100.0f },
                           Case { 96000.0, 96000.0f } })
    {
        RumloAudioProcessor processor;
        processor.prepareToPlay (c.hostRate, 512);
        EXPECT_EQ (processor.getEngineSampleRate(), c.engineRate) << c.hostRate;
    }
}

TEST (RumloAudioProcessor, AcceptsOnlyAStereoOutput)
{
    RumloAudioProcessor processor;
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set input;
        Set output;
        bool supported;
    };
    // The input layout never decides the result; only a stereo output is supported.
    for (const auto& c : { Case { Set::disabled(), Set::stereo(), true }, Case { Set::mono(), Set::stereo(), true },
                           Case { Set::stereo(), Set::stereo(), true }, Case { Set::disabled(), Set::mono(), false },
                           Case { Set::stereo(), Set::mono(), false },
                           Case { Set::disabled(), Set::create5point1(), false } })
    {
        juce::AudioProcessor::BusesLayout layout;
        // A disabled input is modelled by adding no input bus at all.
        if (! c.input.isDisabled())
            layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.supported)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }

    EXPECT_EQ (processor.getBusCount (true), 0);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
}

TEST (RumloAudioProcessor, PlainOverrides)
{
    RumloAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Rumlo");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // With a single program, both selecting program 3 and renaming are ignored.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), juce::String());
    processor.changeProgramName (0, "x");
    EXPECT_EQ (processor.getProgramName (0), juce::String());
}

TEST (RumloAudioProcessor, StateRoundTripRestoresParameters)
{
    RumloAudioProcessor source;
    const auto& parameters = source.getParameters();
    for (int i = 0; i < parameters.size(); ++i)
        parameters[i]->setValue ((float) ((i * 37) % 101) / 100.0f);
    // These fields are not parameters; setting them checks that they are part of the saved state
    // too.
    source.roomType = 3;
    source.reverbPreset = 7;
    source.factoryPatternRow[2] = 4;
    source.factoryPatternColumn[2] = 9;

    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);

    RumloAudioProcessor restored;
    restored.setStateInformation (chunk.getData(), (int) chunk.getSize());
    for (int i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (restored.getParameters()[i]->getValue(), parameters[i]->getValue()) << i;
    EXPECT_EQ (restored.roomType.load(), 3);
    EXPECT_EQ (restored.reverbPreset.load(), 7);
    EXPECT_EQ (restored.factoryPatternRow[2], 4);
    EXPECT_EQ (restored.factoryPatternColumn[2], 9);

    juce::MemoryBlock again;
    restored.getStateInformation (again);
    // Saving the restored processor must give the same bytes, so restoring loses nothing and
    // writing the state is deterministic.
    EXPECT_EQ (again, chunk);
}
