# Preset manager views and their controller: the name bar, the lists, the
# panel with its name entry and confirmation boxes.
set(RUMLO_UI_PRESETS_SOURCES
    BackgroundPlateDelegate.h
    PMArtwork.cpp
    PMArtwork.h
    PMList.cpp
    PMList.h
    PMModalDialogue.cpp
    PMModalDialogue.h
    PMPanel.cpp
    PMPanel.h
    PMRevealButton.cpp
    PMRevealButton.h
    PMSaveAs.cpp
    PMSaveAs.h
    PMScrollableList.cpp
    PMScrollableList.h
    PMSimpleButton.cpp
    PMSimpleButton.h
    PMStyle.h
    PMTextInput.h
    PresetManagerController.cpp
    PresetManagerController.h
    PresetManagerView.cpp
    PresetManagerView.h
    ScrollerLookAndFeel.cpp
    ScrollerLookAndFeel.h)
list(TRANSFORM RUMLO_UI_PRESETS_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
