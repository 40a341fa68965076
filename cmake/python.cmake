# Whether to build the Python module: sets favoris_python. The programs
# need no Python, so where Python's headers, pybind11 or numpy are missing
# the module is left out, saying so, unless it was asked for
# (FAVORIS_PYTHON=ON, or CI=true). Debian's Python comes first, where
# python3-numpy and python3-pandas put their modules; Python3_EXECUTABLE
# names another.
set(FAVORIS_PYTHON AUTO CACHE STRING "Build the Python module: AUTO, ON or OFF")
set_property(CACHE FAVORIS_PYTHON PROPERTY STRINGS AUTO ON OFF)
set(favoris_python ${FAVORIS_PYTHON})
if(favoris_python STREQUAL "AUTO" AND "$ENV{CI}" STREQUAL "true")
  set(favoris_python ON)
endif()
# Not for another platform, where there is no Python to build it for; nor
# where Python could not load it, in a build that the sanitizers instrument.
if(CMAKE_CROSSCOMPILING)
  set(favoris_python OFF)
elseif((FAVORIS_FUZZ OR FAVORIS_SANITIZE) AND NOT favoris_python STREQUAL "OFF")
  message(NOTICE "favoris: the Python module is left out of the fuzz "
                 "target's and the sanitizers' builds")
  set(favoris_python OFF)
endif()
if(favoris_python STREQUAL "AUTO" OR favoris_python)
  if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python3_EXECUTABLE /usr/bin/python3)
  endif()
  find_package(Python3 3.7 QUIET COMPONENTS Interpreter Development.Module)
  set(favoris_python_missing)
  if(NOT Python3_FOUND)
    set(favoris_python_missing "Python's headers (Debian's package python3-dev)")
  else()
    set(PYBIND11_FINDPYTHON ON)
    find_package(pybind11 2.6 CONFIG QUIET)
    execute_process(COMMAND ${Python3_EXECUTABLE} -c "import numpy"
                    RESULT_VARIABLE numpy_missing OUTPUT_QUIET ERROR_QUIET)
    if(NOT pybind11_FOUND)
      set(favoris_python_missing "pybind11 (Debian's package pybind11-dev)")
    elseif(numpy_missing)
      set(favoris_python_missing
          "numpy for ${Python3_EXECUTABLE} (Debian's package python3-numpy)")
    endif()
  endif()
  if(favoris_python_missing AND favoris_python STREQUAL "AUTO")
    message(NOTICE "favoris: ${favoris_python_missing} not found, the Python "
                   "module is left out")
    set(favoris_python OFF)
  elseif(favoris_python_missing)
    message(FATAL_ERROR "favoris: the Python module needs "
                        "${favoris_python_missing}, which was not found")
  endif()
endif()
