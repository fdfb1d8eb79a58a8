# The message readers and the gathering receiver, on seeds of well-formed
# messages written at build time.
add_executable(protocol_fuzz_seeds ${CMAKE_CURRENT_LIST_DIR}/ProtocolSeeds.cpp)
target_link_libraries(protocol_fuzz_seeds PRIVATE front)
set(PROTOCOL_SEEDS ${CMAKE_CURRENT_BINARY_DIR}/protocol-seeds)
add_custom_command(OUTPUT ${PROTOCOL_SEEDS}/stamp
                   COMMAND protocol_fuzz_seeds ${PROTOCOL_SEEDS}
                   COMMAND ${CMAKE_COMMAND} -E touch ${PROTOCOL_SEEDS}/stamp
                   DEPENDS protocol_fuzz_seeds)
add_custom_target(protocol_fuzz_seed_files ALL DEPENDS ${PROTOCOL_SEEDS}/stamp)

add_library(name_drawing STATIC ${CMAKE_CURRENT_LIST_DIR}/NameDrawing.cpp)
target_link_libraries(name_drawing PUBLIC testenv)

foreach(reader Join Welcome Start Input Game)
  string(TOLOWER ${reader} lower)
  tambrel_add_fuzzer(${lower}_reader_fuzz SECONDS 30
                     SOURCES ${CMAKE_CURRENT_LIST_DIR}/${reader}ReaderFuzz.cpp
                     LIBS front name_drawing SEEDS ${PROTOCOL_SEEDS}/${lower}_reader_fuzz)
  add_dependencies(${lower}_reader_fuzz protocol_fuzz_seed_files)
endforeach()
tambrel_add_fuzzer(gathering_fuzz SECONDS 30 SOURCES ${CMAKE_CURRENT_LIST_DIR}/GatheringFuzz.cpp
                   LIBS front name_drawing SEEDS ${PROTOCOL_SEEDS}/gathering_fuzz)
add_dependencies(gathering_fuzz protocol_fuzz_seed_files)
