/*
 * Creates a new processor instance each time the host asks for one.
 */
#include "plugin/RumloAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new RumloAudioProcessor();
}
