# Vector maths, biquads, ramps, the reverb and its building blocks.
set(RUMLO_ENGINE_DSP_SOURCES
    MVBiquad4.h
    MVDampedComb.cpp
    MVDampedComb.h
    MVDelayElements.cpp
    MVDelayElements.h
    MVEqSection.cpp
    MVEqSection.h
    MVLaneRing.cpp
    MVLaneRing.h
    MVRamp.h
    MVReverb.cpp
    MVReverb.h
    MVSineLfo.cpp
    MVSineLfo.h
    SnappingBiquad4.h
    Vec4.h)
list(TRANSFORM RUMLO_ENGINE_DSP_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
# The room convolution: FFTW transforms and juce_audio_basics buffers.
set(RUMLO_ENGINE_DSP_CONVOLUTION_SOURCES
    ConvolutionKernel.cpp
    ConvolutionKernel.h
    PartitionedConvolver.cpp
    PartitionedConvolver.h
    RealFft.cpp
    RealFft.h)
list(TRANSFORM RUMLO_ENGINE_DSP_CONVOLUTION_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
