# Tests of the pattern editor and the pattern browser, headless: components are
# painted into images and their mouse handlers called with synthesised events.
set(RUMLO_UI_PATTERN_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CanvasGestureTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CanvasThreadTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditModeValuesTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PatternBrowserTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlayheadTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SequencerTests.cpp)

