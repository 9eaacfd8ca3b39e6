/*
 * QtHost answers the core's Host calls with Qt. Dialogs, menus and the viewer hang off the window
 * set by setParentWindow. render() runs the setRenderer function when one is set. endProgram
 * raises the flag that ended() reports.
 */
#pragma once
// The platform side of the core: message boxes, the clock, randomness, fonts and ending.

#include "ui/host.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <random>

namespace orvanta {

class PictureViewer;

class QtHost : public Host {
public:
    bool messageBox(const QString& text, int style) override;
    void endProgram() override;
    QDateTime now() override;
    double random() override;
    void seedRandomFromClock() override;
    QStringList screenFonts() override;
    void runColourFontDialog(Cwiat& dialog) override;
    void render() override;
    void pause(int milliseconds) override;
    void popupMenu(const QString& menuName, const QString& underControl) override;
    void showPictureViewer(const QString& picturePath, const QRect& boxTwips,
                           const QSize& windowTwips) override;

    void setParentWindow(QWidget* window) { m_parent = window; }
    void setRenderer(std::function<void()> render) { m_render = std::move(render); }
    bool ended() const { return m_ended; }

private:
    QPointer<QWidget> m_parent;
    QPointer<PictureViewer> m_viewer;
    std::function<void()> m_render;
    // Starts at mt19937's default seed, so random() gives the same sequence on every run until
    // seedRandomFromClock reseeds it.
    std::mt19937 m_random{5489u};
    bool m_ended = false;
};

} // namespace orvanta
