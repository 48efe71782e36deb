list(APPEND ORMIX_CORE_SOURCES
  src/record/archive_format.cpp
  src/record/exam_record.cpp
  src/record/save_names.cpp
)
list(APPEND ORMIX_UI_SOURCES
  src/record/archive.cpp
  src/record/overwrite_dialog.cpp
  src/record/save_name_dialog.cpp
)
