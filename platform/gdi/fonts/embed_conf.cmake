# Turns the fontconfig rule file into a C++ source holding its text, so that the drawing service finds its font
# substitutions wherever the program is installed or moved.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.\n#include \"text/fonts_conf.h\"\n\nnamespace vcl {\nconst char kVelmorinFontsConf[] = {\n${bytes}0};\n}  // namespace vcl\n")
