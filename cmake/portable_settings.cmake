# cmake -DSRC=... -DDST=... -P portable_settings.cmake (or include() with SRC
# and DST set): the settings file of a portable copy, written only when DST
# does not exist, so a settings file that a user changed survives. It is SRC
# with the copy's own Images/ as picture folder and every sample picture
# there ticked, as an installed copy's first start makes it, so the first
# start shows a selection and the first log-on has a wallpaper to set.
if(NOT EXISTS "${DST}")
  get_filename_component(folder "${DST}" DIRECTORY)
  # An install prefix may be given relative to where cmake runs.
  get_filename_component(folder "${folder}" ABSOLUTE)
  set(pictures "${folder}/Images/")
  file(GLOB names LIST_DIRECTORIES false RELATIVE "${pictures}" "${pictures}*")
  # The picture types the list shows, in its order.
  list(FILTER names INCLUDE REGEX "\\.([Jj][Pp][Gg]|[Gg][Ii][Ff]|[Bb][Mm][Pp])$")
  list(SORT names CASE INSENSITIVE)
  set(selection "")
  foreach(name IN LISTS names)
    string(APPEND selection "${name},")
  endforeach()
  # file(READ) gives the lines ended by "\n" alone; the settings file's lines
  # end in "\r\n", as SRC's do.
  file(READ "${SRC}" text)
  string(REPLACE "Image Path=\n" "Image Path=${pictures}\n${pictures}=${selection}\n" text "${text}")
  string(ASCII 13 cr)
  string(REPLACE "\n" "${cr}\n" text "${text}")
  file(WRITE "${DST}" "${text}")
endif()
