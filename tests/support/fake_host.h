#pragma once
// A scripted platform for tests: answers message boxes from a queue, records them, gives a
// settable clock and a repeatable random source.

#include "ui/host.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>
#include <deque>
#include <functional>

namespace orvanta::test {

struct ShownMessage {
    QString text;
    int style = 0;
};

class FakeHost : public Host {
public:
    bool messageBox(const QString& text, int style) override;
    void endProgram() override { ++endCount; }
    QDateTime now() override { return clock; }
    double random() override;
    void seedRandomFromClock() override { ++seedCount; }
    QStringList screenFonts() override { return fonts; }
    void runColourFontDialog(Cwiat& dialog) override;
    void render() override {
        ++renderCount;
        if (duringRender)
            duringRender();
    }
    // Sleeps for real, so that a lock held by another program can age, and runs duringPause
    // first, as events run during a pause of the real window.
    void pause(int milliseconds) override;
    void popupMenu(const QString& menuName, const QString& underControl) override;
    void showPictureViewer(const QString& picturePath, const QRect& boxTwips,
                           const QSize& windowTwips) override {
        viewers.push_back({picturePath, boxTwips, windowTwips});
    }

    // Answers for the coming message boxes, in order; true is Yes. An empty queue answers No.
    std::deque<bool> answers;
    // Runs inside the next message box, before it is answered (for ticks during a prompt).
    std::function<void()> duringMessage;
    // Runs when the core asks for the window to be drawn: what is on it only then (the spots of
    // a pace hold) is seen here.
    std::function<void()> duringRender;
    // Values random() hands out in turn; cycles. Empty gives 0.
    QVector<double> randomValues;

    // What the user does in the colour and font dialog, run while it is open; the dialog
    // closes when the script returns, as if by its frame unless the script chose a menu.
    std::function<void(Cwiat&)> colourFontDialog;
    int colourFontDialogCount = 0;

    // Runs while the next pop-up menu is open (a chosen item, a tick).
    std::function<void()> duringPopup;

    // Runs inside every pause (ticks, the window closed while the core waits).
    std::function<void()> duringPause;
    int pauseCount = 0;
    qint64 pausedMs = 0;

    QVector<ShownMessage> shown;
    QStringList poppedMenus;
    QStringList popupPlaces; // the control each menu was popped under, empty at the pointer
    struct ShownViewer {
        QString picture;
        QRect box;
        QSize window;
    };
    QVector<ShownViewer> viewers;
    // How many values random() has handed out.
    int drawCount() const { return m_randomIndex; }
    int endCount = 0;
    int seedCount = 0;
    int renderCount = 0;
    QDateTime clock = QDateTime(QDate(2026, 12, 1), QTime(8, 0, 0));
    QStringList fonts = {QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Sans")};

private:
    int m_randomIndex = 0;
};

} // namespace orvanta::test
