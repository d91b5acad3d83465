# What the app loads at start: every shared library costs the dynamic loader
# its opening, mapping and symbol binding (about a millisecond for fmt, stb
# and FreeType with what they pull in). So fmt is compiled into the code that
# uses it, and stb and FreeType (with libpng, zlib and brotli) are linked from
# their static archives where they are installed. The window module keeps
# the shared ones SDL2_ttf uses; the executable does not export the static
# copies (see app/CMakeLists.txt), so each side uses its own.

# The app links the C++ library statically too (the loader's binding of the
# shared one was two thirds of its work at start), except under the
# sanitizers, whose runtimes expect the shared one. The window module and
# what SDL loads keep the shared library; the executable does not export its
# copy, so each side binds to its own.
if(NOT EMSCRIPTEN AND NOT STACKSLICE_SANITIZE AND NOT STACKSLICE_FUZZ)
  set(STACKSLICE_STATIC_CXX ON)
else()
  set(STACKSLICE_STATIC_CXX OFF)
endif()

if(TARGET fmt::fmt-header-only)
  set(STACKSLICE_FMT fmt::fmt-header-only)
else()
  set(STACKSLICE_FMT fmt::fmt)
endif()

# stackslice_static_archives(<var> <pkg-config prefix>): the full paths of
# the static archives of a module found by pkg_check_modules and of those it
# needs, in link order; empty when one is missing (then the shared library is
# used). The math library stays the system's shared one.
function(stackslice_static_archives var prefix)
  set(archives)
  set(names ${${prefix}_STATIC_LIBRARIES})
  # Each library's dependencies follow it; keep the last mention of each.
  list(REVERSE names)
  list(REMOVE_DUPLICATES names)
  list(REVERSE names)
  foreach(name IN LISTS names)
    if(name STREQUAL "m")
      continue()
    endif()
    find_library(STACKSLICE_ARCHIVE_${name} NAMES lib${name}.a HINTS ${${prefix}_STATIC_LIBRARY_DIRS})
    if(NOT STACKSLICE_ARCHIVE_${name})
      set(${var} "" PARENT_SCOPE)
      return()
    endif()
    list(APPEND archives ${STACKSLICE_ARCHIVE_${name}})
  endforeach()
  set(${var} ${archives} PARENT_SCOPE)
endfunction()

# The archive file names of `var`, for the linker's --exclude-libs.
function(stackslice_archive_names var)
  set(names)
  foreach(path IN LISTS ARGN)
    get_filename_component(name ${path} NAME)
    list(APPEND names ${name})
  endforeach()
  set(${var} ${names} PARENT_SCOPE)
endfunction()
