# The room convolutions call FFTW, and JUCE's FFT runs on it when FFTW is compiled in.
# It is linked statically: the plug-in then needs no FFTW library on the user's
# machine (the shared-library option only finds the one the -dev package installs,
# and falls back to JUCE's much slower FFT without a word), and its symbols stay
# inside the plug-in.
find_library(RUMLO_FFTW3F_STATIC NAMES libfftw3f.a REQUIRED)

add_library(rumlo_fftw INTERFACE)
target_compile_definitions(rumlo_fftw INTERFACE JUCE_DSP_USE_STATIC_FFTW=1)
target_link_libraries(rumlo_fftw INTERFACE ${RUMLO_FFTW3F_STATIC})
target_link_options(rumlo_fftw INTERFACE "LINKER:--exclude-libs,libfftw3f.a")
