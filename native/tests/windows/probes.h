#pragma once
// The roles the test program plays when a test starts it as another process: its arguments are
// the name it is called by, the role, then the role's own.

#include <string>
#include <vector>

namespace test {

inline constexpr const char* kCommandLineRole = "command-line-probe";
inline constexpr const char* kSingleInstanceRole = "single-instance-probe";

// Waits until the test sets the named event, then writes the arguments it was given (as the
// system splits its command line) to the file, each followed by a zero byte, and sets the event
// EVENT-done. Without the event within 10 s it writes nothing and ends with 2.
// arguments: OUTPUT EVENT ARGUMENT...
int command_line_probe(const std::vector<std::wstring>& arguments);

// A program with the single-instance guard and nothing else.
// arguments: first IDENTIFIER RESULT
//   sets the event IDENTIFIER-ready once guarded, then waits up to 20 s for one hand-over and
//   writes its working folder and arguments to RESULT, each followed by a zero byte; ends with 0
//   after a hand-over, 3 without one
// arguments: second IDENTIFIER ARGUMENT...
//   a second launch ends inside the guard with 0; one that runs in full ends with 5
int single_instance_probe(const std::vector<std::wstring>& arguments);

}  // namespace test
