# Pattern editor and pattern browser: the canvas, its header and playhead, the
# slot's sequencer, and the browser of factory patterns.
set(RUMLO_UI_PATTERN_SOURCES
    EditModeValues.cpp
    EditModeValues.h
    InstrumentLabels.cpp
    InstrumentLabels.h
    MVPopupFactoryList.cpp
    MVPopupFactoryList.h
    MVPresetButton.cpp
    MVPresetButton.h
    MVPresetList.cpp
    MVPresetList.h
    MVPresetListButton.cpp
    MVPresetListButton.h
    SEQHeader.cpp
    SEQHeader.h
    SEQPattern.cpp
    SEQPattern.h
    SEQPlayhead.cpp
    SEQPlayhead.h
    Sequencer.cpp
    Sequencer.h
    SequencerCallbacks.h
    Stepper.cpp
    Stepper.h
    Tabs.cpp
    Tabs.h)
list(TRANSFORM RUMLO_UI_PATTERN_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
