#pragma once
// What the core asks of the platform: implemented by the widgets layer and by a scripted fake.

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThread>
#include <algorithm>

namespace orvanta {

class Cwiat;

// Message box styles, in the values of the platform they were designed on.
enum MessageStyle : int {
    StyleCritical = 16,    // OK, stop sign
    StyleOk = 256,         // OK, no icon
    StyleYesNo = 260,      // Yes and No, No is the default
    StyleCriticalOk = 272, // OK, stop sign
    StylePlainOk = 0,      // an empty box for an unknown code
};

class Host {
public:
    virtual ~Host() = default;

    // Shows a modal message box titled "Orvanta"; true when the user pressed Yes.
    // The view must draw the model before it opens the box. Events, the clock included,
    // keep running while the box is open.
    virtual bool messageBox(const QString& text, int style) = 0;

    // The core has closed its files; leave the event loop and close every window, modal
    // ones included.
    virtual void endProgram() = 0;

    virtual QDateTime now() = 0;
    // Uniform in [0, 1).
    virtual double random() = 0;
    virtual void seedRandomFromClock() = 0;

    // Names of the installed screen fonts.
    virtual QStringList screenFonts() = 0;

    // Shows the colour and font dialog modally and returns once it has closed (by "Запис",
    // "Отказ" or its frame). The view draws the dialog from the model and forwards its events
    // to it. Events, the clock included, keep running while it is open. A host without
    // windows closes it at once, as if by its frame.
    virtual void runColourFontDialog(Cwiat& /*dialog*/) {}

    // Draws the model now, so that what a modal window covers is up to date.
    virtual void render() = 0;

    // Returns after about the given milliseconds, the window painting and the clocks ticking
    // meanwhile, so that waiting on something outside the program never freezes the window.
    // The user's clicks and keys wait until it returns. A host without windows sleeps.
    virtual void pause(int milliseconds) { QThread::msleep(ulong(std::max(milliseconds, 0))); }

    // Pops up a menu of the window, named as in the model, below the control keyed
    // underControl ("cmdTest(0)"), or at the mouse pointer when that is empty, and returns once
    // it has closed; a chosen item has run its handler by then. Events keep running while it
    // is open. A host without menus shows none.
    virtual void popupMenu(const QString& menuName, const QString& underControl) {
        Q_UNUSED(menuName);
        Q_UNUSED(underControl);
    }

    // Shows the one full-size picture viewer "Максимален размер награфиката", non-modal,
    // reusing it when it is open: the picture at its natural size in a box at boxTwips, the
    // window windowTwips large with its frame. Returns at once; a host without windows shows
    // nothing.
    virtual void showPictureViewer(const QString& /*picturePath*/, const QRect& /*boxTwips*/,
                                   const QSize& /*windowTwips*/) {}
};

// A message box over the window as it is drawn now; true only for Yes in a Yes/No box, since
// an OK box answers No.
inline bool askYes(Host& host, const QString& text, int style) {
    host.render();
    return host.messageBox(text, style) && style == StyleYesNo;
}

} // namespace orvanta
