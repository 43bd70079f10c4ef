# Sample instrument, slot voices and the shaker synthesiser. The sampler needs
# only juce_core; the synthesiser and its voices need juce_audio_basics.
set(RUMLO_ENGINE_VOICES_CORE_SOURCES
    FadeEnvelope.cpp
    FadeEnvelope.h
    MVInstrument.h
    MVSampler.cpp
    MVSampler.h
    MVSamplerNote.cpp
    MVSamplerNote.h
    MVSamplerVoice.cpp
    MVSamplerVoice.h
    SampleLibrary.cpp
    SampleLibrary.h
    WideLevelCurve.cpp
    WideLevelCurve.h)
list(TRANSFORM RUMLO_ENGINE_VOICES_CORE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
set(RUMLO_ENGINE_VOICES_SOURCES
    MissingFilesNotice.cpp
    MissingFilesNotice.h
    ShakerSound.h
    ShakerSynth.cpp
    ShakerSynth.h
    ShakerVoice.cpp
    ShakerVoice.h)
list(TRANSFORM RUMLO_ENGINE_VOICES_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(PREPEND RUMLO_ENGINE_VOICES_SOURCES ${RUMLO_ENGINE_VOICES_CORE_SOURCES})
