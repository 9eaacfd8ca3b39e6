/*
 * Keeps an off-screen image of the picture panel and paints it inside the frame. sync() starts the
 * image again from the panel's colour and background picture when the state's generation, the
 * inner size or the colour changes, then draws each copy whose serial is above the last one drawn.
 * Pictures are read once per path and kept. A left click, Space or Enter emits clicked(), and the
 * arrow and page keys drive the panel's own scroll bars.
 */
#include "picture_panel.h"

#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace orvanta {

QImage bankImage(const QString& path) {
    // Entries are never dropped, and a path that fails to read stays cached as a null image.
    static QHash<QString, QImage> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        QImageReader reader(path);
        it = cache.insert(path, reader.read());
    }
    return it.value();
}

// 15 twips a pixel, rounded to the nearest: 1500 twips give 100 pixels, 22 twips give 1.
int twipsToPixels(double twips) {
    return int(std::lround(twips / 15.0));
}

namespace {

// Both edges are converted, so that neighbouring cells of a reveal meet without a gap.
QRect pixelRect(const QRectF& twips) {
    const int left = twipsToPixels(twips.left());
    const int top = twipsToPixels(twips.top());
    // A cell from 0 to 1500 twips covers pixels 0..99, and the next cell from 1500 begins at 100.
    return QRect(QPoint(left, top),
                 QPoint(twipsToPixels(twips.right()) - 1, twipsToPixels(twips.bottom()) - 1));
}

} // namespace

PicturePanelWidget::PicturePanelWidget(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kPictureFrameTwips / 2 / 15);
    setFocusPolicy(Qt::StrongFocus);
}

void PicturePanelWidget::sync(const PanelState& state, const QColor& background) {
    // The contents rect can be smaller than the frame's lines, and a negative size must not reach
    // QImage.
    const QSize inner = contentsRect().size().expandedTo(QSize(0, 0));
    const bool restart = !m_started || state.generation != m_generation ||
                         inner != m_buffer.size() || background != m_background;
    if (restart) {
        m_started = true;
        m_generation = state.generation;
        m_background = background;
        m_buffer = QImage(inner, QImage::Format_RGB32);
        m_buffer.fill(background);
        // After a new start every copy in the state is drawn again.
        m_drawn = 0;
        if (!state.background.isEmpty()) {
            QPainter p(&m_buffer);
            p.drawImage(QPoint(0, 0), bankImage(state.background));
        }
    }
    bool changed = restart;
    for (const PanelCopy& c : state.copies) {
        // Copies must come in rising serial order; one with a serial at or below the last drawn is
        // passed over.
        if (c.serial > m_drawn) {
            drawCopy(c);
            m_drawn = c.serial;
            changed = true;
        }
    }
    if (changed)
        update();
}

void PicturePanelWidget::drawCopy(const PanelCopy& c) {
    if (m_buffer.isNull())
        return;
    const QRect target = pixelRect(c.targetRect());
    // Only the source's corner is used; the size is the target's.
    const QRect source(pixelRect(c.source).topLeft(), target.size());
    QPainter p(&m_buffer);
    // A plain replacing copy: what was there goes, and where the picture ends the panel's
    // own colour shows.
    p.fillRect(target, m_background);
    const QImage image = bankImage(c.picture);
    const QRect available = source.intersected(image.rect());
    if (!available.isEmpty())
        p.drawImage(target.topLeft() + (available.topLeft() - source.topLeft()), image, available);
}

void PicturePanelWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), m_buffer);
}

void PicturePanelWidget::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void PicturePanelWidget::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs both the press and the release of the left button, with the release inside the
    // panel.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void PicturePanelWidget::press() {
    if (isEnabled())
        emit clicked();
}

void PicturePanelWidget::keyPressEvent(QKeyEvent* event) {
    QScrollBar* across = nullptr;
    QScrollBar* down = nullptr;
    for (QScrollBar* bar : findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        (bar->orientation() == Qt::Horizontal ? across : down) = bar;
    auto move = [event](QScrollBar* bar, QAbstractSlider::SliderAction action) {
        if (bar && bar->isVisible() && bar->isEnabled())
            bar->triggerAction(action);
        // The key is taken even when there is no usable bar, so it does not go on to the parent.
        event->accept();
    };
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press();
        break;
    case Qt::Key_Left:
        move(across, QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        move(across, QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Up:
        move(down, QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        move(down, QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        move(down, QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        move(down, QAbstractSlider::SliderPageStepAdd);
        break;
    default:
        QFrame::keyPressEvent(event);
        break;
    }
}

} // namespace orvanta
