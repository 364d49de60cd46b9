# What a Unix build installs, and the Debian package that CPack makes of it: the program in
# games under the prefix (or bin, by COINS_INSTALL_BINDIR), its manual page in section 6,
# and the copyright and changelog where Debian's rules want them.

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The coins developers <coins@example.org>" CACHE STRING
    "The package's maintainer, as a name and a mail address: the packager sets it")

# The manual page, with the project's version, compressed as Debian's packages ship them.
configure_file(doc/coins.6.in coins.6 @ONLY)
configure_file(doc/changelog.in changelog @ONLY)
foreach(page IN ITEMS coins.6 changelog)
    add_custom_command(
        OUTPUT ${page}.gz
        COMMAND gzip -9 -n -c ${page} > ${page}.gz
        DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${page}
        COMMENT "Compressing ${page}")
endforeach()
add_custom_target(manpage ALL DEPENDS coins.6.gz changelog.gz)

set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/coins)
install(TARGETS coins RUNTIME DESTINATION ${COINS_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/coins.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES doc/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME coins)
set(CPACK_PACKAGE_VENDOR "The coins developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "take coins from a pile against a coaching computer")
set(CPACK_PACKAGE_DESCRIPTION [=[
A console game for one player against the computer. A pile of coins lies on
the table; each move takes from one coin to a set maximum, and whoever takes
the last coin wins, or, under the other rule, loses. The computer plays the
best move when there is one and coaches the player: it judges every move
against the best one, offers a take-back, offers a random move instead of its
own, and tells at the end how many of each there were.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
