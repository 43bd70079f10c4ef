# Main page: page views, meters, change overlay, value texts and the editor window.
set(RUMLO_UI_MAIN_SOURCES
    EditorView.h
    GeneralView.h
    MVChangeView.cpp
    MVChangeView.h
    Meters.cpp
    Meters.h
    PageView.cpp
    PageView.h
    ParameterValueText.cpp
    ParameterValueText.h
    RumloAudioProcessorEditor.cpp
    RumloAudioProcessorEditor.h)
list(TRANSFORM RUMLO_UI_MAIN_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
