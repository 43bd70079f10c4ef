# Slot front: pads, humanise popup, slot panel, slot pages and slot operations.
set(RUMLO_UI_SLOTS_SOURCES
    HumanizeEditor.cpp
    HumanizeEditor.h
    SeqRep.cpp
    SeqRep.h
    SlotControls.cpp
    SlotControls.h
    SlotParameterView.cpp
    SlotParameterView.h)
list(TRANSFORM RUMLO_UI_SLOTS_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
