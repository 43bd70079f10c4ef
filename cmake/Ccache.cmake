# Compiles through ccache where it is installed, so that a second clone of the
# same commit in another folder hits the cache: paths under the clone are
# hashed relative to the build folder (CCACHE_BASEDIR), the build folder itself
# is left out of the hash (CCACHE_NOHASHDIR), and debug information names the
# clone as "." instead of its absolute path.
find_program(RUMLO_CCACHE ccache)
if(RUMLO_CCACHE)
    set(RUMLO_CCACHE_LAUNCHER ${CMAKE_BINARY_DIR}/ccache-launcher)
    file(CONFIGURE OUTPUT ${RUMLO_CCACHE_LAUNCHER} CONTENT
        "#!/bin/sh\nCCACHE_BASEDIR='${PROJECT_SOURCE_DIR}' CCACHE_NOHASHDIR=1 exec '${RUMLO_CCACHE}' \"$@\"\n"
        @ONLY)
    file(CHMOD ${RUMLO_CCACHE_LAUNCHER} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_C_COMPILER_LAUNCHER ${RUMLO_CCACHE_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${RUMLO_CCACHE_LAUNCHER})
endif()
add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.>)
