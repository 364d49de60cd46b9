# What a Windows build installs, and the zip that CPack makes of it: coins.exe, its licence
# and a short text on how to play, all in one folder.

install(TARGETS coins RUNTIME DESTINATION .)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES doc/windows-readme.txt DESTINATION . RENAME README.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME coins)
set(CPACK_PACKAGE_VENDOR "The coins developers")
set(CPACK_PACKAGE_FILE_NAME coins-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
