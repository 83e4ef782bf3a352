# The FreeDOS package FWTOOLS.ZIP: the two .COM files of the DOS build, their
# documents for DOS users (FWSETUP.TXT and FWTABLE.TXT beside this file) and
# the licence as DOS text, and an LSM description whose fields come from the
# project, the Debian description, copyright and changelog.
set(DOS_BUILD_DIR ${CMAKE_SOURCE_DIR}/build-dos CACHE PATH "Folder of the DOS build (make dos)")

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/description DOS_DESCRIPTION LIMIT_COUNT 1)
# Name and address on lines of their own keep the LSM within 80 columns.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/copyright contact REGEX "^Upstream-Contact: ")
if(NOT contact MATCHES "^Upstream-Contact: (.+) <(.+)>$")
  message(FATAL_ERROR "packaging/copyright: Upstream-Contact is no name and address: ${contact}")
endif()
set(DOS_AUTHOR ${CMAKE_MATCH_1})
set(DOS_MAINTAINER ${CMAKE_MATCH_2})

# The entry date is that of the newest changelog entry: equal sources give
# an equal package.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: no date in the newest entry: ${trailer}")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
foreach(part month CMAKE_MATCH_1)
  string(LENGTH "${${part}}" width)
  if(width EQUAL 1)
    set(${part} "0${${part}}")
  endif()
endforeach()
set(DOS_ENTERED_DATE "${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1}")

# The LSM and the documents, with the project's version.
set(DOS_PACKAGE_DIR ${CMAKE_BINARY_DIR}/dos-package)
foreach(file FWTOOLS.LSM FWSETUP.TXT FWTABLE.TXT)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${file} ${DOS_PACKAGE_DIR}/${file} @ONLY)
endforeach()

add_custom_target(dos_zip
  COMMAND sh ${CMAKE_SOURCE_DIR}/tools/make-dos-zip ${DOS_BUILD_DIR} ${DOS_PACKAGE_DIR}
  COMMENT "FreeDOS package ${DOS_BUILD_DIR}/FWTOOLS.ZIP"
  VERBATIM)
