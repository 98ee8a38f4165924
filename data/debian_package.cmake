# The Debian package (scripts/package), built by CPack from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME paukomat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Paukomat")
set(CPACK_PACKAGE_CONTACT "${PAUKOMAT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PAUKOMAT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PAUKOMAT_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vokabeltrainer mit deutscher Oberfläche")
set(CPACK_PACKAGE_DESCRIPTION
    "Paukomat hilft beim Lernen der Wörter einer Fremdsprache: Vokabeldateien\n\
erstellen, laden und speichern, in einer Abfrage üben, die Tippfehler verzeiht,\n\
beim Tippen suchen und Vokabeltests zum Ausdrucken vorbereiten. Paukomat\n\
öffnet auch KVTML-, CSV- und Tabulator-getrennte Listen, den Textexport von\n\
Anki und Tabellen von LibreOffice Calc und Excel (.ods, .xlsx).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Folders in the package belong to root and are 0755 whatever the umask of
# the one who builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Loaded at run time, so the library scan cannot see them: the desktop's
# window system plug-in, Qt SQL's SQLite driver for the learning database,
# and Qt's German texts for its dialogs. The font tests are set in on
# paper, which their layout is measured with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation2")
include(CPack)
