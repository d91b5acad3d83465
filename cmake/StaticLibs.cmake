# What the app loads at start: every shared library costs the dynamic loader
# its opening, mapping and symbol binding (about a millisecond for fmt, stb
# and FreeType with what they pull in). So fmt is compiled into the code that
# uses it, and stb and FreeType (with libpng, zlib and brotli) are linked from
# their static archives where they are installed. The window module keeps
# the shared ones SDL2_ttf uses; the executable does not export the static
# copies (see app/CMakeLists.txt), so each side uses its own.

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
