# Content folder, sample archives, packed samples and the sample library layout.
set(RUMLO_ENGINE_SAMPLES_SOURCES
    MVArchive.cpp
    MVArchive.h
    MVArchiveWriter.cpp
    MVArchiveWriter.h
    MVContentFolder.cpp
    MVContentFolder.h
    MVPackedDecoder.cpp
    MVPackedDecoder.h
    MVPackedEncoder.cpp
    MVPackedEncoder.h
    MVSample.h
    MVSampleEntry.cpp
    MVSampleEntry.h
    SampleLibraryLayout.cpp
    SampleLibraryLayout.h)
list(TRANSFORM RUMLO_ENGINE_SAMPLES_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
