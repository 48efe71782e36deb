list(APPEND ORMIX_CORE_SOURCES
  src/subject/date_texts.cpp
  src/subject/pick_list.cpp
  src/subject/text_validators.cpp
)
list(APPEND ORMIX_UI_SOURCES
  src/subject/date_picker.cpp
  src/subject/missing_data_warning.cpp
  src/subject/month_grid.cpp
  src/subject/personal_data_dialog.cpp
  src/subject/pick_list_combo.cpp
  src/subject/pick_list_editor.cpp
  src/subject/windows1250_text_edit.cpp
)
