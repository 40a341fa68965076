# Part of tests/CMakeLists.txt, included there: CMAKE_CURRENT_SOURCE_DIR is tests/.
# What the tests of another platform's build share (windows.cmake,
# arm.cmake, web.cmake): the build itself, its tests' stand-ins where a
# tool is missing, and the end-to-end tests on its programs.
include(ExternalProject)

# The whole tree built again in ${CMAKE_BINARY_DIR}/${name} with the
# toolchain cmake/${toolchain}, of build type ${build_type}, with the
# further cache settings given after them.
function(favoris_other_build name toolchain build_type)
  ExternalProject_Add(${name}
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/${name}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/${toolchain}
      -DCMAKE_BUILD_TYPE=${build_type}
      -DFAVORIS_WERROR=${FAVORIS_WERROR}
      ${ARGN}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
endfunction()

# Each test named after the script is tests/${script}, which says what is
# missing and reports itself skipped, or fails in CI.
function(favoris_tests_unavailable script)
  foreach(name ${ARGN})
    add_test(NAME ${name} COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/${script})
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
  endforeach()
endfunction()

# ${prefix}.EndToEnd, .PlotEndToEnd and .CensusEndToEnd on the programs of
# the build in ${dir}, each run as the words ${run} then the program's path
# (with ${suffix} after it: ".exe" or ""). The words after them, such as
# --windows, go to each driver first.
function(favoris_other_end_to_end_tests prefix run dir suffix)
  add_test(NAME ${prefix}.EndToEnd
           COMMAND favoris_e2e_tests ${ARGN} ${run} ${dir}/favoris${suffix})
  add_test(NAME ${prefix}.PlotEndToEnd
           COMMAND favoris_plot_e2e_tests ${ARGN} ${run} ${dir}/favoris${suffix}
                   -- ${run} ${dir}/favoris-plot${suffix}
                   -- ${run} ${dir}/favoris-census${suffix})
  add_test(NAME ${prefix}.CensusEndToEnd
           COMMAND favoris_census_e2e_tests ${ARGN} ${run} ${dir}/favoris${suffix}
                   -- ${run} ${dir}/favoris-census${suffix}
                   -- $<TARGET_FILE:favoris-census>)
endfunction()
