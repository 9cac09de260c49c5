fa_add_test(tst_depreciation SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_depreciation.cpp)
fa_add_test(tst_reportfiles DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reportfiles.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReportFixture.h)
fa_add_test(tst_reportdialogs DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reportdialogs.cpp)
fa_add_test(tst_reportcommands DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reportcommands.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReportFixture.h)
fa_add_test(tst_tagwindow DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tagwindow.cpp)
fa_add_test(tst_taglabels DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_taglabels.cpp)
foreach(t tst_reportfiles tst_reportcommands tst_reportdialogs tst_tagwindow tst_taglabels)
  target_compile_definitions(${t} PRIVATE FA_REPORTS_DIR="${CMAKE_SOURCE_DIR}/reports")
  target_include_directories(${t} PRIVATE ${CMAKE_SOURCE_DIR}/tests/reporting)
endforeach()
fa_add_test(tst_depreciationfigures DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_depreciationfigures.cpp
            ${CMAKE_CURRENT_LIST_DIR}/DepreciationFixture.h)
fa_add_test(tst_depreciationwindows DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_depreciationwindows.cpp
            ${CMAKE_CURRENT_LIST_DIR}/DepreciationFixture.h)
foreach(t tst_depreciationfigures tst_depreciationwindows)
  target_compile_definitions(${t} PRIVATE FA_REPORTS_DIR="${CMAKE_SOURCE_DIR}/reports")
  target_include_directories(${t} PRIVATE ${CMAKE_SOURCE_DIR}/tests/reporting)
endforeach()
fa_add_test(tst_demoreports DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_demoreports.cpp)
target_compile_definitions(tst_demoreports PRIVATE FA_REPORTS_DIR="${CMAKE_SOURCE_DIR}/reports")
target_include_directories(tst_demoreports PRIVATE ${CMAKE_SOURCE_DIR}/tests/reporting)
