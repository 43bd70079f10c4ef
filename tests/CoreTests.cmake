# Tests of the engine's core sources (parsers, writers, the pattern model, the
# reverb) and the preset library.
set(RUMLO_CORE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/engine/state/FactoryPatternLibraryTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/state/ParameterTablesTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/dsp/VectorMathsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/dsp/ReverbElementsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/dsp/ReverbTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/state/ReverbPresetTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/patterns/PatternTestSupport.h
    ${CMAKE_CURRENT_LIST_DIR}/engine/patterns/PatternModelTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/patterns/PatternBlobTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/state/SlotFileTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/samples/ContentFolderTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/samples/ArchiveTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/samples/PackedSampleTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/patterns/PatternPlaybackTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/presets/PresetFileTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/presets/PresetLibraryTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/state/StateChunkTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/support/TemporaryContentFolder.h
    ${CMAKE_CURRENT_LIST_DIR}/engine/patterns/PatternStressTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/samples/SampleLibraryLayoutTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/samples/PackedSampleFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/engine/voices/SamplerTests.cpp)

