list(APPEND ORMIX_CORE_SOURCES
  src/questionnaire/answering.cpp
  src/questionnaire/item_bank.cpp
  src/questionnaire/item_table.cpp
  src/questionnaire/lamp_picture.cpp
)
list(APPEND ORMIX_UI_SOURCES
  src/questionnaire/background_screen.cpp
  src/questionnaire/item_announcement.cpp
  src/questionnaire/password_prompt.cpp
  src/questionnaire/questionnaire_window.cpp
)
