# Tests that need only the engine's core sources and juce_core.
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

# A test program of the core sources with juce_core only, for the sanitizer
# builds: rumlo_add_core_test_program(TARGET test-sources...). The caller has
# found GTest and included GoogleTest.
function(rumlo_add_core_test_program target)
    juce_add_console_app(${target})
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp ${RUMLO_CORE_SOURCES} ${ARGN})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${target} PRIVATE RUMLO_CORE_TESTS_ONLY=1)
    target_link_libraries(${target} PRIVATE juce::juce_core rumlo_juce_options GTest::gtest)
endfunction()
