# Run last in an install: writes where the install put its files (QUILLMIX_INSTALL_PLACE, beside
# install_manifest.txt) for cmake/uninstall.cmake. The manifest names each file by its path under
# the prefix, without the DESTDIR that a staged install puts before it.
set(destdir "$ENV{DESTDIR}")
if(destdir)
  # A relative DESTDIR is taken from the folder the install runs in, as the install takes it.
  get_filename_component(destdir "${destdir}" ABSOLUTE)
endif()
file(WRITE "${QUILLMIX_INSTALL_PLACE}"
     "set(INSTALLED_DESTDIR [==[${destdir}]==])\nset(INSTALLED_PREFIX [==[${CMAKE_INSTALL_PREFIX}]==])\n")
