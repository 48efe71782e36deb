list(APPEND ORMIX_CORE_SOURCES
  src/state/program_state.cpp
)
