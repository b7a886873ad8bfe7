# SPDX-License-Identifier: MIT
# valmora_read_layers(FILE OUT): reads the layer list (cmake/layers.txt) into OUT, lowest
# first, and sets LAYER_RANK_<folder> to its line's number among the layers.
function(valmora_read_layers list_file out)
  file(STRINGS ${list_file} lines REGEX "^[a-z]")
  set(all "")
  set(rank 0)
  foreach(line ${lines})
    string(REGEX MATCHALL "[a-z]+" folders "${line}")
    foreach(folder ${folders})
      list(APPEND all ${folder})
      set(LAYER_RANK_${folder} ${rank} PARENT_SCOPE)
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()
