fa_add_test(tst_purchaseorders DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_purchaseorders.cpp
            ${CMAKE_CURRENT_LIST_DIR}/OrderFixture.h)
fa_add_test(tst_frmpodetail DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmpodetail.cpp
            ${CMAKE_CURRENT_LIST_DIR}/OrderFixture.h)
target_compile_definitions(tst_frmpodetail PRIVATE FA_REPORTS_DIR="${CMAKE_SOURCE_DIR}/reports")
