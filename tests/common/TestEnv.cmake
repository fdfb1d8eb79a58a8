# Allegro started without a display and the data and scratch folders: shared
# by the unit tests and the fuzz targets, so it must not need GoogleTest.
# The data folder is the tests' own copy of the generated files.
if(NOT TARGET testenv)
  add_library(testenv STATIC ${CMAKE_CURRENT_LIST_DIR}/AllegroTestEnv.cpp ${CMAKE_CURRENT_LIST_DIR}/CraftedPictures.cpp)
  target_include_directories(testenv PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(testenv PUBLIC PkgConfig::ALLEGRO4)
  target_compile_definitions(testenv PUBLIC TAMBREL_TEST_DATA_DIR="${TAMBREL_TEST_DATA_DIR}"
                                            TAMBREL_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                            TAMBREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(testenv test_data)
endif()
