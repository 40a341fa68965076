# The toolchain of the web build: Emscripten's own toolchain file, from the
# folder that emcc on PATH runs from. Emscripten's tools run node scripts
# that need acorn, which Debian ships among its node modules but where
# node does not look: every compile and link is given NODE_PATH.
find_program(FAVORIS_EMCC emcc)
if(NOT FAVORIS_EMCC)
  message(FATAL_ERROR "favoris: the web build needs Emscripten's emcc "
                      "(Debian's package emscripten)")
endif()
file(REAL_PATH ${FAVORIS_EMCC} favoris_emcc)
get_filename_component(favoris_emscripten ${favoris_emcc} DIRECTORY)
include(${favoris_emscripten}/cmake/Modules/Platform/Emscripten.cmake)

find_path(FAVORIS_NODE_MODULES acorn/package.json
          PATHS /usr/share/nodejs /usr/lib/nodejs NO_CMAKE_FIND_ROOT_PATH)
if(NOT FAVORIS_NODE_MODULES)
  message(FATAL_ERROR "favoris: the web build needs acorn, a node module "
                      "(Debian's package node-acorn)")
endif()
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    NODE_PATH=${FAVORIS_NODE_MODULES})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env
    NODE_PATH=${FAVORIS_NODE_MODULES})
