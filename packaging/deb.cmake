# The Debian package: the release programs under /usr, the manual pages
# gzip-compressed, a machine-readable copyright file and the changelog.
# Configured only in the package's own release build (PACKAGE_DEB=ON).
set(DEB_NAME fontwren-tools)
set(DEB_MAINTAINER "Fontwren tools maintainers <maintainers@users.noreply.c-seed-0accb234.example>")
set(DEB_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${DEB_NAME})
set(DEB_OUTPUT_DIR ${CMAKE_BINARY_DIR} CACHE PATH "Folder the .deb is written to")

# A new version needs its changelog entry before it can be packaged.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^${DEB_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is not version ${PROJECT_VERSION}: ${newest}")
endif()

# The C library stays shared, so that its security updates reach fwtable
# too; the C++ runtime pieces stay linked in, as in fwsetup.
set_property(TARGET fwtable PROPERTY LINK_OPTIONS -static-libstdc++ -static-libgcc)

# gzip -n keeps name and time out of the files, so that equal input gives an
# equal package.
set(deb_gz)
foreach(doc ${man_built} ${CMAKE_CURRENT_LIST_DIR}/changelog)
  get_filename_component(name ${doc} NAME)
  set(gz ${CMAKE_BINARY_DIR}/deb-doc/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/deb-doc
    COMMAND sh -c "gzip -9n <\"$1\" >\"$2\"" sh ${doc} ${gz}
    DEPENDS ${doc}
    VERBATIM)
  list(APPEND deb_gz ${gz})
endforeach()
add_custom_target(deb_doc ALL DEPENDS ${deb_gz})
list(GET deb_gz 0 1 deb_man)
list(GET deb_gz 2 deb_changelog)

install(FILES ${deb_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${deb_changelog} packaging/copyright DESTINATION ${DEB_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${DEB_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${DEB_OUTPUT_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_CONTACT ${DEB_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
file(READ ${CMAKE_CURRENT_LIST_DIR}/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
include(CPack)
