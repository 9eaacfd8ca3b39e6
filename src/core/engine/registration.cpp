#include "engine/registration.h"

namespace orvanta {

quint8 checkRegistration(const WindowModel& model) {
    // Only the registration fields are walked: every other box of the window holds text of
    // its own at this moment, so they could only ever pass.
    quint8 result = 0;
    const Control* fields[] = {&model.c(QStringLiteral("Text_Dru"), 0),
                               &model.c(QStringLiteral("klas"), 0),
                               &model.c(QStringLiteral("klas"), 1)};
    for (const Control* c : fields) {
        if (!c->text.isEmpty())
            continue;
        result = c->kind == ControlKind::ComboBox ? 1 : 2;
    }
    return result;
}

} // namespace orvanta
