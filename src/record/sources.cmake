list(APPEND ORMIX_CORE_SOURCES
  src/record/archive_check.cpp
  src/record/archive_folder.cpp
  src/record/archive_format.cpp
  src/record/exam_record.cpp
  src/record/kept_examination.cpp
  src/record/personal_data.cpp
  src/record/recovery_file.cpp
  src/record/save_names.cpp
)
