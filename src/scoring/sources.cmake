list(APPEND ORMIX_CORE_SOURCES
  src/scoring/group_order.cpp
  src/scoring/group_summary.cpp
  src/scoring/manual_scores.cpp
  src/scoring/measure_summary.cpp
  src/scoring/resample_draw.cpp
  src/scoring/resample_threads.cpp
  src/scoring/rescoring.cpp
  src/scoring/scoring.cpp
  src/scoring/scoring_key.cpp
  src/scoring/structural_summary.cpp
)
list(APPEND ORMIX_UI_SOURCES
  src/scoring/manual_entry_dialog.cpp
)
