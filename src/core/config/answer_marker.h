#pragma once
// The numbering markers in front of the answers, one style for each value of the setting
// Answer_Label_Style.

#include <QString>

namespace orvanta {

// The numbering marker in front of the answer at display position n (1..7) for a label style
// (0..10), always five characters. A style outside 0..10 gives five blanks.
QString Answer_Marker(qint16 style, quint8 n);

} // namespace orvanta
