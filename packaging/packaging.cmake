# Melira as a desktop program of a Debian system: the menu entry, the icon,
# the software centre's metadata, the MIME types, the manual pages, and the
# .deb that carries them (`bash build.sh package`). Paths are relative to the
# install prefix, /usr in the package; the program finds its pictures in
# share/melira/images from bin/ (main.cpp).

set(MELIRA_APP_ID cz.melira.Melira)
set(melira_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(melira_generated ${CMAKE_BINARY_DIR}/packaging)

# The icon in the sizes of the hicolor theme, rendered from the SVG.
add_executable(render_icon tools/render_icon.cpp)
target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)
set(melira_icon_sizes 16 24 32 48 64 128 256)
set(melira_icon_pngs)
foreach(size IN LISTS melira_icon_sizes)
  list(APPEND melira_icon_pngs ${melira_generated}/hicolor/${size}x${size}/apps/${MELIRA_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${melira_icon_pngs}
  COMMAND render_icon ${melira_packaging}/${MELIRA_APP_ID}.svg ${melira_generated}/hicolor
          ${melira_icon_sizes}
  DEPENDS render_icon ${melira_packaging}/${MELIRA_APP_ID}.svg
  COMMENT "Rendering the icon in the hicolor sizes"
  VERBATIM)

# The software centre's screenshot: the real window with a sample score.
add_executable(screenshot tools/screenshot.cpp)
target_link_libraries(screenshot PRIVATE melira_window Qt6::Test)
file(GLOB melira_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/images/*.bmp)
add_custom_command(OUTPUT ${melira_generated}/screenshot.png
  COMMAND screenshot ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/examples/skakal_pes.txt
          ${melira_generated}/screenshot.png
  DEPENDS screenshot ${PROJECT_SOURCE_DIR}/examples/skakal_pes.txt ${melira_pictures}
  COMMENT "Taking the screenshot of the window"
  VERBATIM)

# The manual pages and the changelog, compressed as Debian keeps them; -n
# leaves the name and time out, so the same text gives the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(melira_compressed)
function(melira_compressed_copy source destination)
  get_filename_component(folder ${destination} DIRECTORY)
  string(REGEX REPLACE "[.]gz$" "" uncompressed ${destination})
  add_custom_command(OUTPUT ${destination}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${uncompressed}
    COMMAND ${GZIP_PROGRAM} -9nf ${uncompressed}
    DEPENDS ${source}
    VERBATIM)
  set(melira_compressed ${melira_compressed} ${destination} PARENT_SCOPE)
endfunction()
melira_compressed_copy(${melira_packaging}/melira.1 ${melira_generated}/man/man1/melira.1.gz)
melira_compressed_copy(${melira_packaging}/melira.cs.1 ${melira_generated}/man/cs/man1/melira.1.gz)
melira_compressed_copy(${melira_packaging}/changelog ${melira_generated}/doc/changelog.gz)

add_custom_target(melira_desktop_files ALL
  DEPENDS ${melira_icon_pngs} ${melira_generated}/screenshot.png ${melira_compressed})

install(FILES ${melira_packaging}/${MELIRA_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${melira_packaging}/${MELIRA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${melira_packaging}/${MELIRA_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(DIRECTORY ${melira_generated}/hicolor DESTINATION share/icons)
# Debian 12's shared MIME database does not know MusicXML yet.
install(FILES ${melira_packaging}/melira-mime.xml DESTINATION share/mime/packages RENAME melira.xml)
install(FILES ${melira_generated}/screenshot.png DESTINATION share/melira)
install(DIRECTORY ${melira_generated}/man DESTINATION share)
install(FILES ${melira_packaging}/copyright ${melira_generated}/doc/changelog.gz DESTINATION share/doc/melira)

if(BUILD_TESTING)
  # The shipped files pass their validators, install where the desktop
  # looks for them, and the installed program runs and finds its pictures.
  add_test(NAME desktop_files
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/desktop_files_test.sh ${CMAKE_BINARY_DIR}
                   $<TARGET_FILE:screenshot>)
  # The icons are of their sizes and show the tile; the screenshot tool's
  # picture of the window shows the song.
  add_test(NAME packaged_pictures
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/packaged_pictures_test.sh ${melira_generated}/hicolor
                   $<TARGET_FILE:screenshot> ${PROJECT_SOURCE_DIR})
endif()

# The .deb, made by `cpack` in the build folder: melira_VERSION_ARCH.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME melira)
set(CPACK_PACKAGE_VENDOR "Melira developers")
set(CPACK_PACKAGE_CONTACT "Melira developers <melira@melira.cz>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of a single-voice melody on a treble staff")
set(CPACK_PACKAGE_DESCRIPTION
    "Melira writes one melody on a treble staff, typed from the keyboard and
corrected with the keyboard or the mouse, with undo. It transposes, plays
the melody through FluidSynth, prints it, and exports PDF, SVG, PNG, MIDI,
MusicXML and WAV, also from the command line without a display. It opens
MusicXML from other programs. A score is a plain text file with one note
a line. The program speaks Czech.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://melira.cz/)
# The libraries the program links are found by dpkg-shlibdeps; what it
# loads or reads at run time is named here: FluidSynth, dlopen()ed on the
# first note played, libzip, on the first .mxl opened, and HarfBuzz's
# subsetter, on the first PDF written; a General MIDI SoundFont for
# FluidSynth; and the pages' titles' font. The three libraries'
# least versions are those whose symbols files list every function loaded,
# as dpkg-shlibdeps would name them had the program linked them (the test
# runtime_depends keeps them so): libfluidsynth3 has had them all since its
# first release, libzip4 since 1.0, libharfbuzz-subset0 since its first
# package, 6.0.0.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(melira_loaded_libraries "libfluidsynth3 (>= 2.0.5), libzip4 (>= 1.0), libharfbuzz-subset0 (>= 6.0.0)")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${melira_loaded_libraries}, timgm6mb-soundfont | fluid-soundfont-gm, fonts-dejavu-core")
if(BUILD_TESTING)
  add_executable(loaded_functions tests/loaded_functions.cpp)
  target_include_directories(loaded_functions PRIVATE ${PROJECT_SOURCE_DIR} ${FLUIDSYNTH_INCLUDE_DIRS}
                             ${HARFBUZZ_INCLUDE_DIRS})
  target_link_libraries(loaded_functions PRIVATE ${FLUIDSYNTH_LINK_LIBRARIES} PkgConfig::LIBZIP
                        PkgConfig::HARFBUZZ)
  add_test(NAME runtime_depends
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/runtime_depends_test.sh $<TARGET_FILE:loaded_functions>
                   "${melira_loaded_libraries}")
endif()

# Qt's own dialogs in Czech.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
