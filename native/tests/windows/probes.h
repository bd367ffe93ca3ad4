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
// arguments: busy IDENTIFIER RESULT
//   as first, but once a message has been sent to it, takes no message for 6.5 s
// arguments: hung IDENTIFIER
//   as first, but never takes a message; runs until it is ended
// arguments: leaving IDENTIFIER
//   as first, but once a message has been sent to it, lets go of its guard without taking it and
//   ends with 0
// arguments: second IDENTIFIER ARGUMENT...
//   a second launch ends inside the guard with 0 once handed over; when its set-up fails, it
//   writes the error to standard error and ends with 4; one that runs in full ends with 6 when it
//   holds a hand-over window of its own, with 5 when not
// arguments: impatient IDENTIFIER ARGUMENT...
//   as second, but gives up on an instance not responding after 1 s
int single_instance_probe(const std::vector<std::wstring>& arguments);

}  // namespace test
