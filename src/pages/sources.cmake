list(APPEND ORMIX_CORE_SOURCES
  src/pages/circle_diagram.cpp
  src/pages/course_layout.cpp
  src/pages/course_page.cpp
  src/pages/curve_plot.cpp
  src/pages/figure_words.cpp
  src/pages/group_plot.cpp
  src/pages/label_placement.cpp
  src/pages/plot_painting.cpp
  src/pages/printed_report.cpp
  src/pages/score_labels.cpp
  src/pages/text_wrap.cpp
  src/pages/written_numbers.cpp
)
# Written only by ormix-report, with Qt's SVG module.
list(APPEND ORMIX_FIGURE_SOURCES
  src/pages/figure_output.cpp
)
