# The Debian packages IT installs: `cpack -G DEB` in the build folder makes
# precifix (the plug-in, the demo host and the commands) and precifix-demo
# (the demo data tool, the one program that needs libxlsxwriter).
set(PRECIFIX_PACKAGE_MAINTAINER "Precifix <precifix@example.com>" CACHE STRING
    "Maintainer of the Debian packages: who the stores' IT writes to")
set(package ${PROJECT_SOURCE_DIR}/tools/package)
set(PRECIFIX_CONFIG_DIR /etc/precifix)
set(PRECIFIX_LOG_DIR /var/log/precifix)

# Manual pages and the changelog, compressed as Debian installs them.
set(packaged_files "")
function(precifix_gzip source output)
  add_custom_command(OUTPUT ${output} COMMAND gzip -9n -c ${source} > ${output}
                     DEPENDS ${source} VERBATIM)
  set(packaged_files ${packaged_files} ${output} PARENT_SCOPE)
endfunction()
foreach(page precifix-host precifix-session precifix-batch precifix-workbook precifix-list
             precifix-schema precifix-demodata)
  configure_file(${package}/man/${page}.1 ${CMAKE_BINARY_DIR}/package/man/${page}.1 @ONLY)
  precifix_gzip(${CMAKE_BINARY_DIR}/package/man/${page}.1
                ${CMAKE_BINARY_DIR}/package/man/${page}.1.gz)
endforeach()
configure_file(${package}/changelog ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
precifix_gzip(${CMAKE_BINARY_DIR}/package/changelog ${CMAKE_BINARY_DIR}/package/changelog.gz)
add_custom_target(precifix_package_files ALL DEPENDS ${packaged_files})

set(man ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/package/man/precifix-demodata.1.gz DESTINATION ${man}
        COMPONENT demo)
foreach(page precifix-host precifix-session precifix-batch precifix-workbook precifix-list
             precifix-schema)
  install(FILES ${CMAKE_BINARY_DIR}/package/man/${page}.1.gz DESTINATION ${man} COMPONENT main)
endforeach()
foreach(component_package main:precifix demo:precifix-demo)
  string(REPLACE ":" ";" pair ${component_package})
  list(GET pair 0 component)
  list(GET pair 1 name)
  install(FILES ${package}/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${name} COMPONENT ${component})
endforeach()
install(FILES ${package}/README-IT.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/precifix
        COMPONENT main)
install(FILES ${package}/precifix-host.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications COMPONENT main)
install(FILES ${package}/precifix.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps COMPONENT main)
# The configuration the commands of an installation read, and the error
# log's folder; the maintainer scripts give both to the group precifix.
install(FILES ${package}/config/dbconfig.ini ${package}/config/precifix.ini
              ${package}/config/config_columns.ini
        DESTINATION ${PRECIFIX_CONFIG_DIR} COMPONENT main)
install(DIRECTORY DESTINATION ${PRECIFIX_LOG_DIR} COMPONENT main)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME precifix)
set(CPACK_PACKAGE_VENDOR "Precifix")
set(CPACK_PACKAGE_CONTACT "${PRECIFIX_PACKAGE_MAINTAINER}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main demo)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link are found by dpkg-shlibdeps; the embedded
# engine (plain database paths) is loaded by libfbclient at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "firebird3.0-server-core")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_MAIN_PACKAGE_NAME precifix)
# addgroup, in postinst.
set(CPACK_DEBIAN_MAIN_PACKAGE_DEPENDS "adduser")
# The maintainer scripts are the project's own: the plug-in is a private
# library of /usr/lib/precifix, which ldconfig has no business with.
set(CPACK_DEBIAN_MAIN_PACKAGE_CONTROL_EXTRA ${package}/conffiles ${package}/postinst
                                            ${package}/postrm)
set(CPACK_DEBIAN_MAIN_DESCRIPTION
    "cálculo de preços das lojas: o plug-in do ERP e os seus comandos
O plug-in libprecifix.so do ERP das lojas calcula, a partir dos custos e dos
impostos da última compra, o custo de saída, a margem e os seis preços de um
produto em cada uma das treze lojas, e os grava nos bancos Firebird delas;
listas de preços inteiras vêm de planilhas e são calculadas em lote.
.
O pacote traz também o ERP de demonstração precifix-host e os comandos
precifix-batch (uma lista de cálculo sem tela, para o cron), precifix-session,
precifix-workbook, precifix-list e precifix-schema. A configuração fica em
/etc/precifix e o registro de erros em /var/log/precifix, graváveis pelo grupo
precifix.")

set(CPACK_DEBIAN_DEMO_PACKAGE_NAME precifix-demo)
set(CPACK_DEBIAN_DEMO_DESCRIPTION
    "bancos de demonstração do cálculo de preços das lojas
precifix-demodata cria os bancos de demonstração das treze lojas e o banco de
suporte, com famílias de produtos e um ano de vendas, o dbconfig.ini que os
nomeia e uma lista de preços de exemplo com o seu config_columns.ini. Fica em
/usr/lib/precifix, fora do caminho dos comandos.")
include(CPack)
