# What the Debian package holds beyond the programs, and the package itself (`make deb`,
# CPack's DEB generator): the manual pages and the bash completion, written at build time by
# rillenhof-cli from its own command table, the AppStream metainfo, the copyright and the
# changelog.
include(GNUInstallDirs)

set(RILLENHOF_SHARE_DIR ${CMAKE_BINARY_DIR}/share)
set(RILLENHOF_MAN_PAGES ${RILLENHOF_SHARE_DIR}/man/man1/rillenhof-cli.1.gz ${RILLENHOF_SHARE_DIR}/man/man1/rillenhof.1.gz)
set(RILLENHOF_BASH_COMPLETION ${RILLENHOF_SHARE_DIR}/bash-completion/completions/rillenhof-cli)
set(RILLENHOF_CHANGELOG ${RILLENHOF_SHARE_DIR}/doc/rillenhof/changelog.gz)

# The changelog's date: SOURCE_DATE_EPOCH when given (reproducible builds), else today.
string(TIMESTAMP RILLENHOF_CHANGELOG_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${RILLENHOF_SHARE_DIR}/doc/rillenhof/changelog @ONLY)

# gzip -n: no name and time stamp in the archive, so the same sources give the same bytes.
add_custom_command(
  OUTPUT ${RILLENHOF_MAN_PAGES} ${RILLENHOF_BASH_COMPLETION} ${RILLENHOF_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RILLENHOF_SHARE_DIR}/man/man1 ${RILLENHOF_SHARE_DIR}/bash-completion/completions
  COMMAND sh -c "\"$0\" manpage rillenhof-cli | gzip -9n > \"$1\"" $<TARGET_FILE:rillenhof-cli>
          ${RILLENHOF_SHARE_DIR}/man/man1/rillenhof-cli.1.gz
  COMMAND sh -c "\"$0\" manpage rillenhof | gzip -9n > \"$1\"" $<TARGET_FILE:rillenhof-cli>
          ${RILLENHOF_SHARE_DIR}/man/man1/rillenhof.1.gz
  COMMAND sh -c "\"$0\" completion bash > \"$1\"" $<TARGET_FILE:rillenhof-cli> ${RILLENHOF_BASH_COMPLETION}
  COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${RILLENHOF_SHARE_DIR}/doc/rillenhof/changelog ${RILLENHOF_CHANGELOG}
  DEPENDS rillenhof-cli ${RILLENHOF_SHARE_DIR}/doc/rillenhof/changelog
  COMMENT "Manual pages and bash completion from rillenhof-cli"
  VERBATIM)
add_custom_target(rillenhof_shell_files ALL DEPENDS ${RILLENHOF_MAN_PAGES} ${RILLENHOF_BASH_COMPLETION} ${RILLENHOF_CHANGELOG})

# The manual pages are German, as the program: man1 itself, so that `man rillenhof-cli`
# finds them in every locale.
install(FILES ${RILLENHOF_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${RILLENHOF_BASH_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/io.github.rillenhof.Rillenhof.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${RILLENHOF_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rillenhof)

# cpack installs without building first: `make deb` builds, and the package test packs what
# `make test` built (a build of everything from inside a test would take its time).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rillenhof)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Rillenhof <rillenhof@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue of audio files with a German user interface")
# The summary above is the first line; this is the rest.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Rillenhof keeps a catalogue of audio files (MP3, WAV, MIDI, WMA, M4A) in\n"
    "project files: it reads whole folders, searches and sorts the records,\n"
    "writes ID3 tags, renames, copies, arranges and converts the files, and\n"
    "plays them.\n"
    "\n"
    "The command rillenhof-cli reaches every bulk operation without a display,\n"
    "with JSON output for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # rillenhof_<version>_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://rillenhof.github.io/)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link come from dpkg-shlibdeps; these are what they start or
# load at run time: the encoders and decoders, VLC with its MIDI synthesizer and a sound
# font, Qt's platform and image plugins, and FFmpeg's libraries for the fingerprints.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
    "lame, flac, vorbis-tools, opus-tools, libchromaprint1, "
    "libavformat59, libavcodec59, libswresample4, libavutil57, "
    "libvlc5, vlc-plugin-base, vlc-plugin-fluidsynth, timgm6mb-soundfont | sf2-soundfont-gm, "
    "qt6-qpa-plugins, libqt6svg6, shared-mime-info")
string(CONCAT CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-image-formats-plugins, qt6-translations-l10n, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, "
    "gstreamer1.0-plugins-ugly, gstreamer1.0-libav")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "jq")
include(CPack)
