# Part of tests/CMakeLists.txt, included there: CMAKE_CURRENT_SOURCE_DIR is tests/.
# The page, built with Emscripten as the web preset builds it, and its
# tests: its module under node against this build's census, and the page
# in Chromium, driven by selenium. Where a tool is missing these tests
# report themselves skipped, and fail in CI (CI=true), where they are
# required.
option(FAVORIS_WEB_TESTS "Build the page with Emscripten and test it in Chromium" ON)
if(FAVORIS_WEB_TESTS AND NOT CMAKE_CROSSCOMPILING)
  find_program(FAVORIS_EMCC emcc)
  find_program(FAVORIS_NODE node)
  find_program(FAVORIS_CHROMIUM chromium)
  find_program(FAVORIS_CHROMEDRIVER chromedriver)
  if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python3_EXECUTABLE /usr/bin/python3)
  endif()
  find_package(Python3 QUIET COMPONENTS Interpreter)
  set(web_python OFF)
  if(Python3_Interpreter_FOUND)
    execute_process(COMMAND ${Python3_EXECUTABLE} -c "import selenium, pytest"
                    RESULT_VARIABLE web_python_missing OUTPUT_QUIET ERROR_QUIET)
    if(web_python_missing EQUAL 0)
      set(web_python ON)
    endif()
  endif()
  set(web_tests Web.Module Web.Page Web.PageStates Web.PageChecks)
  if(FAVORIS_EMCC AND FAVORIS_NODE AND FAVORIS_CHROMIUM AND FAVORIS_CHROMEDRIVER
     AND web_python)
    set(web_dir ${CMAKE_BINARY_DIR}/web)
    favoris_other_build(web emscripten.cmake Release -DFAVORIS_TESTS=OFF
                        -DFAVORIS_PYTHON=OFF)
    # Each a file of pytest's in tests/web/.
    foreach(test Module=test_module Page=test_page PageStates=test_page_states
                 PageChecks=test_page_checks)
      string(REGEX REPLACE "=.*" "" name ${test})
      string(REGEX REPLACE "^[^=]*=" "" file ${test})
      add_test(NAME Web.${name}
               COMMAND ${Python3_EXECUTABLE} -m pytest -q -p no:cacheprovider
                       ${CMAKE_CURRENT_SOURCE_DIR}/web/${file}.py)
    endforeach()
    # axe-core and Lighthouse, as tests/web/npm's lockfile pins them,
    # installed into the build by npm ci before the checks.
    set(web_npm ${CMAKE_CURRENT_BINARY_DIR}/npm)
    configure_file(web/npm/package.json ${web_npm}/package.json COPYONLY)
    configure_file(web/npm/package-lock.json ${web_npm}/package-lock.json
                   COPYONLY)
    add_test(NAME Web.Npm COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/web/npm.sh
                                  ${web_npm})
    set_tests_properties(Web.Npm PROPERTIES SKIP_RETURN_CODE 77
                         FIXTURES_SETUP web_npm)
    # Lighthouse times the page: alone, not beside the censuses of others.
    set_tests_properties(Web.PageChecks PROPERTIES RUN_SERIAL TRUE
                         FIXTURES_REQUIRED web_npm)
    # The screenshots of the page (its first run, and at 360, 1024 and
    # 1600 px wide) are kept in web-shots/.
    set_tests_properties(${web_tests} PROPERTIES ENVIRONMENT
      "FAVORIS_WEB_PAGE=${web_dir}/page;FAVORIS_CENSUS=$<TARGET_FILE:favoris-census>;FAVORIS_PLOT=$<TARGET_FILE:favoris-plot>;FAVORIS_CHROMIUM=${FAVORIS_CHROMIUM};FAVORIS_CHROMEDRIVER=${FAVORIS_CHROMEDRIVER};FAVORIS_WEB_SHOTS=${CMAKE_CURRENT_BINARY_DIR}/web-shots;FAVORIS_NPM=${CMAKE_CURRENT_BINARY_DIR}/npm/node_modules;PYTHONDONTWRITEBYTECODE=1")
  else()
    favoris_tests_unavailable(web_unavailable.sh ${web_tests})
  endif()
endif()
