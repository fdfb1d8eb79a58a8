# Picture files: the check and the library's readers on arbitrary bytes,
# seeded with the generated maps and the crafted headers.
set(PICTURE_SEEDS ${CMAKE_CURRENT_BINARY_DIR}/picture-seeds)
add_executable(picture_seeds ${CMAKE_CURRENT_LIST_DIR}/PictureSeeds.cpp)
target_link_libraries(picture_seeds PRIVATE testenv)
add_custom_command(OUTPUT ${PICTURE_SEEDS}/paletted.bmp
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PICTURE_SEEDS}
                   COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                           $<TARGET_FILE:picture_seeds> ${PICTURE_SEEDS}
                   DEPENDS picture_seeds)
add_custom_target(picture_seed_files ALL DEPENDS ${PICTURE_SEEDS}/paletted.bmp)

tambrel_add_fuzzer(picture_fuzz SECONDS 60 SOURCES ${CMAKE_CURRENT_LIST_DIR}/PictureFuzz.cpp LIBS sim
                   SEEDS ${TAMBREL_TEST_DATA_DIR}/maps ${PICTURE_SEEDS})
add_dependencies(picture_fuzz picture_seed_files test_data)
