# The printer: the interface, the host printer (QVL_LPT1, a file, a device or a command) and
# the test double.
target_sources(qvl_platform PRIVATE
  fake_printer.cpp
  host_printer.cpp
)

qvl_add_tests(platform_printer_tests
  SOURCES
    tests/host_printer_test.cpp
    tests/temp_dir.cpp
  LIBS qvl_platform)
