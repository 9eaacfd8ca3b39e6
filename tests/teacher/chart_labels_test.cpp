// The charts of "Резултати" and the report at the sizes a school computer's screen gives them:
// no two of their texts are drawn over each other, however close the grade thresholds lie.

#include "chart_grades.h"
#include "chart_results.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// A device that draws nothing and keeps where each text would stand.
class TextPlaces : public QPaintDevice {
public:
    // One drawn text and the box it would cover, in device pixels.
    struct Placed {
        QString text;
        QRectF box;
    };
    QList<Placed> placed;

    // The engine is a member, so each TextPlaces records only what is painted on it; it is mutable
    // because this const override hands out a non-const pointer.
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    // A 2000 × 2000 device at 96 dpi with a pixel ratio of 1, so fonts measure as they do on an
    // ordinary screen; any metric not listed reads as 0.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return 2000;
        case PdmHeight:
            return 2000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextPlaces& places) : m_places(places) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        // Only the baseline point goes through the painter's transform, so translations the chart
        // code applies are counted. The box's top is the baseline minus the ascent, and its height
        // is the ascent plus the descent.
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            const QPointF at = painter()->transform().map(p);
            m_places.placed << Placed{item.text(),
                                      QRectF(at.x(), at.y() - item.ascent(), item.width(),
                                             item.ascent() + item.descent())};
        }
        // User, so that QPainter treats it as a custom engine and routes text through
        // drawTextItem.
        Type type() const override { return User; }

    private:
        TextPlaces& m_places;
    };
    mutable Engine m_engine{*this};
};

// Texts drawn over each other, named.
QStringList overlaps(const QList<TextPlaces::Placed>& placed) {
    // Each pair is compared once, so n texts give n(n−1)/2 checks and each meeting pair is named
    // once.
    QStringList out;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            // Touching edges are no overlap; a pixel of slack for rounding.
            if (placed[i]
                    .box.adjusted(1, 1, -1, -1)
                    .intersects(placed[j].box.adjusted(1, 1, -1, -1)))
                out << QStringLiteral("„%1“ и „%2“").arg(placed[i].text, placed[j].text);
        }
    }
    return out;
}

} // namespace

// Each chart is drawn at three sizes, so that labels crowd together as the area shrinks.
TEST(ChartLabels, NoTwoTextsOfAChartMeetAtTheSizesOfTheDesk) {
    // Sixteen percents spread from 12 to 100, enough for the histogram to draw many labels.
    const QList<int> percents = {12, 25, 31, 44, 48, 52, 55, 61, 67, 73, 78, 84, 88, 93, 97, 100};
    const QList<analysis::GradeThreshold> exact =
        analysis::thresholdsFromGrades({{30, "Среден (3.00)"},
                                        {45, "Добър (4.00)"},
                                        {60, "Много добър (5.00)"},
                                        {75, "Отличен (6.00)"}});
    // Thresholds written out directly, with bounds only a few percent apart, such as 45 and 48, so
    // that their labels compete for space.
    const QList<analysis::GradeThreshold> ranges = {{"Среден (3.00)", 26, 31},
                                                    {"Добър (4.00)", 45, 48},
                                                    {"Много добър (5.00)", 56, 61},
                                                    {"Отличен (6.00)", 79, 84}};
    analysis::QuestionStatistics q;
    q.question = 12;
    q.shown = 27;
    q.answered = 25;
    q.correctAnswer = 2;
    q.answers = {3, 14, 5, 2, 1, 0};
    const QList<analysis::GradeCount> grades = {{"Слаб (2.00)", 2, 12, 25},
                                                {"Среден (3.00)", 3, 31, 44},
                                                {"Добър (4.00)", 4, 48, 55},
                                                {"Много добър (5.00)", 3, 61, 73},
                                                {"Отличен (6.00)", 4, 78, 100}};
    // The charts' sizes in the tab at 1024 × 768, and narrower and smaller than that.
    for (const QSizeF size : {QSizeF(330, 190), QSizeF(250, 150), QSizeF(600, 260)}) {
        SCOPED_TRACE(QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()).toStdString());
        // The area starts away from the origin, so any text placed from (0, 0) instead of from the
        // area falls outside it.
        const QRectF area(QPointF(6, 24), size);
        for (const auto& thresholds : {exact, ranges}) {
            TextPlaces places;
            QPainter p(&places);
            // A default-constructed widget's font, the one the charts get in the tab.
            p.setFont(QWidget().font());
            gui::drawPercentHistogram(p, area, percents, thresholds);
            p.end();
            // At least ten texts, so the overlap check cannot pass on a chart that drew almost
            // nothing.
            EXPECT_GE(places.placed.size(), 10);
            EXPECT_EQ(overlaps(places.placed), QStringList());
            // Each box, with the same pixel of slack, must lie inside the chart's area.
            for (const auto& t : places.placed)
                EXPECT_TRUE(area.contains(t.box.adjusted(1, 1, -1, -1))) << t.text.toStdString();
        }
        // The answer and grade charts are checked only for overlaps, not for count or containment.
        for (const auto& draw : std::initializer_list<std::function<void(QPainter&)>>{
                 [&](QPainter& p) { gui::drawAnswerChart(p, area, q, 6); },
                 [&](QPainter& p) { gui::drawGradeChart(p, area, grades, 16); }}) {
            TextPlaces places;
            QPainter p(&places);
            p.setFont(QWidget().font());
            draw(p);
            p.end();
            EXPECT_EQ(overlaps(places.placed), QStringList());
        }
    }
}
