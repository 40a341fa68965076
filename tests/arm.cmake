# Part of tests/CMakeLists.txt, included there: CMAKE_CURRENT_SOURCE_DIR is tests/.
# The 64-bit ARM build, cross-compiled with Debian's aarch64 compiler and
# run under qemu-user: the unit tests of the census's exactness (its
# boundaries, each build against the reference and against whole runs), in
# groups that run side by side, and the end-to-end tests on its programs,
# whose rows must also be this machine's. Where either tool is missing these
# tests report themselves skipped, and fail in CI (CI=true).
option(FAVORIS_ARM_TESTS "Cross-build for 64-bit ARM and test it under qemu" ON)
if(FAVORIS_ARM_TESTS AND NOT CMAKE_CROSSCOMPILING)
  find_program(FAVORIS_AARCH64_CXX aarch64-linux-gnu-g++)
  find_program(FAVORIS_QEMU_AARCH64 qemu-aarch64)
  set(arm_units
    "Boundaries=CensusBoundaries.*:CensusRegistre.*:CensusImplementations.*:CensusTiragesModele.*:CensusDecisionModeleMargins.*"
    "Decision=EachBuild/CensusDecisionModele.*"
    "LanesOnTies=EachBuild/CensusVoiesModele.*Tie*:CensusVoiesModele.*"
    "LanesAgainstDecision=EachBuild/CensusVoiesModele.TheLanesAreTheDecisionOfEachSeed/*"
    "LanesAgainstRuns=EachBuild/CensusVoiesModele.BothCountsAreThoseOfWholeRuns/*")
  set(arm_tests Arm.EndToEnd Arm.PlotEndToEnd Arm.CensusEndToEnd Arm.CensusShares)
  foreach(unit ${arm_units})
    string(REGEX REPLACE "=.*" "" name ${unit})
    list(APPEND arm_tests Arm.UnitTests.${name})
  endforeach()
  if(FAVORIS_AARCH64_CXX AND FAVORIS_QEMU_AARCH64)
    set(arm_dir ${CMAKE_BINARY_DIR}/arm)
    set(qemu ${FAVORIS_QEMU_AARCH64})
    favoris_other_build(arm aarch64-linux-gnu.cmake "${CMAKE_BUILD_TYPE}"
                        -DFAVORIS_TESTS=ON)
    foreach(unit ${arm_units})
      string(REGEX REPLACE "=.*" "" name ${unit})
      string(REGEX REPLACE "^[^=]*=" "" filter ${unit})
      add_test(NAME Arm.UnitTests.${name}
               COMMAND ${qemu} ${arm_dir}/tests/favoris_tests
                       --gtest_filter=${filter})
    endforeach()
    favoris_other_end_to_end_tests(Arm ${qemu} ${arm_dir} "")
    add_test(NAME Arm.CensusShares
             COMMAND favoris_census_shares_tests ${qemu} ${arm_dir}/favoris-census)
  else()
    favoris_tests_unavailable(arm_unavailable.sh ${arm_tests})
  endif()
endif()
