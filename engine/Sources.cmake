# Audio engine. Paths are relative to the repository root.
set(RUMLO_CORE_SOURCES
    engine/FactoryPatternLibrary.cpp
    engine/FactoryPatternLibrary.h
    engine/LittleEndian.h
    engine/ParamSpecs.cpp
    engine/ParamSpecs.h
    engine/PatternTypes.h
    engine/SEQEvent.h
    engine/SEQStep.cpp
    engine/SEQStep.h
    engine/SEQPatternData.cpp
    engine/SEQPatternData.h
    engine/PatternBlob.cpp
    engine/PatternBlob.h
    engine/SlotFile.cpp
    engine/SlotFile.h
    engine/MVContentFolder.cpp
    engine/MVContentFolder.h
    engine/MVArchive.cpp
    engine/MVArchive.h
    engine/MVPackedDecoder.cpp
    engine/MVPackedDecoder.h
    engine/MVSampleEntry.cpp
    engine/MVSampleEntry.h
    engine/MVPackedEncoder.cpp
    engine/MVPackedEncoder.h
    engine/MVArchiveWriter.cpp
    engine/MVArchiveWriter.h
    engine/XorShift128.cpp
    engine/XorShift128.h
    engine/PatternPlayback.cpp
    engine/PatternPlayback.h
    engine/StateChunk.cpp
    engine/StateChunk.h
    engine/SampleLibraryLayout.cpp
    engine/SampleLibraryLayout.h)

set(RUMLO_ENGINE_SOURCES
    ${RUMLO_CORE_SOURCES}
    engine/RumloAudioProcessor.cpp
    engine/RumloAudioProcessor.h)

list(TRANSFORM RUMLO_CORE_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
list(TRANSFORM RUMLO_ENGINE_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
