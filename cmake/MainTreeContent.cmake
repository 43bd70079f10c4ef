# The instrumented build trees (sanitizers, fuzzing) use the content and the
# embedded data of the main build tree: data needs no instrumentation, so the
# artwork, patterns, samples, presets and rooms are generated and compiled once.
# Every build of an instrumented tree first brings the main tree's content up to
# date, so a changed artwork or pattern source reaches every tree.
set(RUMLO_MAIN_TREE "" CACHE PATH "The main build tree whose content and embedded data this tree uses")
if(NOT EXISTS "${RUMLO_MAIN_TREE}/CMakeCache.txt")
    message(FATAL_ERROR "Instrumented trees use the main build tree's content: configure it first and "
                        "pass its folder as -DRUMLO_MAIN_TREE=/absolute/path (the Makefile does)")
endif()

set(RUMLO_BUILD_CONTENT_DIR ${RUMLO_MAIN_TREE}/content)
set(RUMLO_BUILD_SOUNDS_DIR ${RUMLO_BUILD_CONTENT_DIR}/appdata/sounds)

set(main_resources ${RUMLO_MAIN_TREE}/resources)
set(resource_library ${main_resources}/${CMAKE_STATIC_LIBRARY_PREFIX}rumlo_resources${CMAKE_STATIC_LIBRARY_SUFFIX})
set(lookup_library ${main_resources}/${CMAKE_STATIC_LIBRARY_PREFIX}rumlo_resource_lookup${CMAKE_STATIC_LIBRARY_SUFFIX})
set(pm_library ${main_resources}/${CMAKE_STATIC_LIBRARY_PREFIX}rumlo_pm_resources${CMAKE_STATIC_LIBRARY_SUFFIX})
set(pm_include_dir ${main_resources}/rumlo_pm_resources_binarydata)
# What the tests read from the main tree's content folder: the sample library
# and the factory presets.
list(TRANSFORM RUMLO_SAMPLE_ARCHIVE_NAMES PREPEND ${RUMLO_BUILD_SOUNDS_DIR}/ OUTPUT_VARIABLE RUMLO_MAIN_TREE_CONTENT_FILES)
list(APPEND RUMLO_MAIN_TREE_CONTENT_FILES ${main_resources}/factory_presets.stamp)

# The libraries and the header are named as what this step makes, so whatever
# links or includes them is rebuilt in the same run when they change.
add_custom_target(rumlo_main_tree_content
    COMMAND ${CMAKE_COMMAND} --build ${RUMLO_MAIN_TREE} --target
            rumlo_resources rumlo_resource_lookup rumlo_pm_resources rumlo_sample_library rumlo_factory_presets
    BYPRODUCTS ${resource_library} ${lookup_library} ${pm_library} ${pm_include_dir}/resources/PMResources.h
               ${RUMLO_MAIN_TREE_CONTENT_FILES}
    COMMENT "Bringing the main build tree's content up to date"
    VERBATIM)

add_library(rumlo_resources STATIC IMPORTED GLOBAL)
set_target_properties(rumlo_resources PROPERTIES IMPORTED_LOCATION ${resource_library})
add_library(rumlo_resource_lookup STATIC IMPORTED GLOBAL)
set_target_properties(rumlo_resource_lookup PROPERTIES
    IMPORTED_LOCATION ${lookup_library}
    INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}
    INTERFACE_LINK_LIBRARIES rumlo_resources)
add_library(rumlo_pm_resources STATIC IMPORTED GLOBAL)
file(MAKE_DIRECTORY ${pm_include_dir})
set_target_properties(rumlo_pm_resources PROPERTIES
    IMPORTED_LOCATION ${pm_library}
    INTERFACE_INCLUDE_DIRECTORIES ${pm_include_dir})
foreach(library rumlo_resources rumlo_resource_lookup rumlo_pm_resources)
    add_dependencies(${library} rumlo_main_tree_content)
endforeach()
