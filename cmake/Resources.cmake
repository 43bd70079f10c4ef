# Embeds files in a static library served by one generated lookup
# (BinaryData::getNamedResource). Unlike juce_add_binary_data it accepts files
# generated at build time and rebuilds when any of them changes.
#
# NAMESPACE gives the lookup another namespace, whose header is then included
# as "resources/NAMESPACE.h".
function(rumlo_add_binary_data target)
    cmake_parse_arguments(ARG "" "NAMESPACE" "SOURCES" ${ARGN})
    list(LENGTH ARG_SOURCES count)
    set(include_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_binarydata")
    if(ARG_NAMESPACE)
        set(namespace ${ARG_NAMESPACE})
        set(folder "${include_dir}/resources")
    else()
        set(namespace BinaryData)
        set(folder "${include_dir}")
    endif()
    set(outputs "${folder}/${namespace}.h")
    foreach(index RANGE 1 ${count})
        list(APPEND outputs "${folder}/BinaryData${index}.cpp")
    endforeach()

    set(absolute_sources)
    foreach(source IN LISTS ARG_SOURCES)
        get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        list(APPEND absolute_sources "${source}")
    endforeach()
    string(REPLACE ";" "\n" list_text "${absolute_sources}")
    file(MAKE_DIRECTORY "${folder}")
    file(WRITE "${folder}/input_file_list.in" "${list_text}\n")
    configure_file("${folder}/input_file_list.in" "${folder}/input_file_list" COPYONLY)

    add_custom_command(OUTPUT ${outputs}
        COMMAND juce::juceaide binarydata ${namespace} ${namespace}.h "${folder}" "${folder}/input_file_list"
        DEPENDS "${folder}/input_file_list" ${absolute_sources}
        COMMENT "Embedding ${count} resources"
        VERBATIM)

    add_library(${target} STATIC ${outputs})
    target_include_directories(${target} INTERFACE "${include_dir}")
    target_compile_features(${target} PRIVATE cxx_std_17)
endfunction()
