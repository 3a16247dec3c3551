# A target that may see only some headers of the tree gets a folder of its
# own in the build tree instead of the source root on its include path: the
# folder holds a link to each header it may include, under the same relative
# path, so that "include/velmora1/host/ControlSite.h" resolves and "hosts/headless/Desktop.h"
# does not. Each header is linked on its own (never a folder), so a header
# added to a folder the target may not see stays out of reach.
#
#   velmora_stage_includes(STAGE_DIR HEADER...)  HEADER relative to the source root
#   velmora_stage_includes_from(ROOT STAGE_DIR HEADER...)  HEADER relative to ROOT
function(velmora_stage_includes stage)
  velmora_stage_includes_from(${PROJECT_SOURCE_DIR} ${stage} ${ARGN})
endfunction()

function(velmora_stage_includes_from root stage)
  set(wanted "")
  foreach(header ${ARGN})
    list(APPEND wanted ${stage}/${header})
    get_filename_component(folder ${stage}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${root}/${header} ${stage}/${header} SYMBOLIC)
  endforeach()
  # A header removed from the tree, or from what the target may see, leaves.
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${stage}/*)
  foreach(link ${present})
    if(NOT link IN_LIST wanted)
      file(REMOVE ${link})
    endif()
  endforeach()
endfunction()

# Headers of FOLDERS (relative to the source root, not recursive).
function(velmora_headers_of out)
  set(headers "")
  foreach(folder ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND headers ${found})
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()
