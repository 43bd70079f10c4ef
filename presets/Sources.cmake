# Preset library and preset files (uses engine/). They need only juce_core, so
# they join the core sources of the content tool and the sanitizer tests.
set(RUMLO_PRESETS_SOURCES
    PresetFile.cpp
    PresetFile.h
    PresetInfo.h
    PresetLibrary.cpp
    PresetLibrary.h)
list(TRANSFORM RUMLO_PRESETS_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

# Everything below the editor that needs nothing but juce_core.
set(RUMLO_CORE_SOURCES ${RUMLO_ENGINE_CORE_SOURCES} ${RUMLO_PRESETS_SOURCES})
