list(APPEND ORMIX_CORE_SOURCES
  src/results/archive_listing.cpp
  src/results/folder_watch.cpp
  src/results/comparison_marker.cpp
  src/results/diagram_description.cpp
  src/results/octant_texts.cpp
)
list(APPEND ORMIX_UI_SOURCES
  src/results/interpretation_window.cpp
  src/results/marker_shape.cpp
  src/results/results_access.cpp
  src/results/report_printing.cpp
  src/results/results_controls.cpp
  src/results/results_window.cpp
)
