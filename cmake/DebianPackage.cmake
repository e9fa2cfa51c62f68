# The Debian package of the Linux program (scripts/release.sh runs CPack).
# What goes into it is what `cmake --install` installs, plus the files Debian
# asks of a package under /usr/share/doc/zembrikmd5: the licence as a
# machine-readable copyright file and the changelog. Those two belong to the
# install component `debian`, which a plain `cmake --install` leaves out.
include(GNUInstallDirs)

set(ZEMBRIK_DEB_NAME zembrikmd5)
set(ZEMBRIK_DEB_MAINTAINER "Zembrik <release@zembrik.org>")
set(deb_doc ${CMAKE_CURRENT_BINARY_DIR}/debian-doc)

# /usr/share/doc/<package>/copyright from LICENSE: the MIT text is Debian's
# "Expat" licence; its body becomes the License field's continuation lines.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
set(license_body "")
set(holder "")
foreach(line IN LISTS license_lines)
  if(line MATCHES "^Copyright \\(c\\) (.*)$")
    set(holder "${CMAKE_MATCH_1}")
  elseif(line STREQUAL "MIT License")
  elseif(line STREQUAL "")
    if(NOT license_body STREQUAL "")
      string(APPEND license_body " .\n")
    endif()
  else()
    string(APPEND license_body " ${line}\n")
  endif()
endforeach()
if(holder STREQUAL "")
  message(FATAL_ERROR "LICENSE names no copyright holder")
endif()
# Its header says what the program carries of others' code: the start-up
# objects the linker puts into every program (the test
# ZembrikMD5_copyright_names_linked_libraries reads them from the link map);
# the libraries are shared, each with its own package and copyright file.
file(WRITE ${deb_doc}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ZembrikMD5
Upstream-Contact: ${ZEMBRIK_DEB_MAINTAINER}
Comment: /usr/bin/ZembrikMD5 uses Qt 6, the C++ library and the C library as
 shared libraries, from the packages it depends on. Linked into it, it
 carries only the start-up code every program gets from the C library
 (Scrt1.o, crti.o, crtn.o: GNU C Library, LGPL-2.1+, whose start-up files
 give \"unlimited permission to link the compiled version of this file with
 other programs, and to distribute those programs without any restriction
 coming from the use of this file\") and from GCC (crtbeginS.o, crtendS.o,
 and any part of libgcc.a: GPL-3+ with the GCC Runtime Library Exception
 3.1, which lets a program compiled with GCC carry them under terms of its
 own choice). Neither asks anything of a program that carries them.

Files: *
Copyright: ${holder}
License: Expat
${license_body}")

# The changelog of a native package, compressed as Debian wants it (no name or
# time stamp in the gzip header, so the package is reproducible), dated with
# the metainfo's release date.
execute_process(COMMAND date -u -R -d "${ZEMBRIK_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE release_date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${deb_doc}/changelog
"${ZEMBRIK_DEB_NAME} (${PROJECT_VERSION}) unstable; urgency=medium

  * First release: MD5 digests of dropped or chosen files, for Linux (Qt 6)
    and Windows.

 -- ${ZEMBRIK_DEB_MAINTAINER}  ${release_date}
")
execute_process(COMMAND gzip -9nc ${deb_doc}/changelog OUTPUT_FILE ${deb_doc}/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${deb_doc}/copyright ${deb_doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${ZEMBRIK_DEB_NAME} COMPONENT debian EXCLUDE_FROM_ALL)

# One package of the default component (the program, desktop entry, icon,
# metainfo) and `debian`; the licence in the generic doc folder stays out, as
# the copyright file holds it.
# The package's files' times are SOURCE_DATE_EPOCH's, which CPack reads from
# the environment (scripts/release.sh sets it); its folders' modes are fixed
# in CMakeLists.txt.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZEMBRIK_DEB_NAME})
set(CPACK_PACKAGE_VENDOR Zembrik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZEMBRIK_DEB_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "MD5 digests of files dropped on a window")
set(CPACK_PACKAGE_DESCRIPTION
"ZembrikMD5 is a small desktop utility that computes the MD5 digest of
files. Drop files from the file manager onto its window, or pick one with
Browse, and each file gets a row: a running number, the 32-character
uppercase MD5 of the file's whole contents and its full path. Folders and
files that cannot be read are marked as such. The listing can be copied to
compare the digests with published ones. The program writes no files.
Its interface is in Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL ${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME} debian)
set(CPACK_DEBIAN_PACKAGE_NAME ${ZEMBRIK_DEB_NAME})
set(CPACK_DEBIAN_FILE_NAME ${ZEMBRIK_DEB_NAME}_${PROJECT_VERSION}_amd64.deb)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Besides the libraries: the Ming face the dialogs name, Qt's translations of
# its own dialogs, and Qt's X11 platform plugin, without which no window opens
# (libqt6gui6 only recommends it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming, qt6-translations-l10n, qt6-qpa-plugins")
# In a Wayland session the program runs through XWayland
# (platform/qt/platform_choice.cpp); GNOME's and KDE's sessions bring it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xwayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
