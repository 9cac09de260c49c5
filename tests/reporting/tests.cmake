fa_add_test(tst_reportfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reportfile.cpp)
fa_add_test(tst_reportlauncher DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reportlauncher.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReportTestKit.h)
fa_add_test(tst_reportoutput DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reportoutput.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReportTestKit.h)
foreach(t tst_reportlauncher tst_reportoutput)
  target_compile_definitions(${t} PRIVATE FA_REPORTS_DIR="${CMAKE_SOURCE_DIR}/reports")
endforeach()
