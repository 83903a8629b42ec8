# Turns a file into a C++ source that registers its bytes as a named built-in resource.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.\n#include \"classes/resources.h\"\n\nnamespace {\nconst unsigned char kData[] = {\n${bytes}0};\nconst vcl::TResourceRegistration kRegistration(\"${NAME}\", kData, ${size});\n}\n")
