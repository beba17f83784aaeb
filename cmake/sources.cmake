# The program's sources apart from main and the tests, from the project's
# root; the main build and the fuzz build both take them from here.
set(TOMEDESK_CORE_SOURCES
  conversion/byte_loop.cpp
  conversion/column_roles.cpp
  conversion/field_handlers.cpp
  conversion/upload_row.cpp
  driver/input_list.cpp
  driver/run.cpp
  driver/settings_reader.cpp
  pages/book_listing.cpp
  pages/index_page.cpp
  pages/link_list.cpp
  pages/page_text.cpp
  platform/console.cpp
  platform/fault_hook.cpp
  platform/file_names.cpp
  platform/files.cpp
  platform/output_buffer.cpp
  statistics/category_table.cpp
  statistics/run_totals.cpp
  text/byte_text.cpp
  text/decimal_digits.cpp
  text/failure_report.cpp
  text/number_text.cpp
  text/numeric_model.cpp
  text/read_number.cpp)
