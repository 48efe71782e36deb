list(APPEND ORMIX_CORE_SOURCES
  src/app/command_line.cpp
  src/app/hand_over_folder.cpp
  src/app/hand_over_message.cpp
  src/app/password_store.cpp
)
list(APPEND ORMIX_UI_SOURCES
  src/app/about_window.cpp
  src/app/application.cpp
  src/app/archive_commands.cpp
  src/app/exam_recovery.cpp
  src/app/font_configuration.cpp
  src/app/glyph_button.cpp
  src/app/main_window.cpp
  src/app/overwrite_dialog.cpp
  src/app/password_change_dialog.cpp
  src/app/program.cpp
  src/app/qt_platform.cpp
  src/app/save_name_dialog.cpp
  src/app/single_copy.cpp
  src/app/start_up.cpp
)
