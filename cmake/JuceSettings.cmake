# Options every JUCE-compiling target of ours shares.
add_library(rumlo_juce_options INTERFACE)
target_compile_definitions(rumlo_juce_options INTERFACE
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_VST3_CAN_REPLACE_VST2=0)
# The engine's vector maths must not fuse multiply-adds.
target_compile_options(rumlo_juce_options INTERFACE -ffp-contract=off)
# GCC 12 misreads JUCE's ListenerList iterator bookkeeping as a dangling pointer.
target_compile_options(rumlo_juce_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer>)

# JUCE's own warning set, applied to our code only.
set(RUMLO_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# Adds AddressSanitizer and UndefinedBehaviorSanitizer to a target.
function(rumlo_sanitize target)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
endfunction()
