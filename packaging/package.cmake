# The Debian package: cpack -G DEB in the build directory writes zorbat_<version>_<arch>.deb from
# the installation. Its library dependencies are computed by dpkg-shlibdeps from the binaries; the
# one dependency no binary shows is the font the forms' fonts are drawn in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorbat)
set(CPACK_PACKAGE_VENDOR "the zorbat developers")
set(CPACK_PACKAGE_CONTACT "the zorbat developers <developers@zorbat.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching simulation of the distribution of the correlation coefficient")
# The long description below the summary; CPack indents it and marks the empty line as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zorbat draws one random sample of n observation pairs after another, with a
coupling between the two quantities that the user chooses, computes the
sample correlation coefficient r of each sample and shows how r is
distributed as a growing histogram. Its texts are in German and English.

From the command line it prints the histogram's classes as CSV for numbers
and scripts. The package also holds lernova-stand-in-host, which plays the
e-book host that can start and feed zorbat, for integrators and tests.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.zorbat.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
include(CPack)
