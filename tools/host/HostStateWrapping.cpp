/*
 * Wraps a raw plug-in state chunk in the container that the loaded plug-in's format expects before
 * it is handed over. A VST3 plug-in gets an XML element carrying the chunk as base64, stored in
 * JUCE's binary XML form. Every other format gets a big-endian chunk-set record.
 */
#include "tools/host/HostStateWrapping.h"

namespace
{
juce::MemoryBlock wrapForVst3 (const juce::MemoryBlock& chunk)
{
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (chunk.toBase64Encoding());
    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (state, wrapped);
    return wrapped;
}

juce::MemoryBlock wrapForVst2 (const juce::MemoryBlock& chunk)
{
    // fxChunkSet: seven big-endian words, 128 reserved bytes, the chunk size, the chunk.
    juce::MemoryOutputStream out;
    const auto chunkSize = (int) chunk.getSize();
    // The fixed part is 160 bytes. The second word counts the bytes after the first two words, so
    // a 100-byte chunk gives 160 - 8 + 100 = 252, and the output is 260 bytes long.
    const auto fixedSize = 7 * 4 + 128 + 4;
    out.writeIntBigEndian ((int) juce::ByteOrder::bigEndianInt ("CcnK"));
    out.writeIntBigEndian (fixedSize - 8 + chunkSize);
    out.writeIntBigEndian ((int) juce::ByteOrder::bigEndianInt ("FBCh"));
    out.writeIntBigEndian (1); // version
    out.writeIntBigEndian (0); // plug-in id: not checked when loading
    out.writeIntBigEndian (0); // plug-in version
    out.writeIntBigEndian (1); // programs
    out.writeRepeatedByte (0, 128);
    out.writeIntBigEndian (chunkSize);
    out.write (chunk.getData(), chunk.getSize());
    return out.getMemoryBlock();
}
} // namespace

juce::MemoryBlock wrapStateForHost (const juce::AudioPluginInstance& plugin, const juce::MemoryBlock& chunk)
{
    if (plugin.getPluginDescription().pluginFormatName == "VST3")
        return wrapForVst3 (chunk);
    return wrapForVst2 (chunk);
}
