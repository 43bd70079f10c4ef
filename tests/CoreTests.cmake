# Tests that need only the engine's core sources and juce_core.
set(RUMLO_CORE_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FactoryPatternLibraryTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParamSpecsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorMathsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReverbElementsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReverbTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReverbPresetTests.cpp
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
    ${CMAKE_CURRENT_LIST_DIR}/SampleLibraryLayoutTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PackedSampleFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/SamplerTests.cpp)

# A test program of the core sources with juce_core only, for the sanitizer
# builds: rumlo_add_core_test_program(TARGET test-sources...). The caller has
# found GTest and included GoogleTest.
function(rumlo_add_core_test_program target)
    juce_add_console_app(${target})
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/TestMain.cpp ${RUMLO_CORE_SOURCES} ${ARGN})
    target_include_directories(${target} PRIVATE
        ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/engine ${PROJECT_SOURCE_DIR}/presets)
    target_compile_definitions(${target} PRIVATE RUMLO_CORE_TESTS_ONLY=1)
    target_link_libraries(${target} PRIVATE juce::juce_core rumlo_juce_options GTest::gtest)
endfunction()
