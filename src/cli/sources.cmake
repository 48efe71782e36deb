list(APPEND ORMIX_CORE_SOURCES
  src/cli/draws_table.cpp
  src/cli/figure_options.cpp
  src/cli/group_table.cpp
  src/cli/measure_table.cpp
  src/cli/score_table.cpp
  src/cli/tool_modes.cpp
)
