list(APPEND ORMIX_CORE_SOURCES
)
list(APPEND ORMIX_UI_SOURCES
  src/questionnaire/questionnaire_window.cpp
)
