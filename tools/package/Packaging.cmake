# The Debian package IT installs: `cpack -G DEB` in the build folder.
install(FILES ${PROJECT_SOURCE_DIR}/tools/package/README-IT.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/precifix)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/tools/package/examples/
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/precifix/examples)

set(CPACK_PACKAGE_NAME precifix)
set(CPACK_PACKAGE_VENDOR "Precifix")
set(CPACK_PACKAGE_CONTACT "TI <ti@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Cálculo de preços das lojas: o plug-in, o host de demonstração e as ferramentas")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the programs link are found by dpkg-shlibdeps; the embedded
# engine (plain database paths) is loaded by libfbclient at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "firebird3.0-server-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
