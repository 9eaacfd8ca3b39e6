#pragma once
// What every program of the package answers to --help and --version, before it opens a window
// or reads a file: an administrator asks an installed program what it is, on a machine that
// may have no display.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta::about {

// The package's version, e.g. "1.27.0". The configuration file's format has a version of its
// own ("1.27", written in every .CFG file and shown in the test window's caption), which does
// not follow this one.
std::string_view packageVersion();

enum class Request { Run, Help, Version };

// --version anywhere among the arguments asks for the version, else --help or -h for the
// description; "--" ends the options.
Request request(int argc, char** argv);

// Prints the description (help, then where the version and the manual page are) or the version
// line ("orvanta-cfg (Orvanta) 1.27.0") on standard output and gives the exit code, or gives
// nothing when the program is to run. help is called only when the description is asked for.
std::optional<int> answer(int argc, char** argv, std::string_view program,
                          const std::function<std::string()>& help);
std::optional<int> answer(int argc, char** argv, std::string_view program, std::string_view help);

} // namespace orvanta::about
