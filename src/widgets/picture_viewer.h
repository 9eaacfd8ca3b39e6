#pragma once
// The full-size picture viewer: one non-modal window that shows a picture at its natural size
// in a framed box, as large as the box the picture was authored in.

#include <QFrame>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace orvanta {

class PictureViewer : public QWidget {
    Q_OBJECT
public:
    explicit PictureViewer(QWidget* parent = nullptr);

    // Shows the picture in a box at boxTwips; the window, frame included where the platform
    // tells its size, becomes windowTwips large.
    void showPicture(const QString& picturePath, const QRect& boxTwips, const QSize& windowTwips);

    // The picture box Grafika(0).
    QWidget* box() const;

private:
    class Box;
    Box* m_box;
};

} // namespace orvanta
