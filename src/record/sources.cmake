list(APPEND ORMIX_CORE_SOURCES
  src/record/exam_record.cpp
  src/record/text_file.cpp
)
list(APPEND ORMIX_UI_SOURCES
  src/record/overwrite_dialog.cpp
  src/record/save_name_dialog.cpp
)
