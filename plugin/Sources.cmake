# The processor and its effect stage; PluginEntry.cpp (createPluginFilter) belongs
# to the plug-in target alone.
set(RUMLO_PLUGIN_SOURCES
    RoomResponses.cpp
    RoomResponses.h
    RumloAudioProcessor.cpp
    RumloAudioProcessor.h
    RumloAudioProcessorEffects.cpp)
list(TRANSFORM RUMLO_PLUGIN_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
