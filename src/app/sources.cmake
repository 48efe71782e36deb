list(APPEND ORMIX_CORE_SOURCES
  src/app/command_line.cpp
  src/app/errors.cpp
  src/app/install_paths.cpp
  src/app/password_store.cpp
  src/app/window_fonts.cpp
)
list(APPEND ORMIX_UI_SOURCES
  src/app/about_window.cpp
  src/app/application.cpp
  src/app/background_screen.cpp
  src/app/glyph_button.cpp
  src/app/main_window.cpp
  src/app/password_change_dialog.cpp
  src/app/password_prompt.cpp
  src/app/picture_widget.cpp
  src/app/program.cpp
  src/app/qt_platform.cpp
)
