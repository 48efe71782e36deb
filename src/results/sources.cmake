list(APPEND ORMIX_CORE_SOURCES
  src/results/archive_listing.cpp
  src/results/circle_diagram.cpp
  src/results/folder_watch.cpp
  src/results/group_plot.cpp
  src/results/group_table.cpp
  src/results/label_placement.cpp
  src/results/comparison_marker.cpp
  src/results/course_page.cpp
  src/results/diagram_description.cpp
  src/results/octant_texts.cpp
  src/results/printed_report.cpp
  src/results/score_labels.cpp
  src/results/score_table.cpp
  src/results/tool_modes.cpp
)
list(APPEND ORMIX_UI_SOURCES
  src/results/interpretation_window.cpp
  src/results/marker_shape.cpp
  src/results/results_access.cpp
  src/results/report_printing.cpp
  src/results/results_controls.cpp
  src/results/results_window.cpp
)
# Written only by ormix-report, with Qt's SVG module.
list(APPEND ORMIX_FIGURE_SOURCES
  src/results/figure_output.cpp
)
