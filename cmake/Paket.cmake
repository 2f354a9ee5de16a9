# The Debian package members install (cpack -G DEB in a release build folder; scripts/test
# builds it). dpkg-shlibdeps names the libraries the program and its modules link; the list
# below names what it cannot see: plug-ins loaded by name and the fonts.
set(CPACK_PACKAGE_NAME norvana-mitglieder)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${NORVANA_CARD_ASSOCIATION}")
set(CPACK_PACKAGE_CONTACT "${NORVANA_CARD_ASSOCIATION} <${NORVANA_CARD_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Member client of ${NORVANA_CARD_ASSOCIATION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Desktop client for the association's members: messages, appointments, documents, calls and remote support.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${NORVANA_WEB_ADDRESS}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The release objects carry line tables (CMakeLists.txt); the package does not.
set(CPACK_STRIP_FILES ON)
# Calls: webrtcbin, DTLS, SRTP, SCTP and the echo canceller (bad), ICE (nice), VP8, RTP, the
# camera, PulseAudio and screen capture on X11 (good), Opus, the converters and app source and
# sink (base). Qt finds its TLS back end, the image formats and the platform plug-in in
# packages the Qt libraries already need.
set(_nrv_gst gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-nice)
# The texts' face (DejaVu, the fallback, comes with fontconfig); the icon font is in the program.
set(_nrv_abh ${_nrv_gst} fonts-roboto-unhinted)
list(JOIN _nrv_abh ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Secure storage needs a Secret Service; links open in the desktop's programs; Wayland
# sessions; screen sharing there; the system dialogs' own texts; emoji in messages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gnome-keyring | keepassxc, xdg-utils, qt6-wayland, gstreamer1.0-pipewire, qt6-translations-l10n, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
