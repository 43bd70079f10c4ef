# User interface and its widget kit. Paths are relative to the repository root.
set(RUMLO_UI_SOURCES)

list(TRANSFORM RUMLO_UI_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
