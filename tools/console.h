#pragma once
// Standard output and error of the command-line tools, as text streams.

#include <QTextStream>

namespace orvanta::tools {

inline QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

inline QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

} // namespace orvanta::tools
