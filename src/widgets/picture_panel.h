#pragma once
// The picture panel on screen: a framed widget that keeps what the core has drawn on it in a
// back buffer, and the decoded bank pictures both it and the viewer show.

#include "window/panel_state.h"

#include <QColor>
#include <QFrame>
#include <QImage>

namespace orvanta {

// A bank picture, decoded when it is first asked for and kept for the rest of the run. A null
// image when it cannot be decoded (the build checks every picture of the bank).
QImage bankImage(const QString& path);

// Twips to pixels, as the rest of the window converts them.
int twipsToPixels(double twips);

class PicturePanelWidget : public QFrame {
    Q_OBJECT
public:
    explicit PicturePanelWidget(QWidget* parent = nullptr);

    // Brings the back buffer up to the model: only the copies not drawn yet, or everything
    // again when the drawing started over, the panel's size changed or its colour did.
    void sync(const PanelState& state, const QColor& background);
    // Where the panel's inner area, the origin of its twips, lies in the widget.
    QPoint innerOrigin() const { return contentsRect().topLeft(); }
    // The inner area as drawn.
    const QImage& buffer() const { return m_buffer; }
    // What a click does, for the keyboard and for assistive technology.
    void press();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Space and Enter press the panel; the arrow and page keys move its scroll bars.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void drawCopy(const PanelCopy& copy);

    QImage m_buffer;
    QColor m_background;
    quint32 m_generation = 0;
    quint64 m_drawn = 0; // serial of the last copy in the buffer
    bool m_started = false;
    bool m_pressed = false;
};

} // namespace orvanta
