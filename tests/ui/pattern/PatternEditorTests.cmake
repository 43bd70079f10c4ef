# Tests of the pattern editor and the pattern browser, headless: components are
# painted into images and their mouse handlers called with synthesised events.
set(RUMLO_UI_PATTERN_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CanvasGestureTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CanvasThreadTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditModeValuesTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PatternBrowserTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayheadTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SequencerTests.cpp)

# A test program of the core sources, the widget kit and the pattern editor,
# for the sanitizer builds: rumlo_add_pattern_editor_test_program(TARGET
# test-sources...). Nothing is embedded there, so widgets draw without their
# pictures. The caller has found GTest and included GoogleTest.
function(rumlo_add_pattern_editor_test_program target)
    juce_add_console_app(${target})
    target_sources(${target} PRIVATE
        ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp
        ${PROJECT_SOURCE_DIR}/tests/support/NoResources.cpp
        ${RUMLO_CORE_SOURCES}
        ${RUMLO_UI_KIT_SOURCES}
        ${PROJECT_SOURCE_DIR}/ui/main/PageView.cpp
        ${PROJECT_SOURCE_DIR}/ui/main/PageView.h
        ${RUMLO_UI_PATTERN_SOURCES}
        ${ARGN})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE
        juce::juce_gui_basics juce::juce_audio_basics rumlo_juce_options rumlo_system_libs GTest::gtest)
endfunction()
