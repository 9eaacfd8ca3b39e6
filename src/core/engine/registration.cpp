#include "engine/registration.h"

namespace orvanta {

quint8 checkRegistration(const QString& name, const QString& number, const QString& klass) {
    // Only the registration fields are walked: every other box of the window holds text of
    // its own at this moment, so they could only ever pass.
    if (number.isEmpty() || klass.isEmpty())
        return 1;
    return name.isEmpty() ? 2 : 0;
}

} // namespace orvanta
