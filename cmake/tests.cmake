# Whether to build the tests: sets favoris_tests. Running the programs needs
# no GoogleTest, so where it is missing the tests are left out, unless they
# were asked for (FAVORIS_TESTS=ON, or CI=true).
set(favoris_tests ${FAVORIS_TESTS})
if(favoris_tests STREQUAL "AUTO" AND "$ENV{CI}" STREQUAL "true")
  set(favoris_tests ON)
endif()
if(CMAKE_CROSSCOMPILING)
  # No GoogleTest is installed for the target: it is built from the sources
  # that Debian's libgtest-dev ships.
  set(FAVORIS_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
      "GoogleTest sources, built along when cross-compiling")
  if(EXISTS ${FAVORIS_GTEST_SOURCE_DIR}/CMakeLists.txt)
    set(favoris_gtest_found ON)
  endif()
else()
  find_package(GTest QUIET)
  set(favoris_gtest_found ${GTest_FOUND})
endif()
if(favoris_tests STREQUAL "AUTO")
  set(favoris_tests ${favoris_gtest_found})
  if(NOT favoris_gtest_found)
    message(NOTICE "favoris: GoogleTest not found, the tests are left out "
                   "(Debian's package libgtest-dev brings them)")
  endif()
elseif(favoris_tests AND NOT favoris_gtest_found)
  message(FATAL_ERROR "favoris: the tests need GoogleTest, which was not found "
                      "(Debian's package libgtest-dev)")
endif()
