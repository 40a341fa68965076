# The flags of a build for the browser (Emscripten), for the whole tree, so
# that every library is compiled for the module that links it:
# FAVORIS_WEB_SIMD, WebAssembly's 128-bit vectors; FAVORIS_WEB_THREADS,
# its threads. The census throws and catches, which WebAssembly does only
# where both compiling and linking ask for it.
option(FAVORIS_WEB_SIMD "Compile for WebAssembly's SIMD128" ON)
option(FAVORIS_WEB_THREADS "Build with threads (needs cross-origin isolation)" OFF)
option(FAVORIS_WEB_MODULE_ONLY "Build the module alone, not the page" OFF)
if(FAVORIS_WEB_THREADS)
  set(favoris_web_build_default threads)
elseif(FAVORIS_WEB_SIMD)
  set(favoris_web_build_default simd)
else()
  set(favoris_web_build_default plain)
endif()
set(FAVORIS_WEB_BUILD ${favoris_web_build_default} CACHE STRING
    "The module's name: favoris-BUILD.js")
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
if(FAVORIS_WEB_SIMD)
  add_compile_options(-msimd128)
endif()
if(FAVORIS_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()
