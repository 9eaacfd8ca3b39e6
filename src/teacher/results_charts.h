#pragma once
// A chart of a class's results in the desk: its title above, the drawing of src/gui below, and
// for screen readers the title as its name and the figures in words as its description.

#include <QWidget>
#include <functional>

namespace orvanta {

class ResultsChart : public QWidget {
    Q_OBJECT
public:
    using Drawing = std::function<void(QPainter&, const QRectF&)>;

    explicit ResultsChart(const QString& title, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    // Off: the title only names the chart for screen readers.
    void setTitleShown(bool shown);
    // What to draw, and the same figures in words; no drawing shows the words instead.
    void setChart(Drawing drawing, const QString& words);
    QString words() const { return m_words; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_words;
    bool m_titleShown = true;
    Drawing m_drawing;
};

} // namespace orvanta
