fa_add_test(tst_schema DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_schema.cpp)
fa_add_test(tst_procedures SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_procedures.cpp)
target_compile_definitions(tst_procedures PRIVATE
  FA_PROGRAM_SOURCES="${PROJECT_SOURCE_DIR}/src"
  FA_PROCEDURES_TO_COME="${CMAKE_CURRENT_LIST_DIR}/procedures_to_come.txt")
fa_add_test(tst_faults DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_faults.cpp)
