# Pattern model, pattern blob, playback window and the shared random source.
set(RUMLO_ENGINE_PATTERNS_SOURCES
    PatternBlob.cpp
    PatternBlob.h
    PatternPlayback.cpp
    PatternPlayback.h
    PatternTypes.h
    SEQEvent.h
    SEQPatternData.cpp
    SEQPatternData.h
    SEQStep.cpp
    SEQStep.h
    XorShift128.cpp
    XorShift128.h)
list(TRANSFORM RUMLO_ENGINE_PATTERNS_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
