# State chunk, slot files, factory patterns, parameter and reverb-preset tables.
set(RUMLO_ENGINE_STATE_SOURCES
    FactoryPatternLibrary.cpp
    FactoryPatternLibrary.h
    ParameterTables.cpp
    ParameterTables.h
    ReverbPresets.cpp
    ReverbPresets.h
    SlotFile.cpp
    SlotFile.h
    StateChunk.cpp
    StateChunk.h)
list(TRANSFORM RUMLO_ENGINE_STATE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
