# Every source folder is one library whose sources are the files it holds, so adding a file needs no
# edit here. A subfolder with a CMakeLists.txt of its own is another library and is left to it. A
# folder without sources yet is an interface library, so that its users still link.
function(_folder_sources out)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  file(GLOB_RECURSE _own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_list ${_own_lists})
    get_filename_component(_sub ${_list} DIRECTORY)
    list(FILTER _files EXCLUDE REGEX "^${_sub}/")
  endforeach()
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

function(folder_library name kind)
  _folder_sources(_all)
  set(_src ${_all})
  list(FILTER _src INCLUDE REGEX "\\.cpp$")
  if(NOT _src)
    add_library(${name} INTERFACE)
    set(${name}_IS_INTERFACE TRUE PARENT_SCOPE)
    return()
  endif()
  add_library(${name} ${kind} ${_all})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  set(${name}_IS_INTERFACE FALSE PARENT_SCOPE)
endfunction()

# Links a folder library whichever form it has (an interface library while it has no sources).
function(folder_link name)
  if(${name}_IS_INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
