# Writes OUTPUT, a header that holds the file INPUT as the text NAME (in
# namespace gibtal::assets), for the program to carry it inline: run as
#   cmake -DINPUT=... -DOUTPUT=... -DNAME=... -P inline_asset.cmake
# A line that is a comment alone (/* ... */ or // ...) is the file's own
# note and is left out; every other line is kept as it is. The bytes are
# written as hex escapes, so that nothing of the file needs quoting.
file(READ "${INPUT}" text)
set(text "\n${text}")
set(before "")
while(NOT before STREQUAL text)
  set(before "${text}")
  string(REGEX REPLACE "\n[ \t]*/\\*[^\n]*\\*/[ \t]*\n" "\n" text "${text}")
  string(REGEX REPLACE "\n[ \t]*//[^\n]*\n" "\n" text "${text}")
endwhile()
string(SUBSTRING "${text}" 1 -1 text)
file(WRITE "${OUTPUT}.text" "${text}")
file(READ "${OUTPUT}.text" hex HEX)
file(REMOVE "${OUTPUT}.text")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
file(WRITE "${OUTPUT}.new"
  "// Written at build time from ${INPUT} by cmake/inline_asset.cmake.\n"
  "#pragma once\n#include <string_view>\n\nnamespace gibtal::assets {\n\n"
  "inline constexpr std::string_view ${NAME} =\n    \"${escaped}\";\n\n}  // namespace gibtal::assets\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
