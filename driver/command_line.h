#ifndef TOMEDESK_DRIVER_COMMAND_LINE_H_
#define TOMEDESK_DRIVER_COMMAND_LINE_H_

#include <optional>
#include <string_view>

// What the program prints instead of a run: for "--help" as the only
// argument the usage text, for "--version" the line "tomedesk 1.22", both
// UTF-8 with LF line ends. Any other command line is no question and gets
// nullopt: it is ignored and the run goes on.
//   CommandLineAnswer({"tomedesk", "--version"}) -> "tomedesk 1.22\n"
//   CommandLineAnswer({"tomedesk", "--help", "x"}) -> nullopt
std::optional<std::string_view> CommandLineAnswer(int argc, const char* const* argv);

// Writes the answer to standard output; false when the system refused it.
bool PrintAnswer(std::string_view answer);

#endif  // TOMEDESK_DRIVER_COMMAND_LINE_H_
