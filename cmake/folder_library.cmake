# Every source folder is one library whose sources are the files it holds, so adding a file needs no
# edit here. A folder without sources yet is an interface library, so that its users still link.
function(folder_library name kind)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER _src INCLUDE REGEX "\\.cpp$")
  if(NOT _src)
    add_library(${name} INTERFACE)
    set(${name}_IS_INTERFACE TRUE PARENT_SCOPE)
    return()
  endif()
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} ${kind} ${_all})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  set(${name}_IS_INTERFACE FALSE PARENT_SCOPE)
endfunction()

# Links a folder library whichever form it has today.
function(folder_link name)
  if(${name}_IS_INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
