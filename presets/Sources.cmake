# Preset manager. Paths are relative to the repository root.
set(RUMLO_PRESET_SOURCES)

list(TRANSFORM RUMLO_PRESET_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
