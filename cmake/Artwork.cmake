# Rasterises the SVG artwork at build time: every NAME.svg becomes NAME.png
# (drawn size) and NAME@2x.png (double size), which embed as NAME_png and
# NAME2x_png. Texts in the pictures use the embedded fonts only, through a
# fontconfig setup that sees nothing but resources/fonts, so every machine
# draws the same pixels.
#
# DOUBLE_ONLY: pictures of fixed pixel sizes, drawn at the size they are shown
# and rasterised once, at double size, as NAME.png.
find_program(RUMLO_RSVG_CONVERT rsvg-convert REQUIRED)
# The plain env program: a CMake started per picture costs more than the picture.
find_program(RUMLO_ENV env REQUIRED)

function(rumlo_rasterise_artwork out_var)
    cmake_parse_arguments(ARG "DOUBLE_ONLY" "SVG_DIR;FONT_DIR;OUTPUT_DIR" "" ${ARGN})
    file(MAKE_DIRECTORY "${ARG_OUTPUT_DIR}")
    set(font_config "${ARG_OUTPUT_DIR}/fonts.conf")
    file(WRITE "${font_config}"
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        "  <dir>${ARG_FONT_DIR}</dir>\n  <cachedir>${ARG_OUTPUT_DIR}/fontcache</cachedir>\n</fontconfig>\n")
    file(GLOB svgs CONFIGURE_DEPENDS "${ARG_SVG_DIR}/*.svg")
    file(GLOB fonts CONFIGURE_DEPENDS "${ARG_FONT_DIR}/*.ttf" "${ARG_FONT_DIR}/*.otf")
    set(pngs)
    foreach(svg IN LISTS svgs)
        get_filename_component(name "${svg}" NAME_WE)
        if(ARG_DOUBLE_ONLY)
            set(png "${ARG_OUTPUT_DIR}/${name}.png")
            add_custom_command(OUTPUT "${png}"
                COMMAND ${RUMLO_ENV} FONTCONFIG_FILE=${font_config}
                        ${RUMLO_RSVG_CONVERT} --zoom 2 --output "${png}" "${svg}"
                DEPENDS "${svg}" ${fonts}
                COMMENT "Rasterising ${name}"
                VERBATIM)
            list(APPEND pngs "${png}")
            continue()
        endif()
        set(single "${ARG_OUTPUT_DIR}/${name}.png")
        set(double "${ARG_OUTPUT_DIR}/${name}@2x.png")
        add_custom_command(OUTPUT "${single}" "${double}"
            COMMAND ${RUMLO_ENV} FONTCONFIG_FILE=${font_config}
                    ${RUMLO_RSVG_CONVERT} --zoom 1 --output "${single}" "${svg}"
            COMMAND ${RUMLO_ENV} FONTCONFIG_FILE=${font_config}
                    ${RUMLO_RSVG_CONVERT} --zoom 2 --output "${double}" "${svg}"
            DEPENDS "${svg}" ${fonts}
            COMMENT "Rasterising ${name}"
            VERBATIM)
        list(APPEND pngs "${single}" "${double}")
    endforeach()
    set(${out_var} ${pngs} PARENT_SCOPE)
endfunction()
