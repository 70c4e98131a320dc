# File viewing and printing: the "File Output Options" dialog, printing with page headers and
# the commands that view or print a file. The viewer window is shared with the installer and
# lives in config/.
target_sources(qvl_shell PRIVATE
  output_options_dialog.cpp
  printing.cpp
  view_or_print.cpp
)

qvl_add_tests(shell_viewer_tests
  SOURCES
    tests/viewer_file_view_test.cpp
    tests/viewer_output_options_test.cpp
    tests/viewer_printing_test.cpp
  LIBS qvl_shell
)
