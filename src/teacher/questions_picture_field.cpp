/*
 * Shows one bank picture as a fixed-size thumbnail with its pixel size and an optional note,
 * beside Choose and Remove buttons. The buttons only emit requests; the owner acts on them and
 * then calls showPicture with the outcome. The shown path is remembered, so a repeat call with the
 * same picture and note skips decoding.
 */
#include "questions_picture_field.h"

#include "bank/test_bank.h"
#include "mnemonics.h"

#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace orvanta {

namespace {

constexpr int kThumbnailWidth = 96;
constexpr int kThumbnailHeight = 72;

} // namespace

PictureField::PictureField(const QString& title, QString& taken, QWidget* parent)
    : QGroupBox(title, parent) {
    setAccessibleName(title);
    auto* grid = new QGridLayout(this);
    m_thumbnail = new QLabel;
    m_thumbnail->setFixedSize(kThumbnailWidth, kThumbnailHeight);
    m_thumbnail->setAlignment(Qt::AlignCenter);
    m_thumbnail->setFrameShape(QFrame::StyledPanel);
    m_thumbnail->setAccessibleName(title);
    m_size = new QLabel;
    m_size->setWordWrap(true);
    m_note = new QLabel;
    m_note->setWordWrap(true);
    // The page has a pair of these buttons for every picture: each is named for its picture.
    const QString which = title.left(1).toLower() + title.mid(1);
    // Lower-casing only the first letter turns "Картина към въпроса" into "картина към въпроса",
    // so the accessible name reads "Избери картина към въпроса…".
    m_choose = new QPushButton(withMnemonic(QStringLiteral("Избери…"), taken));
    m_choose->setAccessibleName(QStringLiteral("Избери %1…").arg(which));
    m_choose->setToolTip(QStringLiteral("Картина от файл (JPEG, GIF, PNG, BMP); при нужда се "
                                        "преобразува и намалява като при вноса."));
    m_remove = new QPushButton(withMnemonic(QStringLiteral("Махни"), taken));
    m_remove->setAccessibleName(QStringLiteral("Махни %1").arg(which));
    grid->addWidget(m_thumbnail, 0, 0, 3, 1);
    grid->addWidget(m_size, 0, 1, 1, 2);
    grid->addWidget(m_choose, 1, 1);
    grid->addWidget(m_remove, 1, 2);
    grid->addWidget(m_note, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    connect(m_choose, &QPushButton::clicked, this, &PictureField::chooseRequested);
    connect(m_remove, &QPushButton::clicked, this, &PictureField::removeRequested);
    // m_shown starts unset, and an unset value never equals an empty path, so this first call
    // always fills in the empty texts.
    showPicture(nullptr);
}

void PictureField::showPicture(const BankPicture* picture, const QString& note) {
    // The remove button is set before the early return, so it follows every call, even one that
    // changes nothing else.
    m_remove->setEnabled(picture != nullptr);
    const QString shown = picture ? picture->path : QString();
    if (m_shown == shown && m_note->text() == note)
        return;
    m_shown = shown;
    m_note->setText(note);
    m_note->setAccessibleName(note);
    m_note->setVisible(!note.isEmpty());
    if (!picture) {
        m_thumbnail->setPixmap(QPixmap());
        m_thumbnail->setText(QStringLiteral("няма"));
        m_size->setText(QStringLiteral("Няма картина."));
        m_size->setAccessibleName(m_size->text());
        return;
    }
    // Decoded small, and not kept: a bank holds up to 140 pictures.
    QImageReader reader(picture->path);
    const QSize size = reader.size();
    // The file is read directly at thumbnail scale. For example, an 800×600 picture is read at
    // 96×72, and a 400×600 one at 48×72. When the file's size is unknown, the picture is read at
    // full size.
    if (size.isValid())
        reader.setScaledSize(size.scaled(m_thumbnail->size(), Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        m_thumbnail->setPixmap(QPixmap());
        m_thumbnail->setText(QStringLiteral("?"));
        m_size->setText(QStringLiteral("Картината не се разчита."));
    } else {
        m_thumbnail->setText(QString());
        m_thumbnail->setPixmap(QPixmap::fromImage(image));
        // The size shown is the file's own, taken before scaling, not the thumbnail's.
        m_size->setText(QStringLiteral("%1 × %2 точки").arg(size.width()).arg(size.height()));
    }
    m_size->setAccessibleName(m_size->text());
}

// Returns the size line, or the line saying there is no picture or that it cannot be read.
QString PictureField::description() const {
    return m_size->text();
}

} // namespace orvanta
