fa_add_test(tst_receivingreports SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receivingreports.cpp)
fa_add_test(tst_loadcaheader DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_loadcaheader.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReceivingFixture.h)
fa_add_test(tst_frmcaheader DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmcaheader.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReceivingFixture.h)
fa_add_test(tst_frmcadetail DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmcadetail.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReceivingFixture.h)
fa_add_test(tst_receivingsave DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receivingsave.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReceivingFixture.h ${CMAKE_CURRENT_LIST_DIR}/ReceivingOrders.h)
fa_add_test(tst_receivingpickers DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receivingpickers.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ReceivingFixture.h ${CMAKE_CURRENT_LIST_DIR}/ReceivingOrders.h)
fa_add_test(tst_receivingpost DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receivingpost.cpp
            ${CMAKE_CURRENT_LIST_DIR}/PostingFixture.h ${CMAKE_CURRENT_LIST_DIR}/ReceivingFixture.h)
# Job orders of older versions brought up: 0019 as rewritten leaves every row as the
# file first shipped did; an older database opened keeps each line's imported repair.
fa_add_test(tst_jobupgrade DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_jobupgrade.cpp)
fa_add_test(tst_receivingactions DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receivingactions.cpp
            ${CMAKE_CURRENT_LIST_DIR}/PostingFixture.h ${CMAKE_CURRENT_LIST_DIR}/ReceivingFixture.h)
fa_add_test(tst_caedit DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_caedit.cpp
            ${CMAKE_CURRENT_LIST_DIR}/PostingFixture.h ${CMAKE_CURRENT_LIST_DIR}/ReceivingFixture.h)
fa_add_test(tst_jobreceivedelsewhere DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_jobreceivedelsewhere.cpp
            ${CMAKE_CURRENT_LIST_DIR}/PostingFixture.h ${CMAKE_CURRENT_LIST_DIR}/ReceivingFixture.h)
fa_add_test(tst_receivingroad DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receivingroad.cpp
            ${CMAKE_CURRENT_LIST_DIR}/PostingFixture.h ${CMAKE_CURRENT_LIST_DIR}/ReceivingFixture.h)
# Every order of a few steps on two assets, shared out among entries by the
# first two steps so that each entry stays short.
foreach(part RANGE 1 15)
  fa_add_test(tst_ledgersequences${part} DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ledgersequences.cpp
              ${CMAKE_CURRENT_LIST_DIR}/PostingFixture.h ${CMAKE_CURRENT_LIST_DIR}/ReceivingFixture.h)
  target_compile_definitions(tst_ledgersequences${part} PRIVATE FA_SEQUENCE_PART=${part} FA_SEQUENCE_PARTS=15)
endforeach()
fa_add_test(tst_receivingraces DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receivingraces.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RaceFixture.h ${CMAKE_CURRENT_LIST_DIR}/PostingFixture.h)
fa_add_test(tst_receivingracewindow DB DESKTOP SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receivingracewindow.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RaceFixture.h ${CMAKE_CURRENT_LIST_DIR}/PostingFixture.h)
fa_add_test(tst_receivingracetries DB SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_receivingracetries.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RaceFixture.h ${CMAKE_CURRENT_LIST_DIR}/PostingFixture.h)
