# The system libraries under the platform layers that come through pkg-config, as imported targets
# PkgConfig::Velmorin_<NAME> (SDL2, PIXMAN, FREETYPE, FONTCONFIG, CAIRO_PDF: cairo with its PDF surface, PNG:
# libpng for PNG files, and X11 for what the SDL display asks of the X server itself). libcups ships no pkg-config
# file: it comes through CMake's own find module as Cups::Cups. The build includes this file, and so does the
# installed VelmorinConfig.cmake, so a consumer links exactly the libraries the package was built against.

# velmorin_find_pkg_modules(<REQUIRED|QUIET>): defines the targets (pkg-config must have been found). With QUIET
# it stops at the first module that is missing and names it in Velmorin_MISSING_PKG_MODULE (empty when all were
# found).
macro(velmorin_find_pkg_modules mode)
  set(Velmorin_MISSING_PKG_MODULE "")
  foreach(_velmorin_pkg SDL2=sdl2 PIXMAN=pixman-1 FREETYPE=freetype2 FONTCONFIG=fontconfig CAIRO_PDF=cairo-pdf
                        PNG=libpng X11=x11)
    string(REPLACE "=" ";" _velmorin_pkg "${_velmorin_pkg}")
    list(GET _velmorin_pkg 0 _velmorin_name)
    list(GET _velmorin_pkg 1 _velmorin_module)
    if(NOT TARGET PkgConfig::Velmorin_${_velmorin_name})
      pkg_check_modules(Velmorin_${_velmorin_name} ${mode} IMPORTED_TARGET ${_velmorin_module})
      if(NOT Velmorin_${_velmorin_name}_FOUND)
        set(Velmorin_MISSING_PKG_MODULE ${_velmorin_module})
        break()
      endif()
    endif()
  endforeach()
endmacro()
