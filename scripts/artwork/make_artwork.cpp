// Draws Numiva's pictures: the window icon (16, 32, 48, 128 px), the splash picture (377 x 265 JPEG)
// and the About box picture (74 x 254 JPEG). Run scripts/artwork/make_artwork.sh after a change.

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>

namespace {

const QColor kPurpleTop(0x8e, 0x44, 0xad);
const QColor kPurpleBottom(0x4a, 0x23, 0x6e);

QImage renderSvg(const QString& file, int size)
{
    QSvgRenderer svg(file);
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
    return image;
}

// A scatter of faint digits, the program's theme.
void drawDigits(QPainter& p, const QRect& area, int seed, int count, int pixelSize, QColor color)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(color);
    unsigned state = static_cast<unsigned>(seed);
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7fff;
    };
    for (int i = 0; i < count; ++i) {
        const int x = area.left() + static_cast<int>(next() % static_cast<unsigned>(area.width()));
        const int y = area.top() + static_cast<int>(next() % static_cast<unsigned>(area.height()));
        p.drawText(QPoint(x, y), QString::number(1 + next() % 9));
    }
}

// A small life-chart line.
void drawLifeLine(QPainter& p, const QRectF& box, QColor color)
{
    const double values[] = {0, 4, 9, 8, 6, 3, 2, 0};
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        const QPointF pt(box.left() + box.width() * i / 7.0, box.bottom() - box.height() * values[i] / 9.0);
        i == 0 ? path.moveTo(pt) : path.lineTo(pt);
    }
    p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(color, 1.2, Qt::DashLine));
    const double level = box.bottom() - box.height() * (32.0 / 7.0) / 9.0;
    p.drawLine(QPointF(box.left(), level), QPointF(box.right(), level));
}

QImage splash(const QString& iconSvg)
{
    QImage image(377, 265, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Upper band: purple gradient with name and theme; lower band: light for the owner lines.
    QLinearGradient top(0, 0, 0, 118);
    top.setColorAt(0, kPurpleTop);
    top.setColorAt(1, kPurpleBottom);
    p.fillRect(0, 0, 377, 118, top);
    drawDigits(p, QRect(0, 10, 377, 110), 7, 60, 16, QColor(255, 255, 255, 28));
    drawLifeLine(p, QRectF(262, 16, 100, 44), QColor(255, 220, 120, 200));

    QLinearGradient low(0, 118, 0, 265);
    low.setColorAt(0, QColor(0xf6, 0xf0, 0xfa));
    low.setColorAt(1, QColor(0xff, 0xff, 0xff));
    p.fillRect(0, 118, 377, 147, low);
    p.fillRect(0, 116, 377, 2, QColor(0xd9, 0xb8, 0xf0));

    p.drawImage(QRect(18, 22, 64, 64), renderSvg(iconSvg, 64));
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(34);
    name.setBold(true);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(QRect(94, 24, 200, 42), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Numiva"));
    QFont tag(QStringLiteral("DejaVu Sans"));
    tag.setPixelSize(12);
    p.setFont(tag);
    p.setPen(QColor(0xf3, 0xe5, 0xfb));
    p.drawText(QRect(96, 66, 270, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Характеристика по дате рождения"));
    return image;
}

QImage aboutPicture(const QString& iconSvg)
{
    QImage image(74, 254, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 254);
    g.setColorAt(0, kPurpleTop);
    g.setColorAt(1, kPurpleBottom);
    p.fillRect(image.rect(), g);
    drawDigits(p, QRect(0, 70, 74, 180), 3, 34, 14, QColor(255, 255, 255, 40));
    p.drawImage(QRect(13, 14, 48, 48), renderSvg(iconSvg, 48));
    drawLifeLine(p, QRectF(8, 190, 58, 40), QColor(255, 220, 120, 220));
    return image;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        qWarning("usage: make_artwork <icon.svg> <output folder>");
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
    for (int size : {16, 32, 48, 128})
        renderSvg(svg, size).save(out + QStringLiteral("numiva-%1.png").arg(size));
    splash(svg).save(out + QStringLiteral("splash.jpg"), "JPEG", 92);
    aboutPicture(svg).save(out + QStringLiteral("about.jpg"), "JPEG", 92);
    return 0;
}
