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
    include(ExternalProject)
    ExternalProject_Add(windows
      SOURCE_DIR ${PROJECT_SOURCE_DIR}
      BINARY_DIR ${windows_dir}
      CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
        -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
        -DFAVORIS_WERROR=${FAVORIS_WERROR}
        -DFAVORIS_TESTS=ON
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON)
    # The whole unit suite in one process: one start of Wine, not one a
    # test. One Wine prefix at a time: these two run one after the other.
    add_test(NAME Windows.UnitTests
             COMMAND ${wine} --errors ${windows_dir}/tests/favoris_tests.exe)
    add_test(NAME Windows.EndToEnd
             COMMAND favoris_e2e_tests --windows ${wine} ${windows_dir}/favoris.exe)
    add_test(NAME Windows.PlotEndToEnd
             COMMAND favoris_plot_e2e_tests --windows ${wine} ${windows_dir}/favoris.exe
                     -- ${wine} ${windows_dir}/favoris-plot.exe
                     -- ${wine} ${windows_dir}/favoris-census.exe)
    add_test(NAME Windows.CensusEndToEnd
             COMMAND favoris_census_e2e_tests --windows ${wine} ${windows_dir}/favoris.exe
                     -- ${wine} ${windows_dir}/favoris-census.exe
                     -- $<TARGET_FILE:favoris-census>)
    set_tests_properties(Windows.UnitTests Windows.EndToEnd Windows.PlotEndToEnd
                         Windows.CensusEndToEnd PROPERTIES RESOURCE_LOCK wine)
  else()
    foreach(name Windows.UnitTests Windows.EndToEnd Windows.PlotEndToEnd
                 Windows.CensusEndToEnd)
      add_test(NAME ${name} COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/windows_unavailable.sh)
      set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
    endforeach()
  endif()
endif()
