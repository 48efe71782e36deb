list(APPEND ORMIX_CORE_SOURCES
)
list(APPEND ORMIX_UI_SOURCES
  src/results/interpretation_window.cpp
  src/results/results_window.cpp
)
