#pragma once
// Every message box text of the program, built from its code.

#include <QString>

namespace orvanta {

// The run-time values some texts carry.
struct MessageContext {
    QString configPath; // as shown to the user
    QString testFolder; // where the configuration belongs, as shown to the user
    QString codeName;   // test code name, upper case
    int mandatoryCount = 0;
};

struct MessageText {
    QString text;
    int style = 0; // see MessageStyle
};

inline constexpr char kMessageTitle[] = "Orvanta";

MessageText messageFor(quint8 code, const MessageContext& context);

} // namespace orvanta
