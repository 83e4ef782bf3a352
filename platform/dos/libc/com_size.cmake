# cmake -DFILE=NAME.COM -DMAX_BYTES=N -P com_size.cmake: fails, and removes
# the file, when it is longer than N bytes.
file(SIZE ${FILE} size)
if(size GREATER MAX_BYTES)
  file(REMOVE ${FILE})
  message(FATAL_ERROR "${FILE}: ${size} bytes, over ${MAX_BYTES}")
endif()
