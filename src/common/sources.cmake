list(APPEND ORMIX_CORE_SOURCES
  src/common/ascii.cpp
  src/common/errors.cpp
  src/common/file_reader.cpp
  src/common/file_syncer.cpp
  src/common/file_writer.cpp
  src/common/install_paths.cpp
  src/common/name_order.cpp
  src/common/picture_file.cpp
  src/common/platform.cpp
  src/common/reported.cpp
  src/common/tool_command_line.cpp
  src/common/utf8.cpp
  src/common/window_fonts.cpp
  src/common/windows1250.cpp
)
list(APPEND ORMIX_UI_SOURCES
  src/common/accessible_list_box.cpp
  src/common/accessible_names.cpp
  src/common/focus_ring.cpp
  src/common/form_controls.cpp
  src/common/lazy_icon.cpp
  src/common/password_field.cpp
  src/common/picture_widget.cpp
  src/common/program_style.cpp
  src/common/screen_fit.cpp
)
