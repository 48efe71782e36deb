list(APPEND ORMIX_CORE_SOURCES
  src/state/archive_opening.cpp
  src/state/program_state.cpp
)
