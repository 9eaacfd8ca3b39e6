/*
 * Decides from the arguments whether a program runs or answers --help or --version, and prints
 * that answer unformatted on standard output. answer asks request for the kind, prepares the
 * console, then either gives no value so the program runs, or prints the version line or the
 * description and gives exit code 0.
 */
#include "about.h"

#include "orvanta_version.h"
#include "platform/console.h"

#include <cstdio>

namespace orvanta::about {

namespace {

void print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

} // namespace

std::string_view packageVersion() {
    return ORVANTA_VERSION;
}

Request request(int argc, char** argv) {
    // A later --version still wins over an earlier --help, so the loop keeps scanning after help
    // is found; arguments after "--" are never looked at.
    Request found = Request::Run;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--")
            break;
        if (arg == "--version")
            return Request::Version;
        if (arg == "--help" || arg == "-h")
            found = Request::Help;
    }
    return found;
}

std::optional<int> answer(int argc, char** argv, std::string_view program,
                          const std::function<std::string()>& help) {
    const Request asked = request(argc, argv);
    // Every program passes here first: whatever it prints afterwards reaches a console readable.
    platform::prepareConsole(asked != Request::Run);
    switch (asked) {
    case Request::Run:
        return std::nullopt;
    case Request::Version:
        print(program);
        print(" (Orvanta) ");
        print(packageVersion());
        print("\n");
        break;
    case Request::Help: {
        std::string text = help();
        // An ending newline is added only when missing, so the version hint always starts on a
        // line of its own.
        if (!text.empty() && text.back() != '\n')
            text += '\n';
        print(text);
        print("\nВерсията: ");
        print(program);
        print(" --version");
#ifdef _WIN32
        // The installer and the zip put the read-me beside the programs.
        print("; ръководство: README.txt до програмата");
#else
        print("; ръководство: man ");
        print(program);
#endif
        print("\n");
        break;
    }
    }
    std::fflush(stdout);
    return 0;
}

std::optional<int> answer(int argc, char** argv, std::string_view program, std::string_view help) {
    // The fixed text is wrapped in a callable, so it is turned into a std::string only when the
    // description is asked for.
    return answer(argc, argv, program, [help] { return std::string(help); });
}

} // namespace orvanta::about
