# Slot front: pads, humanise popup, slot panel, slot pages and slot operations.
set(RUMLO_UI_SLOTS_SOURCES
    HumanizeEditor.cpp
    HumanizeEditor.h
    PadButton.cpp
    PadButton.h
    SeqRep.cpp
    SeqRep.h
    SlotControls.cpp
    SlotControls.h
    SlotOperations.cpp
    SlotOperations.h
    SlotPages.cpp
    SlotPages.h
    SlotParameterView.cpp
    SlotParameterView.h)
list(TRANSFORM RUMLO_UI_SLOTS_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
