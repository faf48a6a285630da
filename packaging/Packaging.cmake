# Installing the game (`cmake --install`) and its packages: the program, the desktop entry, the
# software centre's metainfo, the manual page and the licences; the Debian package (CPack), and
# the Windows and web zips made from the outputs of those builds.

# share/doc/quarkfront rather than the default share/doc/Quarkfront, named after the program.
set(CMAKE_INSTALL_DOCDIR "share/doc/quarkfront" CACHE PATH "Documentation (share/doc/quarkfront)")
include(GNUInstallDirs)

# The release: its version is the project's; its date and its maker are those of the changelog's
# top entry, which must be that version.
set(QF_CHANGELOG "${CMAKE_SOURCE_DIR}/packaging/changelog")
file(STRINGS "${QF_CHANGELOG}" QF_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT QF_CHANGELOG_TOP MATCHES "^quarkfront \\(([^)]*)\\) ")
  message(FATAL_ERROR "${QF_CHANGELOG}:1: the first line names no version: '${QF_CHANGELOG_TOP}'")
elseif(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${QF_CHANGELOG}:1: the top entry is version ${CMAKE_MATCH_1}, the "
                      "project is ${PROJECT_VERSION}: give the release an entry of its own")
endif()
file(STRINGS "${QF_CHANGELOG}" QF_CHANGELOG_TRAILER REGEX "^ -- " LIMIT_COUNT 1)
set(QF_TIME_PATTERN "([0-2][0-9]):([0-5][0-9]):([0-5][0-9]) ([-+])([0-9][0-9])([0-9][0-9])")
if(NOT QF_CHANGELOG_TRAILER MATCHES
   "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "${QF_CHANGELOG}: the top entry's last line is not "
                      "' -- NAME <ADDRESS>  Day, DD Mon YYYY HH:MM:SS +ZZZZ'")
endif()
set(QF_MAINTAINER "${CMAKE_MATCH_1}")
set(QF_DAY "${CMAKE_MATCH_2}")
set(QF_MONTH_NAME "${CMAKE_MATCH_3}")
set(QF_YEAR "${CMAKE_MATCH_4}")
if(NOT QF_CHANGELOG_TRAILER MATCHES " ${QF_TIME_PATTERN}$")
  message(FATAL_ERROR "${QF_CHANGELOG}: the top entry's last line does not end in "
                      "'HH:MM:SS +ZZZZ'")
endif()
set(QF_HOUR "${CMAKE_MATCH_1}")
set(QF_MINUTE "${CMAKE_MATCH_2}")
set(QF_SECOND "${CMAKE_MATCH_3}")
set(QF_ZONE "${CMAKE_MATCH_4}(3600 * ${CMAKE_MATCH_5} + 60 * ${CMAKE_MATCH_6})")
set(QF_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND QF_MONTHS "${QF_MONTH_NAME}" QF_MONTH)
if(QF_MONTH EQUAL -1)
  message(FATAL_ERROR "${QF_CHANGELOG}: '${QF_MONTH_NAME}' in the top entry's date is no month")
endif()
math(EXPR QF_MONTH "${QF_MONTH} + 1")
# The moment of the release, in seconds since 1970 (UTC): the date of everything packed, so that
# the same sources give the same packages. SOURCE_DATE_EPOCH, when set, stands instead.
# Days since 1970 by the civil calendar, from a year that starts in March.
if(QF_MONTH GREATER 2)
  math(EXPR QF_YEAR_OF_MARCH "${QF_YEAR}")
  math(EXPR QF_MONTH_OF_MARCH "${QF_MONTH} - 3")
else()
  math(EXPR QF_YEAR_OF_MARCH "${QF_YEAR} - 1")
  math(EXPR QF_MONTH_OF_MARCH "${QF_MONTH} + 9")
endif()
math(EXPR QF_DAYS "365 * ${QF_YEAR_OF_MARCH} + ${QF_YEAR_OF_MARCH} / 4 - ${QF_YEAR_OF_MARCH} / 100 \
  + ${QF_YEAR_OF_MARCH} / 400 + (153 * ${QF_MONTH_OF_MARCH} + 2) / 5 + ${QF_DAY} - 1 - 719468")
math(EXPR QF_RELEASE_EPOCH "86400 * ${QF_DAYS} + 3600 * ${QF_HOUR} + 60 * ${QF_MINUTE} \
  + ${QF_SECOND} - ${QF_ZONE}")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(QF_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(QF_SOURCE_DATE_EPOCH "${QF_RELEASE_EPOCH}")
endif()
string(REGEX REPLACE "^([0-9])$" "0\\1" QF_MONTH "${QF_MONTH}")
string(REGEX REPLACE "^([0-9])$" "0\\1" QF_DAY "${QF_DAY}")
set(QF_RELEASE_DATE "${QF_YEAR}-${QF_MONTH}-${QF_DAY}")

# The software centre's name of the game, the reverse of its site's address.
set(QF_APP_ID "io.github.quarkfront.quarkfront")
# The picture the software centre shows; the game's site serves it beside the game.
set(QF_SCREENSHOT_URL "${PROJECT_HOMEPAGE_URL}screenshot.png")

set(QF_PACKAGING_DIR "${CMAKE_BINARY_DIR}/packaging")
configure_file(packaging/quarkfront.metainfo.xml.in "${QF_PACKAGING_DIR}/quarkfront.metainfo.xml"
               @ONLY)
configure_file(packaging/quarkfront.6.in "${QF_PACKAGING_DIR}/quarkfront.6" @ONLY)

# The icons: the game's own renderer draws them at build time, for the desktop and for Windows.
add_executable(quarkfront-icons tools/icons/MakeIcons.cpp)
target_link_libraries(quarkfront-icons PRIVATE quarkfront_app)
set(QF_ICON_SIZES 16 32 48 64 128 256)
set(QF_ICONS "${CMAKE_BINARY_DIR}/icons/quarkfront.ico")
foreach(size IN LISTS QF_ICON_SIZES)
  list(APPEND QF_ICONS "${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/quarkfront.png")
endforeach()
add_custom_command(
  OUTPUT ${QF_ICONS}
  COMMAND quarkfront-icons "${CMAKE_BINARY_DIR}/icons"
  DEPENDS quarkfront-icons
  COMMENT "Drawing the icons")
add_custom_target(quarkfront_icons ALL DEPENDS ${QF_ICONS})

install(TARGETS quarkfront RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_BINARY_DIR}/icons/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES packaging/quarkfront.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES packaging/quarkfront.mime.xml DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages"
        RENAME quarkfront.xml)
install(FILES "${QF_PACKAGING_DIR}/quarkfront.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES README.md DESTINATION "${CMAKE_INSTALL_DOCDIR}")

if(QF_DEBIAN)
  # The compilers' notes of their own versions, which Debian strips from what it ships.
  add_custom_command(TARGET quarkfront POST_BUILD
    COMMAND "${CMAKE_OBJCOPY}" --remove-section=.comment "$<TARGET_FILE:quarkfront>" VERBATIM)

  # Debian's copyright file: the licences in its machine-readable form, taken from the licence
  # files themselves, each line indented and each blank line a lone dot.
  function(qf_copyright_text text variable)
    string(STRIP "${text}" text)
    string(REPLACE "\n" "\n " text " ${text}")
    string(REPLACE "\n \n" "\n .\n" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
  endfunction()
  # The part of a library's Debian copyright file that covers what a program takes in from its
  # headers: its paragraphs for all files (*) and for those under include/, their Files named as
  # the program includes them (under FOLDER), the first with COMMENT; then the licences they
  # name. The other paragraphs (its tests, tools, packaging) stay out.
  function(qf_included_copyright file folder comment variable)
    file(READ "${file}" text)
    # Paragraphs become a list, so the semicolons a licence holds are set aside meanwhile.
    string(ASCII 31 semicolon)
    string(REPLACE ";" "${semicolon}" text "${text}")
    string(REGEX REPLACE "\n([ \t]*\n)+" ";" paragraphs "${text}")
    set(kept_paragraphs "")
    set(licences_named "")
    foreach(paragraph IN LISTS paragraphs)
      string(STRIP "${paragraph}" paragraph)
      if(paragraph MATCHES "^License: ([^\n]+)")
        set(licence_${CMAKE_MATCH_1} "${paragraph}")
        continue()
      elseif(NOT paragraph MATCHES "^Files: ([^\n]+)\n(.*)$")
        continue()
      endif()
      set(rest "${CMAKE_MATCH_2}")
      set(kept "")
      string(REPLACE " " ";" patterns "${CMAKE_MATCH_1}")
      foreach(pattern IN LISTS patterns)
        if(pattern STREQUAL "*")
          list(APPEND kept "${folder}/*")
        elseif(pattern MATCHES "^include/(.+)$")
          list(APPEND kept "${CMAKE_MATCH_1}")
        endif()
      endforeach()
      if(NOT kept)
        continue()
      endif()
      # A licence named alone is given in a paragraph of its own.
      if(rest MATCHES "(^|\n)License: ([^\n]+)$")
        list(APPEND licences_named "${CMAKE_MATCH_2}")
      endif()
      if(comment)
        string(APPEND rest "\nComment: ${comment}")
        set(comment "")
      endif()
      list(JOIN kept " " kept)
      list(APPEND kept_paragraphs "Files: ${kept}\n${rest}")
    endforeach()
    if(NOT kept_paragraphs)
      message(FATAL_ERROR "${file}: no paragraph covers all files (*) or those under include/")
    endif()
    list(REMOVE_DUPLICATES licences_named)
    foreach(name IN LISTS licences_named)
      if(NOT DEFINED licence_${name})
        message(FATAL_ERROR "${file}: no paragraph gives the licence ${name}")
      endif()
      list(APPEND kept_paragraphs "${licence_${name}}")
    endforeach()
    list(JOIN kept_paragraphs "\n\n" text)
    string(REPLACE "${semicolon}" ";" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
  endfunction()

  file(STRINGS LICENSE QF_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
  string(REGEX REPLACE "^Copyright (\\([cC]\\) )?" "" QF_COPYRIGHT "${QF_COPYRIGHT}")
  file(READ LICENSE QF_MIT_LICENSE)
  qf_copyright_text("${QF_MIT_LICENSE}" QF_MIT_LICENSE)
  # The glyphs baked into the program are under the fonts' own licence.
  file(READ src/raster/glyphs/LICENSE QF_FONT_LICENSE)
  string(FIND "${QF_FONT_LICENSE}" "Permission is hereby granted" QF_FONT_LICENSE_START)
  string(SUBSTRING "${QF_FONT_LICENSE}" ${QF_FONT_LICENSE_START} -1 QF_FONT_LICENSE)
  qf_copyright_text("${QF_FONT_LICENSE}" QF_FONT_LICENSE)
  qf_included_copyright("${QF_JSON_COPYRIGHT}" nlohmann
                        "nlohmann's JSON, whose headers the program is compiled with." QF_JSON_NOTICE)
  configure_file(packaging/copyright.in "${QF_PACKAGING_DIR}/copyright" @ONLY)
  install(FILES "${QF_PACKAGING_DIR}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

  find_program(GZIP gzip REQUIRED)
  configure_file("${QF_CHANGELOG}" "${QF_PACKAGING_DIR}/changelog" COPYONLY)
  # -n: no name or time stamp inside, so the same sources give the same package.
  add_custom_command(
    OUTPUT "${QF_PACKAGING_DIR}/quarkfront.6.gz" "${QF_PACKAGING_DIR}/changelog.gz"
    COMMAND "${GZIP}" -9nkf "${QF_PACKAGING_DIR}/quarkfront.6" "${QF_PACKAGING_DIR}/changelog"
    DEPENDS "${QF_PACKAGING_DIR}/quarkfront.6" "${QF_PACKAGING_DIR}/changelog")
  add_custom_target(quarkfront_compressed_docs ALL
                    DEPENDS "${QF_PACKAGING_DIR}/quarkfront.6.gz" "${QF_PACKAGING_DIR}/changelog.gz")
  install(FILES "${QF_PACKAGING_DIR}/quarkfront.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
  install(FILES "${QF_PACKAGING_DIR}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
else()
  install(FILES "${QF_PACKAGING_DIR}/quarkfront.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
  install(FILES LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  install(FILES src/raster/glyphs/LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}"
          RENAME LICENSE.DejaVu)
endif()

set(QF_DIST_DIR "${CMAKE_SOURCE_DIR}/dist" CACHE PATH "Where the packages are left")

# The Debian package: what `cmake --install` puts in place, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarkfront)
set(CPACK_PACKAGE_VENDOR "The Quarkfront developers")
set(CPACK_PACKAGE_CONTACT "${QF_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time strategy against two computer opponents")
set(CPACK_PACKAGE_DESCRIPTION
    "Command units against two computer opponents on one battlefield, seen in an\n"
    "oblique view and drawn in flat vector graphics. Harvest quarks, turn them into\n"
    "credits, build units from your Core, research up to tech level 10, and destroy\n"
    "the enemy Cores.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: the packages of the shared libraries the program really links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/cpack")
set(CPACK_OUTPUT_FILE_PREFIX "${QF_DIST_DIR}")
include(CPack)
# CPack dates the package's files and members by SOURCE_DATE_EPOCH: the release's moment. The
# folders it installs into and the package's members take their modes from the umask, so it packs
# under the usual 022: a packager's 077 would give folders such as /usr/share/doc/quarkfront that
# nobody else may read.
add_custom_target(quarkfront_deb
  COMMAND "${CMAKE_COMMAND}" -E env SOURCE_DATE_EPOCH=${QF_SOURCE_DATE_EPOCH}
          sh -c "umask 022 && exec \"$0\" --config \"$1\"" "${CMAKE_CPACK_COMMAND}"
          "${CMAKE_BINARY_DIR}/CPackConfig.cmake"
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
  COMMENT "Packing the Debian package into ${QF_DIST_DIR}"
  VERBATIM)

# The Windows and web zips, from the outputs of the windows and web builds.
set(QF_WINDOWS_EXE "${CMAKE_SOURCE_DIR}/build/windows/quarkfront.exe"
    CACHE FILEPATH "The Windows build's program, for the Windows zip (quarkfront.com beside it)")
get_filename_component(QF_WINDOWS_BUILD "${QF_WINDOWS_EXE}" DIRECTORY)
set(QF_WEB_SITE "${CMAKE_SOURCE_DIR}/build/web/site" CACHE PATH "The web build's site, for the web zip")

# The game's own picture of a battle: Plasma Tanks at a computer player's Core.
add_custom_command(
  OUTPUT "${QF_PACKAGING_DIR}/screenshot.png"
  COMMAND quarkfront --headless --input "${CMAKE_SOURCE_DIR}/tests/games/tank-battle.txt"
          --ticks 2200 --screenshot "${QF_PACKAGING_DIR}/screenshot.png"
  DEPENDS quarkfront "${CMAKE_SOURCE_DIR}/tests/games/tank-battle.txt"
  COMMENT "Taking the screenshot for the metainfo")

# What the statically linked exe holds besides the game: GCC's C++ library and its support
# library, under the GPL with the GCC Runtime Library Exception; the mingw-w64 runtime (its C
# runtime start-up and winpthreads); nlohmann's JSON; and the DejaVu glyphs.
set(QF_GCC_COPYRIGHT /usr/share/doc/gcc-mingw-w64-base/copyright)
set(QF_WINDOWS_THIRD_PARTIES
    "GCC: libstdc++ and libgcc, the C++ library and its support, linked in|${QF_GCC_COPYRIGHT}|COPYRIGHT STATEMENTS AND LICENSING TERMS|The libbacktrace library"
    "The GCC Runtime Library Exception, under which libstdc++ and libgcc are linked in|${QF_GCC_COPYRIGHT}|GCC RUNTIME LIBRARY EXCEPTION|libquadmath/"
    "The GNU General Public License, version 3, of libstdc++ and libgcc|/usr/share/common-licenses/GPL-3"
    "mingw-w64: the C runtime start-up and winpthreads|/usr/share/doc/mingw-w64-common/copyright"
    "nlohmann JSON|${QF_JSON_COPYRIGHT}"
    "The DejaVu fonts, whose glyphs the game draws its text with|${CMAKE_SOURCE_DIR}/src/raster/glyphs/LICENSE")
configure_file(packaging/README-windows.txt.in "${QF_PACKAGING_DIR}/README-windows.txt" @ONLY)
set(QF_WINDOWS_ZIP_NAME "quarkfront-${PROJECT_VERSION}-windows-x86_64")
set(QF_WINDOWS_STAGE "${QF_PACKAGING_DIR}/${QF_WINDOWS_ZIP_NAME}")
add_custom_target(quarkfront_windows_zip
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${QF_WINDOWS_STAGE}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${QF_WINDOWS_STAGE}" "${QF_DIST_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${QF_WINDOWS_EXE}" "${QF_WINDOWS_BUILD}/quarkfront.com"
          "${QF_WINDOWS_STAGE}/"
  COMMAND "${CMAKE_COMMAND}" -DINPUT=${QF_PACKAGING_DIR}/README-windows.txt
          -DOUTPUT=${QF_WINDOWS_STAGE}/README.txt -P "${CMAKE_SOURCE_DIR}/packaging/WindowsText.cmake"
  COMMAND "${CMAKE_COMMAND}" -DINPUT=${CMAKE_SOURCE_DIR}/LICENSE
          -DOUTPUT=${QF_WINDOWS_STAGE}/LICENSE.txt -P "${CMAKE_SOURCE_DIR}/packaging/WindowsText.cmake"
  COMMAND "${CMAKE_COMMAND}" -DOUT=${QF_WINDOWS_STAGE}/THIRD-PARTY-LICENSES.txt
          "-DHEADER=Quarkfront for Windows is built from the game's own code (LICENSE.txt) and these."
          "-DCOMPONENTS=${QF_WINDOWS_THIRD_PARTIES}" -P "${CMAKE_SOURCE_DIR}/packaging/ThirdPartyLicences.cmake"
  COMMAND "${CMAKE_COMMAND}" -DINPUT=${QF_WINDOWS_STAGE}/THIRD-PARTY-LICENSES.txt
          -DOUTPUT=${QF_WINDOWS_STAGE}/THIRD-PARTY-LICENSES.txt
          -P "${CMAKE_SOURCE_DIR}/packaging/WindowsText.cmake"
  COMMAND "${CMAKE_COMMAND}" -DFOLDER=${QF_WINDOWS_STAGE} -DZIP=${QF_DIST_DIR}/${QF_WINDOWS_ZIP_NAME}.zip
          -DEPOCH=${QF_SOURCE_DATE_EPOCH} -P "${CMAKE_SOURCE_DIR}/packaging/ReproducibleZip.cmake"
  COMMENT "Packing ${QF_DIST_DIR}/${QF_WINDOWS_ZIP_NAME}.zip"
  VERBATIM)

set(QF_WEB_ZIP_NAME "quarkfront-${PROJECT_VERSION}-web")
set(QF_WEB_STAGE "${QF_PACKAGING_DIR}/${QF_WEB_ZIP_NAME}")
add_custom_target(quarkfront_web_zip
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${QF_WEB_STAGE}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${QF_DIST_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E copy_directory "${QF_WEB_SITE}" "${QF_WEB_STAGE}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${QF_PACKAGING_DIR}/screenshot.png" "${QF_WEB_STAGE}/"
  COMMAND "${CMAKE_COMMAND}" -DFOLDER=${QF_WEB_STAGE} -DZIP=${QF_DIST_DIR}/${QF_WEB_ZIP_NAME}.zip
          -DEPOCH=${QF_SOURCE_DATE_EPOCH} -P "${CMAKE_SOURCE_DIR}/packaging/ReproducibleZip.cmake"
  DEPENDS "${QF_PACKAGING_DIR}/screenshot.png"
  COMMENT "Packing ${QF_DIST_DIR}/${QF_WEB_ZIP_NAME}.zip"
  VERBATIM)
