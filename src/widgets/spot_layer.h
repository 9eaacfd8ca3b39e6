#pragma once
// What the core draws on the window's own surface (the spots of a pace hold), painted above
// the background and below the controls.

#include "window/window_model.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace orvanta {

class SpotLayer : public QWidget {
    Q_OBJECT
public:
    explicit SpotLayer(QWidget* surface);

    // Takes the drawing as the model holds it now. Spots are painted at once; when the model
    // wipes them, they stay on screen until holdMs have passed since they were drawn.
    void sync(const QVector<Spot>& spots, int drawWidth);

    int shownSpots() const { return int(m_spots.size()); }
    // How long drawn spots stay visible at least.
    int holdMs = 700;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<Spot> m_spots;
    int m_width = 1;
    QElapsedTimer m_drawnAt;
    QTimer m_wipe;
};

} // namespace orvanta
