# Tests that need only the engine's core sources and juce_core.
set(RUMLO_CORE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FactoryPatternLibraryTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParamSpecsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PatternTestSupport.h
    ${CMAKE_CURRENT_LIST_DIR}/PatternModelTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PatternBlobTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SlotFileTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContentFolderTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ArchiveTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PackedSampleTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PatternPlaybackTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PresetFileTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PresetLibraryTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateChunkTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TemporaryContentFolder.h
    ${CMAKE_CURRENT_LIST_DIR}/PatternStressTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SampleLibraryLayoutTests.cpp)
