# User interface and its widget kit. Paths are relative to the repository root.
set(RUMLO_UI_SOURCES
    ui/kit/KitImages.cpp
    ui/kit/KitImages.h
    ui/kit/SharedTypefaceSet.cpp
    ui/kit/SharedTypefaceSet.h
    ui/kit/MVUICallback.cpp
    ui/kit/MVUICallback.h
    ui/kit/EComponent.cpp
    ui/kit/EComponent.h
    ui/kit/MVSlider.cpp
    ui/kit/MVSlider.h
    ui/kit/MVImageKnob.cpp
    ui/kit/MVImageKnob.h
    ui/kit/MVButton.cpp
    ui/kit/MVButton.h
    ui/kit/SwitchButton.cpp
    ui/kit/SwitchButton.h
    ui/kit/BackgroundPlate.cpp
    ui/kit/BackgroundPlate.h
    ui/kit/RevealButton.cpp
    ui/kit/RevealButton.h
    ui/kit/MVList.cpp
    ui/kit/MVList.h
    ui/kit/RadioButtonDelegate.h
    ui/kit/MVRadioButtons.cpp
    ui/kit/MVRadioButtons.h
    ui/kit/RBToolTip.cpp
    ui/kit/RBToolTip.h
    ui/ParameterValueText.cpp
    ui/ParameterValueText.h)

list(TRANSFORM RUMLO_UI_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
