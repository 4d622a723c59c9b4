# id3lib ships neither a CMake package nor a pkg-config file: find it by hand
# and offer it as the imported target Id3lib::Id3lib.
find_path(ID3LIB_INCLUDE_DIR NAMES id3/tag.h)
find_library(ID3LIB_LIBRARY NAMES id3 id3-3.8)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Id3lib REQUIRED_VARS ID3LIB_LIBRARY ID3LIB_INCLUDE_DIR)

if(Id3lib_FOUND AND NOT TARGET Id3lib::Id3lib)
  add_library(Id3lib::Id3lib UNKNOWN IMPORTED)
  set_target_properties(Id3lib::Id3lib PROPERTIES
    IMPORTED_LOCATION "${ID3LIB_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${ID3LIB_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
endif()
mark_as_advanced(ID3LIB_INCLUDE_DIR ID3LIB_LIBRARY)
