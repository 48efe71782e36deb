list(APPEND ORMIX_CORE_SOURCES
)
list(APPEND ORMIX_UI_SOURCES
  src/subject/date_picker.cpp
  src/subject/missing_data_warning.cpp
  src/subject/personal_data_dialog.cpp
  src/subject/pick_list_editor.cpp
)
