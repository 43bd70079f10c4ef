# The plug-in's own code and the JUCE modules it uses, compiled once into one
# static library of an instrumented build tree (sanitizers, fuzzing), which
# every test program of that tree links:
# rumlo_add_shared_code_library(TARGET COMPILE_OPTIONS...). The options (the
# sanitizer's) apply to the library and to whatever links it. Consumers copy the
# library's definitions and include folders, as the unit tests do with the
# plug-in's shared code.
function(rumlo_add_shared_code_library target)
    add_library(${target} STATIC
        ${RUMLO_ENGINE_SOURCES}
        ${RUMLO_PRESETS_SOURCES}
        ${RUMLO_UI_SOURCES}
        ${RUMLO_PLUGIN_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${target} PUBLIC JUCE_STANDALONE_APPLICATION=1)
    target_compile_options(${target} PUBLIC ${ARGN})
    target_link_libraries(${target}
        PRIVATE
            # What our code uses: the plug-in wrappers' audio_utils and
            # audio_devices would only add compile time here.
            juce::juce_audio_processors
            juce::juce_dsp
        PUBLIC
            rumlo_resource_lookup
            rumlo_pm_resources
            rumlo_juce_options
            rumlo_system_libs
            ${RUMLO_FFTW3F_STATIC}
            juce::juce_recommended_config_flags)
endfunction()

# A program built on that library: its JUCE definitions and include folders.
function(rumlo_use_shared_code_library target library)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
    target_link_libraries(${target} PRIVATE ${library})
endfunction()
