# Install rules and packages: the programs, their manual pages and the
# documents, laid out for a Unix prefix, for a Debian package
# (FAVORIS_DEBIAN) or for the Windows zip, and the Python module where it is
# built; then CPack, which makes two Debian packages, favoris and
# python3-favoris; or, for the page, a zip.
include(GNUInstallDirs)

if(EMSCRIPTEN)
  # The page's zip, favoris-VERSION-web.zip: the folder a static host
  # serves, with the licence.
  install(DIRECTORY ${PROJECT_BINARY_DIR}/page/ DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
  set(CPACK_PACKAGE_NAME favoris)
  set(CPACK_SYSTEM_NAME web)
  set(CPACK_GENERATOR ZIP)
  include(CPack)
  return()
endif()
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME programs)

set(FAVORIS_MAINTAINER "The favoris authors <favoris@example.org>" CACHE STRING
    "Maintainer of the packages, \"Name <address>\"")
set(documents)  # generated files, made by the target favoris_documents

# strip_installed(COMPONENT FILE...): each FILE, a path under the prefix,
# stripped once installed as dh_strip does, without the compilers'
# .comment notes.
function(strip_installed component)
  foreach(file ${ARGN})
    install(CODE "
      execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded
        --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\"
        COMMAND_ERROR_IS_FATAL ANY)" COMPONENT ${component})
  endforeach()
endfunction()

# convert_document(MODE IN OUT): OUT made from IN at build time.
function(convert_document mode in out)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DIN=${in} -DOUT=${out}
            -P ${PROJECT_SOURCE_DIR}/cmake/convert.cmake
    DEPENDS ${in} ${PROJECT_SOURCE_DIR}/cmake/convert.cmake VERBATIM)
  set(documents ${documents} ${out} PARENT_SCOPE)
endfunction()

set(doc ${PROJECT_BINARY_DIR}/doc)
# The guides that the README leads to, shipped beside it wherever it goes:
# in doc/ as in the tree, so that its links hold, but for Debian's guides/.
file(GLOB guides CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/doc/*.md)
file(MAKE_DIRECTORY ${doc}/guides)
foreach(page favoris favoris-plot favoris-census)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.1.in ${doc}/${page}.1 @ONLY)
endforeach()

if(WIN32)
  # Everything at the top of the zip, the texts with Windows line ends.
  install(TARGETS favoris favoris-plot favoris-census RUNTIME DESTINATION .)
  find_program(FAVORIS_GROFF groff)
  if(FAVORIS_GROFF)
    foreach(page favoris favoris-plot favoris-census)
      convert_document(man-text ${doc}/${page}.1 ${doc}/${page}.txt)
      install(FILES ${doc}/${page}.txt DESTINATION .)
    endforeach()
  else()
    message(NOTICE "favoris: groff not found, the manual pages are left out "
                   "of the Windows zip (Debian's package groff-base)")
  endif()
  foreach(text README.md LICENSE CHANGELOG.md)
    get_filename_component(stem ${text} NAME_WE)
    convert_document(crlf ${PROJECT_SOURCE_DIR}/${text} ${doc}/${stem}.txt)
    install(FILES ${doc}/${stem}.txt DESTINATION .)
  endforeach()
  foreach(guide ${guides})
    get_filename_component(stem ${guide} NAME_WE)
    convert_document(crlf ${guide} ${doc}/guides/${stem}.txt)
    install(FILES ${doc}/guides/${stem}.txt DESTINATION doc)
  endforeach()
else()
  install(TARGETS favoris favoris-plot favoris-census
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  foreach(page favoris favoris-plot favoris-census)
    convert_document(gzip ${doc}/${page}.1 ${doc}/${page}.1.gz)
    install(FILES ${doc}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  set(docdir ${CMAKE_INSTALL_DATADIR}/doc/favoris)
  if(FAVORIS_DEBIAN)
    # Debian's own forms: the licence in the copyright file, and for a
    # native package the changelog in Debian's format as changelog.gz.
    configure_file(${PROJECT_SOURCE_DIR}/cmake/copyright.in ${doc}/copyright
                   @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.Debian.in
                   ${doc}/changelog @ONLY)
    convert_document(gzip ${doc}/changelog ${doc}/changelog.gz)
    convert_document(gzip ${PROJECT_SOURCE_DIR}/README.md ${doc}/README.md.gz)
    convert_document(gzip ${PROJECT_SOURCE_DIR}/CHANGELOG.md
                     ${doc}/NEWS.md.gz)
    install(FILES ${doc}/copyright ${doc}/changelog.gz ${doc}/README.md.gz
                  ${doc}/NEWS.md.gz
            DESTINATION ${docdir})
    # In guides/, since lintian tags the repeated doc/doc/.
    foreach(guide ${guides})
      get_filename_component(name ${guide} NAME)
      convert_document(gzip ${guide} ${doc}/guides/${name}.gz)
      install(FILES ${doc}/guides/${name}.gz DESTINATION ${docdir}/guides)
    endforeach()
    strip_installed(programs ${CMAKE_INSTALL_BINDIR}/favoris
                    ${CMAKE_INSTALL_BINDIR}/favoris-plot
                    ${CMAKE_INSTALL_BINDIR}/favoris-census)
  else()
    install(FILES README.md LICENSE CHANGELOG.md DESTINATION ${docdir})
    install(FILES ${guides} DESTINATION ${docdir}/doc)
  endif()
endif()

# The module where Debian's Python finds it: Debian's own folder for a
# package or a prefix of /usr, else the folder of this version of Python
# under the prefix (/usr/local/lib/python3.11/dist-packages).
if(favoris_python)
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(python_dir lib/python3/dist-packages)
  else()
    set(python_dir
        lib/python${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}/dist-packages)
  endif()
  set(FAVORIS_PYTHON_INSTALL_DIR ${python_dir} CACHE STRING
      "Where the Python module is installed, under the prefix")
  install(TARGETS favoris_python
          LIBRARY DESTINATION ${FAVORIS_PYTHON_INSTALL_DIR} COMPONENT python)
  install(FILES ${PROJECT_SOURCE_DIR}/python/favoris.pyi
          DESTINATION ${FAVORIS_PYTHON_INSTALL_DIR} COMPONENT python)
  if(FAVORIS_DEBIAN)
    install(FILES ${doc}/copyright ${doc}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/python3-favoris
            COMPONENT python)
    strip_installed(python
      ${FAVORIS_PYTHON_INSTALL_DIR}/$<TARGET_FILE_NAME:favoris_python>)
  endif()
endif()
add_custom_target(favoris_documents ALL DEPENDS ${documents})

set(CPACK_PACKAGE_NAME favoris)
# A cross build for another Linux names its machine:
# favoris-VERSION-linux-aarch64.tar.gz.
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_SYSTEM_NAME linux-${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_PACKAGE_VENDOR "The favoris authors")
set(CPACK_PACKAGE_CONTACT "${FAVORIS_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT FAVORIS_DEBIAN)
  set(CPACK_STRIP_FILES ON)
endif()
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

# One Debian package a component: favoris, the programs, and
# python3-favoris, the module. Each description's first line is its
# synopsis.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME favoris)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION
    "simulate mutual preference in a population
favoris draws 100 individuals at random, each with hard and soft
characteristics and preferences. Every individual scores the others it is
compatible with and keeps its 30 favourites in a ranked table. The program
prints every favourites table, then examines individual 0: the tables of its
favourites and how many of them list it back. One seed draws the same
population on every platform.
.
favoris-plot reads such a report and draws it as one SVG picture: who lists
whom, as a grid, and which of individual 0's favourites list it back.
.
favoris-census gives that count exactly for every one of the 2^31
populations the generator can draw, at any table size, in seconds: the
distribution, the populations of one count, or the report of any seed.")
if(favoris_python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-favoris)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  math(EXPR next_minor "${Python3_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}~), python3 (<< ${Python3_VERSION_MAJOR}.${next_minor}), python3-numpy")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS python3-pandas)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS python3-tqdm)
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION
      "census of favoris's populations from Python
The module favoris gives Python the census of favoris-census, exactly and
at its speed: for every population of a range of seeds, or a sample of
them, how many of individual 0's favourites list it back, at any table size
and for any setting of the model's switches, as a pandas DataFrame; the
seeds of one count as a numpy array; and what each individual of one
population drew and every favourites table, as numpy arrays.")
endif()
include(CPack)
