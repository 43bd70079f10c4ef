# The editor (uses engine/ and presets/): one source list per folder.
include(${CMAKE_CURRENT_LIST_DIR}/kit/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/pattern/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/slots/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/presets/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/main/Sources.cmake)

set(RUMLO_UI_SOURCES
    ${RUMLO_UI_KIT_SOURCES}
    ${RUMLO_UI_PATTERN_SOURCES}
    ${RUMLO_UI_SLOTS_SOURCES}
    ${RUMLO_UI_PRESETS_SOURCES}
    ${RUMLO_UI_MAIN_SOURCES})
