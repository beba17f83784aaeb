# What an install puts where, for `cmake --install` into a prefix and for
# the .deb that `make package` makes of it with CPack: the program, its
# manual page, and in the documentation folder the copyright, the
# changelog, the descriptions of the files a run writes and the demo stock
# (share/doc/tomedesk/examples/demo, which a seller copies to try the
# program). Directories get 755, files 644, whatever the umask.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(tomedesk_packaging ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# The copyright file in the machine-readable form, with the license text
# of LICENSE from "Permission" on (the form names that license Expat).
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE LICENSE_TEXT)
string(FIND "${LICENSE_TEXT}" "Permission" permission_at)
string(SUBSTRING "${LICENSE_TEXT}" ${permission_at} -1 LICENSE_TEXT)
string(STRIP "${LICENSE_TEXT}" LICENSE_TEXT)
string(REGEX REPLACE "\n\n" "\n.\n" LICENSE_TEXT "${LICENSE_TEXT}")
string(REPLACE "\n" "\n " LICENSE_TEXT " ${LICENSE_TEXT}")
configure_file(packaging/copyright.in ${tomedesk_packaging}/copyright @ONLY)

# The top entry of the changelog is the version of state/run_constants.h;
# a new version there gets an entry of its own above it, the entry before
# it then its number written out.
configure_file(packaging/changelog.in ${tomedesk_packaging}/changelog @ONLY)

# The manual page's title line names the version of state/run_constants.h,
# whatever docs/tomedesk.1 says.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/docs/tomedesk.1)
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/docs/tomedesk.1 manual_page)
string(REGEX REPLACE "(\\.TH [^\n]*\"TOMEDESK )[0-9.]+\"" "\\1${PROJECT_VERSION}\""
       manual_page "${manual_page}")
set(written "")
if(EXISTS ${tomedesk_packaging}/tomedesk.1)
  file(READ ${tomedesk_packaging}/tomedesk.1 written)
endif()
if(NOT written STREQUAL manual_page)
  file(WRITE ${tomedesk_packaging}/tomedesk.1 "${manual_page}")
endif()

# gzip -n leaves the name and time out of the header: the same text gives
# the same bytes in every build.
find_program(TOMEDESK_GZIP gzip REQUIRED)
set(tomedesk_gzipped "")
foreach(text ${tomedesk_packaging}/tomedesk.1 ${tomedesk_packaging}/changelog)
  get_filename_component(name ${text} NAME)
  set(gzipped ${tomedesk_packaging}/${name}.gz)
  add_custom_command(OUTPUT ${gzipped}
                     COMMAND ${CMAKE_COMMAND} -E copy ${text} ${tomedesk_packaging}/gzip/${name}
                     COMMAND ${TOMEDESK_GZIP} -9nf ${tomedesk_packaging}/gzip/${name}
                     COMMAND ${CMAKE_COMMAND} -E rename ${tomedesk_packaging}/gzip/${name}.gz ${gzipped}
                     DEPENDS ${text} VERBATIM)
  list(APPEND tomedesk_gzipped ${gzipped})
endforeach()
add_custom_target(tomedesk_gzipped_texts ALL DEPENDS ${tomedesk_gzipped})

install(TARGETS tomedesk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${tomedesk_packaging}/tomedesk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
file(GLOB tomedesk_formats ${CMAKE_CURRENT_SOURCE_DIR}/docs/*_format.md)
install(FILES ${tomedesk_packaging}/copyright ${tomedesk_packaging}/changelog.gz ${tomedesk_formats}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/demo DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tomedesk)
set(CPACK_PACKAGE_CONTACT "The TOMEDESK developers <developers@tomedesk.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "turns a book seller's stock exports into marketplace upload files")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
For a second-hand book seller who keeps the stock in a spreadsheet: save
the stock as tab-separated exports, name them in a list file and run
tomedesk in that folder. One run writes the upload file of every export
for the book marketplace Folioplatz, an HTML fragment with an order link
for every book on offer and a picture table of the same books for the
seller's own web site, and prints a line per book and a statistics report
of the stock.]])
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Depends: from the libraries the program links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
