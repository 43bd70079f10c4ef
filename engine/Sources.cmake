# Audio engine: one source list per folder. RUMLO_ENGINE_CORE_SOURCES need only
# juce_core (parsers, writers, the pattern model, the sampler, the reverb): the
# content tool, the sanitizer tests and the benchmarks compile them on their own.
include(${CMAKE_CURRENT_LIST_DIR}/patterns/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/samples/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/voices/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/dsp/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/state/Sources.cmake)

set(RUMLO_ENGINE_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LittleEndian.h
    ${RUMLO_ENGINE_PATTERNS_SOURCES}
    ${RUMLO_ENGINE_SAMPLES_SOURCES}
    ${RUMLO_ENGINE_VOICES_CORE_SOURCES}
    ${RUMLO_ENGINE_DSP_SOURCES}
    ${RUMLO_ENGINE_STATE_SOURCES})

set(RUMLO_ENGINE_SOURCES
    ${RUMLO_ENGINE_CORE_SOURCES}
    ${RUMLO_ENGINE_VOICES_SOURCES}
    ${RUMLO_ENGINE_DSP_CONVOLUTION_SOURCES})
list(REMOVE_DUPLICATES RUMLO_ENGINE_SOURCES)
