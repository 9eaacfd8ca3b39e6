#include "picture_viewer.h"

#include "picture_panel.h"

#include <QPainter>

namespace orvanta {

// The viewer's picture box: the image at natural size from its inner corner, cut at its edge.
class PictureViewer::Box : public QFrame {
public:
    explicit Box(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(kPictureFrameTwips / 2 / 15);
        setObjectName(QStringLiteral("Grafika(0)"));
        setAccessibleName(QStringLiteral("Картина в пълен размер"));
    }
    void setImage(const QImage& image) {
        m_image = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter p(this);
        p.setClipRect(contentsRect());
        p.drawImage(contentsRect().topLeft(), m_image);
    }

private:
    QImage m_image;
};

PictureViewer::PictureViewer(QWidget* parent) : QWidget(parent, Qt::Window), m_box(new Box(this)) {
    setObjectName(QStringLiteral("Test_GraO"));
    setWindowTitle(QStringLiteral("Максимален размер награфиката"));
}

QWidget* PictureViewer::box() const {
    return m_box;
}

void PictureViewer::showPicture(const QString& picturePath, const QRect& boxTwips,
                                const QSize& windowTwips) {
    m_box->setImage(bankImage(picturePath));
    m_box->setGeometry(twipsToPixels(boxTwips.x()), twipsToPixels(boxTwips.y()),
                       twipsToPixels(boxTwips.width()), twipsToPixels(boxTwips.height()));
    const QSize outer(twipsToPixels(windowTwips.width()), twipsToPixels(windowTwips.height()));
    resize(outer);
    show();
    // The size given includes the caption and the frame; once the window is up the platform
    // says how large those are.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!frame.isEmpty())
        resize(outer - frame);
    raise();
    activateWindow();
}

} // namespace orvanta
