/*
 * Draws the program's picture with QPainter and builds the About box around it: the picture on the
 * left, the name, version and word size of the build on the right, and an Ok button below that
 * accepts the dialog. ShowAboutBox creates the box on the stack, sizes it and centres it, then
 * runs it modally.
 */
#include "shell/aboutdialog.h"

#include "core/font.h"
#include "widgets/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

QImage ProgramPicture(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = size / 32.0; // the picture is laid out on a 32 × 32 grid

    const QRectF sheet(3 * u, 5 * u, 26 * u, 25 * u);
    p.setPen(QPen(QColor(90, 90, 90), u * 0.6));
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, u, u);

    // The title band covers the top 7 units of the sheet, so the grid below it starts at 12 u.
    const QRectF band(sheet.left(), sheet.top(), sheet.width(), 7 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x28, 0x28));
    p.drawRect(band);

    // Rings of the binding.
    p.setPen(QPen(QColor(60, 60, 60), u * 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        // The rings sit 4, 10, 16 and 22 units in from the sheet's left edge. They run from 3 u to
        // 8 u, crossing the sheet's top edge at 5 u.
        const qreal x = sheet.left() + (4 + i * 6) * u;
        p.drawLine(QPointF(x, 3 * u), QPointF(x, 8 * u));
    }

    // A month grid of 7 × 4 days, one of them marked.
    const qreal cellW = (sheet.width() - 2 * u) / 7;
    // With the sheet's bottom at 30 u and the band's at 12 u, this leaves 16 u for 4 rows of 4 u
    // each. The columns get 24 u / 7 each.
    const qreal cellH = (sheet.bottom() - band.bottom() - 2 * u) / 4;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 7; ++col) {
            const QRectF cell(sheet.left() + u + col * cellW, band.bottom() + u + row * cellH,
                              cellW, cellH);
            p.setPen(QPen(QColor(170, 170, 170), u * 0.3));
            p.setBrush(row == 2 && col == 4 ? QColor(0xFF, 0xE0, 0x40) : QColor(Qt::white));
            p.drawRect(cell);
        }
    }
    return img;
}

TSplashform::TSplashform(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Orvanel"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFont(TFont::MakeQFont(QStringLiteral("Arial"), 8, 0));

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setPixmap(QPixmap::fromImage(ProgramPicture(64)));

    auto* name = new QLabel(QStringLiteral("Orvanel"));
    QFont big = name->font();
    // pixelSize() is -1 when the font's size is given in points; then a fixed 22 pixels is used
    // instead of doubling.
    big.setPixelSize(big.pixelSize() > 0 ? big.pixelSize() * 2 : 22);
    big.setBold(true);
    name->setFont(big);
    auto* version = new QLabel(QStringLiteral("Version 3.1"));
    // The word size of this build, so that the box tells the truth on every system.
    auto* bits = new QLabel(QStringLiteral("%1-bit version").arg(QT_POINTER_SIZE * 8));
    bits->setObjectName(QStringLiteral("BitsLabel"));

    m_ok = new QPushButton(QStringLiteral("Ok"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addWidget(bits);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void ShowAboutBox(QWidget* parent)
{
    TSplashform box(parent ? parent : MainForm());
    // The box is sized to its layout first, so that CenterForm centres it at its final size.
    box.adjustSize();
    CenterForm(&box);
    box.exec();
}

} // namespace orv
