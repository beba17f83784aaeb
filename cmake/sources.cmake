# The program's sources apart from main and the tests, from the project's
# root; the main build and the fuzz build both take them from here.
set(TOMEDESK_CORE_SOURCES
  conversion/byte_loop.cpp
  conversion/column_roles.cpp
  conversion/field_handlers.cpp
  conversion/upload_row.cpp
  driver/check_report.cpp
  driver/command_line.cpp
  driver/failure_report.cpp
  driver/export_hint_choice.cpp
  driver/failure_hint_choice.cpp
  driver/hint_choice.cpp
  driver/hint_table.cpp
  driver/hint_text.cpp
  driver/hints.cpp
  driver/input_list.cpp
  driver/run.cpp
  driver/settings_reader.cpp
  pages/book_listing.cpp
  pages/html_text.cpp
  pages/index_page.cpp
  pages/link_list.cpp
  pages/page_text.cpp
  platform/console.cpp
  platform/fault_hook.cpp
  platform/file_names.cpp
  platform/files.cpp
  platform/output_buffer.cpp
  platform/terminal_view.cpp
  state/column_table.cpp
  state/run_notes.cpp
  statistics/category_table.cpp
  statistics/run_totals.cpp
  text/byte_text.cpp
  text/code_page.cpp
  text/decimal_digits.cpp
  text/number_text.cpp
  text/numeric_model.cpp
  text/quoted_field.cpp
  text/read_number.cpp
  text/text_forms.cpp)

# The system calls: the part of the system the build is for.
if(WIN32)
  list(APPEND TOMEDESK_CORE_SOURCES
    platform/windows/console_system.cpp
    platform/windows/file_opening.cpp
    platform/windows/folder_lock.cpp
    platform/windows/key_wait.cpp
    platform/windows/output_system.cpp
    platform/windows/standard_streams.cpp
    platform/windows/wide_names.cpp)
else()
  list(APPEND TOMEDESK_CORE_SOURCES
    platform/linux/console_system.cpp
    platform/linux/file_names.cpp
    platform/linux/file_opening.cpp
    platform/linux/folder_listing.cpp
    platform/linux/folder_lock.cpp
    platform/linux/key_wait.cpp
    platform/linux/output_system.cpp
    platform/linux/standard_streams.cpp)
endif()
