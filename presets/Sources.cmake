# Preset manager. Paths are relative to the repository root.
# The preset library and the preset-file form need only juce_core: they join the
# core sources, so the content tool and the sanitizer tests compile them too.
set(RUMLO_PRESET_CORE_SOURCES
    presets/PresetFile.cpp
    presets/PresetFile.h
    presets/PresetInfo.h
    presets/PresetLibrary.cpp
    presets/PresetLibrary.h)

set(RUMLO_PRESET_SOURCES
    ${RUMLO_PRESET_CORE_SOURCES})

list(TRANSFORM RUMLO_PRESET_CORE_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
list(TRANSFORM RUMLO_PRESET_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
list(APPEND RUMLO_CORE_SOURCES ${RUMLO_PRESET_CORE_SOURCES})
