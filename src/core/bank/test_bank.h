#pragma once
// The test content built into the program: numbered text lists and pictures, read-only
// while the program runs except for the appearance list.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace orvanta {

// The box a picture was authored in, in twips. The panel's scroll arithmetic uses these sizes,
// not the image's pixel size.
struct PictureBox {
    int outerWidth = 0;
    int outerHeight = 0;
    int innerWidth = 0;
    int innerHeight = 0;
};

// A bank picture: where its encoded bytes live (a resource or file path) and its box.
// Decoding is left to the display, which does it when the picture is first shown.
struct BankPicture {
    QString path;
    PictureBox box;
};

class TestBank {
public:
    // Raw lists, named as the authors know them. Per-question collections are indexed 0..N.
    QStringList List_awtori[2];
    QVector<QStringList> Text_wyp;
    QVector<QStringList> Distrak;
    QVector<QStringList> Text_Opis;
    QStringList Otgowori[2];
    QStringList Grafika_Spi_W; // flag list of the question pictures, row 0 = title picture
    QStringList Grafika_Spi_O; // flag list of the explanation pictures, row 0 = note
    QMap<int, BankPicture> Grafika_W;
    QMap<int, BankPicture> Grafika_O;
    QStringList List_font; // appearance list, rows 0..18 then installed font names

    // Metadata.
    QString subjectLine() const { return row(List_awtori[0], 0); }
    QString testTitle() const { return row(List_awtori[0], 1); }
    QString authorLine() const { return row(List_awtori[0], 2); }
    QString codeName() const { return row(List_awtori[0], 3).toUpper(); }
    quint8 questionCount() const; // N, 5..70
    quint8 answerCount() const;   // A, 2..6
    // The count before clamping, or nothing when it is not a number within 0..255.
    static std::optional<int> metadataCount(const QString& row);

    // Whole texts, rows in stored order.
    QStringList startInstructions() const { return List_awtori[1]; }
    QStringList curriculumText() const { return entry(Text_wyp, 0); }
    QStringList textbookList() const { return entry(Distrak, 0); }
    QStringList referenceText() const { return entry(Text_Opis, 0); }

    // Per question q = 1..N.
    QString questionText(int q) const { return row(entry(Text_wyp, q), 1); }
    QString answerText(int q, int k) const { return row(entry(Distrak, q), k); }
    int correctAnswer(int q) const; // strict; 0 when the row is not a number
    QString weightRow(int q) const { return row(Otgowori[1], q); }
    double weight(int q) const; // strict; 0 when the row is not a number
    QStringList explanationRows(int q) const;
    QString questionSupplement(int q) const { return row(entry(Text_wyp, q), 0); }
    QString answerSupplement(int q) const { return row(entry(Distrak, q), 0); }
    QString helpSupplement(int q) const { return row(entry(Text_Opis, q), 0); }
    // Flags are strict decimal numbers; 0 when the row is missing or not a number.
    double questionPictureFlag(int q) const { return flag(Grafika_Spi_W, q); }
    double explanationPictureFlag(int q) const { return flag(Grafika_Spi_O, q); }
    const BankPicture* questionPicture(int q) const { return picture(Grafika_W, q); }
    const BankPicture* explanationPicture(int q) const { return picture(Grafika_O, q); }

    // Appearance list.
    int appearanceRowCount() const { return int(List_font.size()); }
    QString appearanceRow(int i) const { return row(List_font, i); }
    void setAppearanceRow(int i, const QString& value);
    void appendAppearanceRow(const QString& value) { List_font.append(value); }

private:
    static QString row(const QStringList& list, int i) {
        return i >= 0 && i < list.size() ? list.at(i) : QString();
    }
    static QStringList entry(const QVector<QStringList>& c, int q) {
        return q >= 0 && q < c.size() ? c.at(q) : QStringList();
    }
    static double flag(const QStringList& list, int q);
    static const BankPicture* picture(const QMap<int, BankPicture>& set, int q);
};

} // namespace orvanta
