# The VST 2.4 interface: our small header folder over Debian's fst-dev.
if(NOT EXISTS /usr/include/pluginterfaces/fst/fst.h)
    message(FATAL_ERROR "The VST 2.4 headers are missing: install Debian's fst-dev")
endif()
juce_set_vst2_sdk_path(${CMAKE_CURRENT_LIST_DIR}/vst2)
# fst marks its undocumented names with #warning; they are not ours to fix.
set_property(TARGET juce_vst2_sdk APPEND PROPERTY INTERFACE_COMPILE_OPTIONS -Wno-cpp)
