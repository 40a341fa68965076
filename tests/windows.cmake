# Part of tests/CMakeLists.txt, included there: CMAKE_CURRENT_SOURCE_DIR is tests/.
# The Windows build, cross-compiled with MinGW-w64 and run under Wine: its
# unit tests, and the end-to-end tests on favoris.exe with Windows line ends.
# Where either tool is missing these tests report themselves skipped, and
# fail in CI (CI=true), where they are required.
option(FAVORIS_WINDOWS_TESTS "Cross-build for Windows and test it under Wine" ON)
if(FAVORIS_WINDOWS_TESTS AND NOT CMAKE_CROSSCOMPILING)
  find_program(FAVORIS_MINGW_CXX x86_64-w64-mingw32-g++-posix)
  find_program(FAVORIS_WINE NAMES wine64 wine PATHS /usr/lib/wine)
  # cmake/wine.sh refuses to run without it (see there).
  find_program(FAVORIS_WINE_PRELOADER wine64-preloader PATHS /usr/lib/wine)
  if(FAVORIS_MINGW_CXX AND FAVORIS_WINE AND FAVORIS_WINE_PRELOADER)
    set(windows_dir ${CMAKE_BINARY_DIR}/windows)
    set(wine ${PROJECT_SOURCE_DIR}/cmake/wine.sh)
    favoris_other_build(windows mingw-w64-x86_64.cmake "${CMAKE_BUILD_TYPE}"
                        -DFAVORIS_TESTS=ON)
    # The whole unit suite in one process: one start of Wine, not one a
    # test. One Wine prefix at a time: these two run one after the other.
    add_test(NAME Windows.UnitTests
             COMMAND ${wine} --errors ${windows_dir}/tests/favoris_tests.exe)
    favoris_other_end_to_end_tests(Windows ${wine} ${windows_dir} .exe --windows)
    set_tests_properties(Windows.UnitTests Windows.EndToEnd Windows.PlotEndToEnd
                         Windows.CensusEndToEnd PROPERTIES RESOURCE_LOCK wine)
  else()
    favoris_tests_unavailable(windows_unavailable.sh Windows.UnitTests
      Windows.EndToEnd Windows.PlotEndToEnd Windows.CensusEndToEnd)
  endif()
endif()
