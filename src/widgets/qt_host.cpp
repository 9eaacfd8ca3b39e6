#include "qt_host.h"

#include "cwiat_dialog.h"
#include "picture_viewer.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFontDatabase>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace orvanta {

bool QtHost::messageBox(const QString& text, int style) {
    QMessageBox box(m_parent);
    box.setWindowTitle(QStringLiteral("Orvanta"));
    // The catalogue's texts break lines with CR LF; a lone CR would show as a blank line.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(shown);
    box.setTextFormat(Qt::PlainText);
    const bool critical = style == StyleCritical || style == StyleCriticalOk;
    box.setIcon(critical ? QMessageBox::Critical : QMessageBox::NoIcon);
    if (style == StyleYesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Не"), QMessageBox::NoRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return false;
}

void QtHost::endProgram() {
    m_ended = true;
    // Close the modal boxes that may be open under the current call, then leave the loop.
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* w : widgets) {
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
    }
    // Asked to quit with no loop running (an end during start-up), Qt would refuse every
    // loop started later in the process; there is nothing to leave then anyway.
    if (QThread::currentThread()->loopLevel() > 0)
        QApplication::exit(0);
}

QDateTime QtHost::now() {
    return QDateTime::currentDateTime();
}

double QtHost::random() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
}

void QtHost::seedRandomFromClock() {
    m_random.seed(std::uint32_t(QDateTime::currentMSecsSinceEpoch()));
}

QStringList QtHost::screenFonts() {
    return QFontDatabase::families();
}

void QtHost::runColourFontDialog(Cwiat& dialog) {
    render();
    CwiatDialog window(dialog, m_parent);
    window.exec();
}

void QtHost::render() {
    if (m_render)
        m_render();
}

void QtHost::pause(int milliseconds) {
    // Paint, timers and the window system's own events go on; the student's clicks and keys
    // are held until the pause is over, so that nothing acts on a run whose results are being
    // saved. After the end of the program the loop returns at once.
    QEventLoop loop;
    QTimer::singleShot(std::max(milliseconds, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtHost::popupMenu(const QString& menuName, const QString& underControl) {
    if (!m_parent)
        return;
    auto* menu = m_parent->findChild<QMenu*>(menuName);
    if (!menu)
        return;
    render();
    // Below the button that asked for it, whether pressed by mouse or keyboard; else where the
    // mouse was clicked.
    QPoint at = QCursor::pos();
    if (!m_parent->frameGeometry().contains(at)) // the menu key, the mouse elsewhere
        at = m_parent->mapToGlobal(m_parent->rect().center());
    if (const QWidget* under =
            underControl.isEmpty() ? nullptr : m_parent->findChild<QWidget*>(underControl))
        at = under->mapToGlobal(QPoint(0, under->height()));
    menu->exec(at);
}

void QtHost::showPictureViewer(const QString& picturePath, const QRect& boxTwips,
                               const QSize& windowTwips) {
    // One viewer for the whole run, owned by the main window so that it closes with it.
    if (!m_viewer)
        m_viewer = new PictureViewer(m_parent);
    m_viewer->showPicture(picturePath, boxTwips, windowTwips);
}

} // namespace orvanta
