# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` puts in place.
set(CPACK_PACKAGE_NAME pacewell)
set(CPACK_PACKAGE_VENDOR "The Pacewell developers")
set(CPACK_PACKAGE_CONTACT "The Pacewell developers <${PACEWELL_SUPPORT_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "timer that keeps you on pace while you record from a script")
# Debian shows the description as it is: lines stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Pacewell keeps you on pace while you record a screen video or a voice-over
from a prepared script. A script is a titled list of timed sections. While you
record, Pacewell counts each section down in a very large clock, shows what
comes next and how far through the script you are, lights three dots in a
section's last seconds, and at zero moves on by itself or holds until you press
Next. Scripts are imported from and exported to Markdown tables.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package holds the program as users run it; the debugging symbols stay in the build.
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries from what the program links; the Wayland platform plugin is loaded at run time instead, and
# FFmpeg and melt are programs the rough cut runs when they are there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The clock's rounded light face; without it the clock falls back to a square, heavier one.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-quicksand)
# xdg-utils opens folders and mail links and says whether a mail program is set up.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils, ffmpeg, melt")
# Directories in the package are 0755 whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
