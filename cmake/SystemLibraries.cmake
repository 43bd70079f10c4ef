# Debian's JUCE links zlib, libpng, libjpeg, FLAC, Vorbis and Ogg from the
# system instead of compiling its bundled copies; every target that compiles
# JUCE's audio-format or graphics modules links them through this target.
find_package(PkgConfig REQUIRED)
pkg_check_modules(RUMLO_SYSTEM_AUDIO REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg)
pkg_check_modules(RUMLO_SYSTEM_IMAGE REQUIRED IMPORTED_TARGET zlib libpng libjpeg)

add_library(rumlo_system_libs INTERFACE)
target_link_libraries(rumlo_system_libs INTERFACE PkgConfig::RUMLO_SYSTEM_AUDIO PkgConfig::RUMLO_SYSTEM_IMAGE)
