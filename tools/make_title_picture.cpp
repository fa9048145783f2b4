// Draws the title picture: a walled town on a hill at dusk, with the road
// winding up to its gate, stars and a crescent moon, and the game's name
// above. Everything is painted here; no image file is read.
// Usage: make_title_picture <output.jpg>  (498 x 480 JPEG)
// Beside it, the same drawing at two and three times the size for scaled and
// high-density screens: <output>@2x.jpg and <output>@3x.jpg.
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "scaledname.h"

namespace {

// Every drawing function below works in this 498 by 480 space, with y growing downward.
// drawpicture scales the painter for the larger images, so no coordinate, pen width or font size
// is multiplied by hand.
constexpr int kWidth = 498;
constexpr int kHeight = 480;

// A closed shape whose top edge runs smoothly through the given points and
// whose bottom is the lower edge of the picture.
QPainterPath ridge(const std::vector<QPointF>& top)
{
    // Needs at least one point, since front() and back() are read unchecked.
    QPainterPath path(QPointF(top.front().x(), kHeight));
    path.lineTo(top.front());
    // The inner points are control points: each curve ends halfway to the next point, so
    // neighbouring curves join without a corner, but the edge only passes near those points. With
    // {140, 372}, {200, 312}, {250, 292} the first curve leaves (140, 372), bends toward (200,
    // 312) and ends at (225, 302). Only the first and last points lie on the edge.
    for (size_t i = 1; i + 1 < top.size(); ++i) {
        QPointF mid = (top[i] + top[i + 1]) / 2;
        path.quadTo(top[i], mid);
    }
    path.lineTo(top.back());
    path.lineTo(top.back().x(), kHeight);
    path.closeSubpath();
    return path;
}

// The height of a ridge's top edge at x, found by sampling the shape.
double crest(const QPainterPath& shape, double x)
{
    // Scans down from the top in half-unit steps, so the answer can lie up to half a unit below
    // the true edge.
    for (double y = 0; y < kHeight; y += 0.5)
        if (shape.contains(QPointF(x, y)))
            return y;
    // No sample was inside, as for an x beyond the shape's sides, so the bottom of the picture
    // stands in for the ground.
    return kHeight;
}

// Must run first: it fills the whole picture, and a new QImage starts with undefined pixels. The
// gradient ends at y 330, and its last colour carries on below that.
void drawsky(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, 330);
    sky.setColorAt(0.00, QColor("#0b0e2c"));
    sky.setColorAt(0.30, QColor("#1f2150"));
    sky.setColorAt(0.55, QColor("#4a3570"));
    sky.setColorAt(0.74, QColor("#9a5878"));
    sky.setColorAt(0.88, QColor("#e08d66"));
    sky.setColorAt(1.00, QColor("#f7d08c"));
    p.fillRect(0, 0, kWidth, kHeight, sky);

    // The last light of the sun, low behind the town.
    QRadialGradient glow(QPointF(300, 330), 260);
    glow.setColorAt(0.0, QColor(255, 214, 150, 150));
    glow.setColorAt(0.5, QColor(240, 150, 110, 50));
    glow.setColorAt(1.0, QColor(240, 150, 110, 0));
    p.fillRect(0, 0, kWidth, kHeight, glow);
}

// The stars depend on the order of the calls to rng as well as on its seed. Adding, removing or
// moving a call changes every star drawn after it.
void drawstars(QPainter& p, QRandomGenerator& rng)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 170; ++i) {
        double x = rng.bounded(double(kWidth));
        // The power above 1 crowds the stars toward the top: a draw of 0.5 gives about 0.33, so y
        // is about 82 rather than 125.
        double y = std::pow(rng.bounded(1.0), 1.6) * 250;
        // y stays below 250, so dividing by 270 keeps the base of the power positive while stars
        // dim toward the horizon.
        double fade = std::pow(1.0 - y / 270, 1.3);
        // The bracket runs from 90 to 254 and fade is at most 1, so alpha stays within the 255
        // that QColor accepts.
        int alpha = int(fade * (90 + rng.bounded(165)));
        double r = 0.35 + rng.bounded(0.9);
        p.setBrush(QColor(255, 248, 230, alpha));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // A few bright ones with a soft four-point glint.
    const QPointF bright[] = {{38, 28}, {182, 146}, {452, 38}, {470, 178}, {128, 214}, {356, 150}};
    for (QPointF c : bright) {
        QRadialGradient halo(c, 7);
        halo.setColorAt(0, QColor(255, 250, 235, 200));
        halo.setColorAt(1, QColor(255, 250, 235, 0));
        p.setBrush(halo);
        p.drawEllipse(c, 7, 7);
        p.setPen(QPen(QColor(255, 250, 235, 150), 0.7));
        p.drawLine(c - QPointF(6, 0), c + QPointF(6, 0));
        p.drawLine(c - QPointF(0, 6), c + QPointF(0, 6));
        // The pen is cleared again so that the next halo is not drawn with an outline.
        p.setPen(Qt::NoPen);
    }
}

void drawmoon(QPainter& p)
{
    const QPointF centre(86, 176);
    const double r = 21;
    QRadialGradient halo(centre, 80);
    halo.setColorAt(0.0, QColor(255, 240, 200, 90));
    halo.setColorAt(0.35, QColor(255, 230, 190, 30));
    halo.setColorAt(1.0, QColor(255, 230, 190, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, 80, 80);

    // The crescent is the disc minus a slightly smaller circle shifted up and to the right, which
    // leaves the lit part at the lower left. Cutting the shape, instead of painting a dark circle
    // over it, lets the sky show through the gap. The face gradient is centred toward the same
    // lower left side.
    QPainterPath disc;
    disc.addEllipse(centre, r, r);
    QPainterPath bite;
    bite.addEllipse(centre + QPointF(9, -6), r * 0.92, r * 0.92);
    QRadialGradient face(centre - QPointF(8, -4), r * 1.4);
    face.setColorAt(0, QColor("#fffbe6"));
    face.setColorAt(1, QColor("#f1d9a0"));
    p.setBrush(face);
    p.drawPath(disc.subtracted(bite));
}

void drawbirds(QPainter& p)
{
    struct Bird {
        QPointF at;
        double span;
    };
    const Bird birds[] = {{{360, 196}, 9}, {{380, 186}, 7}, {{398, 201}, 6}, {{346, 212}, 5}, {{418, 190}, 5}};
    p.setPen(QPen(QColor(28, 20, 44, 220), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (const Bird& b : birds) {
        // Each bird is two arched strokes meeting at its body. For the first, at (360, 196) with
        // span 9, the left wing runs from (351, 192.85) to the body, bending toward (355.95,
        // 191.05), and the right wing mirrors it.
        QPainterPath wings(b.at - QPointF(b.span, b.span * 0.35));
        wings.quadTo(b.at - QPointF(b.span * 0.45, b.span * 0.55), b.at);
        wings.quadTo(b.at + QPointF(b.span * 0.45, -b.span * 0.55), b.at + QPointF(b.span, -b.span * 0.35));
        p.drawPath(wings);
    }
}

void drawmountains(QPainter& p)
{
    QPainterPath far;
    far.moveTo(0, 340);
    const QPointF farpeaks[] = {{0, 300}, {40, 282}, {78, 296}, {120, 268}, {150, 286}, {190, 276}, {232, 294},
        {280, 280}, {330, 298}, {372, 270}, {410, 258}, {446, 280}, {480, 272}, {498, 284}};
    for (QPointF pt : farpeaks)
        far.lineTo(pt);
    // The flat bottom at 340 never shows, because the nearer ridge, painted next and opaque,
    // starts above that height all the way across.
    far.lineTo(kWidth, 340);
    far.closeSubpath();
    QLinearGradient haze(0, 255, 0, 340);
    haze.setColorAt(0, QColor(120, 92, 140, 230));
    haze.setColorAt(1, QColor(190, 130, 140, 230));
    p.setPen(Qt::NoPen);
    p.setBrush(haze);
    p.drawPath(far);

    QPainterPath near
        = ridge({{0, 318}, {60, 300}, {130, 322}, {210, 306}, {300, 326}, {390, 302}, {460, 314}, {498, 306}});
    QLinearGradient dusk(0, 298, 0, 360);
    dusk.setColorAt(0, QColor(86, 62, 106));
    dusk.setColorAt(1, QColor(120, 82, 116));
    p.setBrush(dusk);
    p.drawPath(near);

    // Mist lying in the valley.
    QLinearGradient mist(0, 300, 0, 352);
    mist.setColorAt(0.0, QColor(255, 214, 200, 0));
    mist.setColorAt(0.6, QColor(255, 214, 200, 70));
    mist.setColorAt(1.0, QColor(255, 214, 200, 0));
    // The band is exactly as tall as its gradient, 300 to 352, and clear at both ends, so it has
    // no visible edge.
    p.fillRect(0, 300, kWidth, 52, mist);
}

// Lit window with a little warm glow around it.
void drawwindow(QPainter& p, QRectF w)
{
    QRadialGradient glow(w.center(), 6);
    glow.setColorAt(0, QColor(255, 190, 90, 110));
    glow.setColorAt(1, QColor(255, 190, 90, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(w.center(), 6, 6);
    // The pane goes over its own glow. This colour stays in the painter afterwards, so callers set
    // their own brush before filling anything else.
    p.setBrush(QColor("#ffd27a"));
    p.drawRect(w);
}

// x is the centre line, and top is a picture height, so a smaller value means a taller tower.
struct Tower {
    double x, width, top; // top of the walls, roof goes above
    double roof;          // roof height; 0 for a battlemented top
};

void drawtower(QPainter& p, const Tower& t, double base, const QColor& stone, const QColor& lit)
{
    QRectF body(t.x - t.width / 2, t.top, t.width, base - t.top);
    p.setPen(Qt::NoPen);
    p.setBrush(stone);
    p.drawRect(body);
    // The side facing the sunset catches a little light.
    p.setBrush(lit);
    p.drawRect(QRectF(body.left(), body.top(), t.width * 0.28, body.height()));
    if (t.roof > 0) {
        // The eaves overhang the walls by 3 on each side. The lighter left half is laid over the
        // full roof and stops 1 short of the centre at the eaves.
        QPainterPath roof(QPointF(t.x - t.width / 2 - 3, t.top));
        roof.lineTo(t.x, t.top - t.roof);
        roof.lineTo(t.x + t.width / 2 + 3, t.top);
        roof.closeSubpath();
        p.setBrush(QColor("#24163a"));
        p.drawPath(roof);
        QPainterPath litroof(QPointF(t.x - t.width / 2 - 3, t.top));
        litroof.lineTo(t.x, t.top - t.roof);
        litroof.lineTo(t.x - 1, t.top);
        litroof.closeSubpath();
        p.setBrush(QColor("#4a2d52"));
        p.drawPath(litroof);
    } else {
        p.setBrush(stone);
        // Merlons are 2.4 wide and repeat every 4, and none starts within the last unit of the
        // wall. A tower 12 wide gets three, at 0, 4 and 8 from its left side.
        for (double mx = body.left(); mx < body.right() - 1; mx += 4)
            p.drawRect(QRectF(mx, t.top - 3, 2.4, 3));
    }
}

// Paints from back to front: spire, houses, keep, wall, wall towers, gate. Apart from the keep's
// top and windows, heights are taken from the hill with crest, so the town follows if the hill is
// reshaped.
void drawtown(QPainter& p, const QPainterPath& hill)
{
    const QColor stone("#2b2144");
    const QColor lit("#46315a");
    const QColor roofcolour("#1f1534");

    // A chapel spire behind the houses.
    const Tower spire{334, 9, 0, 30};
    double spirebase = crest(hill, spire.x);
    // The 0 given for the spire's top is only a filler; the real top is set here, 40 above the
    // ground.
    drawtower(p, {spire.x, spire.width, spirebase - 40, spire.roof}, spirebase, stone, lit);

    // Houses whose roofs show above the wall.
    struct House {
        double x, width, height;
    };
    const House houses[] = {{248, 18, 22}, {266, 14, 30}, {284, 20, 26}, {322, 16, 34}, {340, 20, 24}, {356, 14, 30},
        {372, 18, 22}, {236, 12, 18}};
    for (const House& h : houses) {
        // Sinking the base 6 below the crest leaves no gap under a house on a slope. The wall
        // drawn later reaches 10 above the crest, so a house 34 high shows 18 of its body above
        // it, plus the roof.
        double base = crest(hill, h.x) + 6;
        QRectF body(h.x - h.width / 2, base - h.height, h.width, h.height);
        p.setPen(Qt::NoPen);
        p.setBrush(stone);
        p.drawRect(body);
        QPainterPath roof(QPointF(body.left() - 2, body.top()));
        roof.lineTo(h.x, body.top() - h.width * 0.55);
        roof.lineTo(body.right() + 2, body.top());
        roof.closeSubpath();
        p.setBrush(roofcolour);
        p.drawPath(roof);
        drawwindow(p, QRectF(h.x - 1.5, body.top() + 5, 3, 3.5));
    }

    // The keep in the middle, with a banner.
    const Tower keep{302, 26, 196, 34};
    double keepbase = crest(hill, keep.x) + 8;
    drawtower(p, keep, keepbase, stone, lit);
    // These heights are fixed to suit the keep's top at 196, so move them together with it.
    for (double wy : {206.0, 222.0, 240.0})
        drawwindow(p, QRectF(keep.x - 2, wy, 4, 6));
    p.setPen(QPen(QColor("#1b1230"), 1.2));
    p.drawLine(QPointF(keep.x, keep.top - keep.roof), QPointF(keep.x, keep.top - keep.roof - 14));
    // The roof tip is at 196 - 34 = 162 and the pole ends at 148. The banner hangs from 148 to 154
    // on the pole and its point flies out to (317, 151).
    QPainterPath banner(QPointF(keep.x, keep.top - keep.roof - 14));
    banner.quadTo(QPointF(keep.x + 8, keep.top - keep.roof - 16), QPointF(keep.x + 15, keep.top - keep.roof - 11));
    banner.lineTo(keep.x, keep.top - keep.roof - 8);
    banner.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#a8323c"));
    p.drawPath(banner);

    // The curtain wall follows the hill, with its towers.
    const double wallleft = 222, wallright = 392, wallheight = 16;
    QPainterPath wall;
    // The wall's foot is one straight line between its ends, 10 below the crest there, while its
    // top follows the ground. Under the higher middle of the hill the stone therefore reaches
    // further down.
    wall.moveTo(wallleft, crest(hill, wallleft) + 10);
    for (double x = wallleft; x <= wallright; x += 2)
        wall.lineTo(x, crest(hill, x) + 6 - wallheight);
    wall.lineTo(wallright, crest(hill, wallright) + 10);
    wall.closeSubpath();
    p.setBrush(stone);
    p.drawPath(wall);
    // Each merlon is 3.2 high but starts 3 above the wall, so it overlaps the stone slightly and
    // no seam shows between them.
    for (double x = wallleft; x < wallright - 2; x += 5)
        p.drawRect(QRectF(x, crest(hill, x) + 6 - wallheight - 3, 2.6, 3.2));
    QPainterPath walltop;
    walltop.moveTo(wallleft, crest(hill, wallleft) + 6 - wallheight);
    for (double x = wallleft + 2; x <= wallright; x += 2)
        walltop.lineTo(x, crest(hill, x) + 6 - wallheight);
    p.setPen(QPen(QColor("#5a3d66"), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(walltop);
    p.setPen(Qt::NoPen);

    const Tower towers[] = {{222, 16, 0, 18}, {262, 12, 0, 0}, {342, 12, 0, 0}, {392, 16, 0, 20}};
    for (Tower t : towers) {
        double base = crest(hill, t.x) + 10;
        // The top depends on the ground, so it is filled in on a copy of the table entry. Roofed
        // end towers come out 38 high and battlemented ones 30, which is 18 and 10 above the wall.
        t.top = base - wallheight - (t.roof > 0 ? 22 : 14);
        drawtower(p, t, base, stone, lit);
        drawwindow(p, QRectF(t.x - 1.5, t.top + 6, 3, 4));
    }

    // The gate where the road arrives.
    double gatey = crest(hill, 282) + 6;
    QPainterPath gate(QPointF(277, gatey));
    gate.lineTo(277, gatey - 7);
    // The arc's box is centred at gatey - 7, so it starts where the left side ends. The negative
    // sweep carries it clockwise over the top to the right side.
    gate.arcTo(QRectF(277, gatey - 12, 10, 10), 180, -180);
    gate.lineTo(287, gatey);
    gate.closeSubpath();
    p.setBrush(QColor("#f0a85a"));
    p.drawPath(gate);
}

// A lone farmhouse on the western slope, a thread of smoke over its chimney.
void drawcottage(QPainter& p, const QPainterPath& hill)
{
    const double x = 92, base = crest(hill, x) + 4;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#22192f"));
    p.drawRect(QRectF(x - 11, base - 10, 22, 10));
    // The chimney is drawn before the roof, which hides its foot and leaves 3 showing above the
    // roof line.
    p.drawRect(QRectF(x + 4, base - 20, 3, 6));
    QPainterPath roof(QPointF(x - 14, base - 9));
    roof.lineTo(x - 5, base - 17);
    roof.lineTo(x + 9, base - 17);
    roof.lineTo(x + 14, base - 9);
    roof.closeSubpath();
    p.setBrush(QColor("#181124"));
    p.drawPath(roof);
    drawwindow(p, QRectF(x - 6, base - 7, 3, 3));
    drawwindow(p, QRectF(x + 3, base - 7, 3, 3));

    QPainterPath smoke(QPointF(x + 5.5, base - 21));
    smoke.cubicTo(QPointF(x + 1, base - 30), QPointF(x + 12, base - 38), QPointF(x + 6, base - 48));
    smoke.cubicTo(QPointF(x + 1, base - 56), QPointF(x + 14, base - 62), QPointF(x + 10, base - 72));
    // The fade spans the same heights as the smoke, so the thread vanishes just as it ends.
    QLinearGradient fade(0, base - 72, 0, base - 21);
    fade.setColorAt(0, QColor(220, 200, 220, 0));
    fade.setColorAt(1, QColor(220, 200, 220, 90));
    p.setPen(QPen(QBrush(fade), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(smoke);
    p.setPen(Qt::NoPen);
}

void drawroad(QPainter& p)
{
    // Two edges that wind from the foreground up to the gate, narrowing.
    QPainterPath road(QPointF(30, kHeight));
    // The left edge climbs to the gate and the right edge comes back down. The road is 120 wide at
    // the bottom, 26 at y 372 and 6 at the gate.
    road.cubicTo(QPointF(140, 440), QPointF(330, 420), QPointF(250, 372));
    road.cubicTo(QPointF(200, 342), QPointF(268, 322), QPointF(279, 294));
    road.lineTo(285, 294);
    road.cubicTo(QPointF(282, 324), QPointF(230, 344), QPointF(276, 372));
    road.cubicTo(QPointF(370, 428), QPointF(210, 455), QPointF(150, kHeight));
    road.closeSubpath();
    QLinearGradient dust(0, 290, 0, kHeight);
    dust.setColorAt(0, QColor(226, 168, 130));
    dust.setColorAt(0.4, QColor(150, 104, 112));
    dust.setColorAt(1, QColor(64, 44, 66));
    p.setPen(Qt::NoPen);
    p.setBrush(dust);
    p.drawPath(road);
}

void drawhills(QPainter& p)
{
    // The town's hill.
    QPainterPath townhill
        = ridge({{140, 372}, {200, 312}, {250, 292}, {300, 284}, {350, 288}, {400, 300}, {450, 330}, {498, 352}});
    QLinearGradient green(0, 280, 0, 420);
    green.setColorAt(0, QColor("#4a3a62"));
    green.setColorAt(1, QColor("#1d1730"));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawPath(townhill);
    p.setPen(QPen(QColor(240, 170, 130, 90), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(townhill);
    p.setPen(Qt::NoPen);

    // The town goes in before the left hill, the road and the front slope, so that these can
    // overlap it. It leaves the painter without a pen, which the left hill's fill relies on.
    drawtown(p, townhill);

    QPainterPath lefthill = ridge({{0, 338}, {60, 330}, {120, 344}, {180, 372}, {220, 400}});
    QLinearGradient leftshade(0, 330, 0, 440);
    leftshade.setColorAt(0, QColor("#3c2e52"));
    leftshade.setColorAt(1, QColor("#181326"));
    p.setBrush(leftshade);
    // This also hides the town hill's upright left side at x 140, with the light outline drawn
    // along it.
    p.drawPath(lefthill);

    drawcottage(p, lefthill);
    drawroad(p);

    QPainterPath front = ridge({{0, 410}, {70, 420}, {150, 446}, {240, 470}, {330, 444}, {420, 404}, {498, 392}});
    QLinearGradient frontshade(0, 390, 0, kHeight);
    frontshade.setColorAt(0, QColor("#241b36"));
    frontshade.setColorAt(1, QColor("#0c0916"));
    p.setBrush(frontshade);
    // The front slope covers the lower end of the road, which then seems to come up from behind
    // it.
    p.drawPath(front);
    p.setPen(QPen(QColor(230, 150, 130, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(front);
    // drawtrees sets no pen of its own and depends on this one being cleared.
    p.setPen(Qt::NoPen);
}

// Dark pines on the near slopes.
void drawtrees(QPainter& p)
{
    struct Pine {
        double x, base, height;
    };
    // Bases are placed by hand to suit the slopes, not found with crest, so they need adjusting if
    // a ridge changes.
    const Pine pines[] = {{448, 404, 52}, {470, 400, 40}, {430, 410, 34}, {486, 396, 28}, {20, 416, 46}, {40, 420, 34},
        {6, 414, 30}, {178, 374, 20}, {192, 384, 16}, {430, 336, 14}, {444, 342, 12}};
    p.setBrush(QColor("#0d0a18"));
    for (const Pine& t : pines) {
        QPainterPath tree;
        double w = t.height * 0.36;
        // Three triangles, each starting 24% of the height lower than the last and growing wider.
        // For the pine 52 high with its base at 404, the tips are at 352, 364.48 and 376.96.
        for (int tier = 0; tier < 3; ++tier) {
            double top = t.base - t.height + tier * t.height * 0.24;
            double bottom = top + t.height * 0.46;
            double half = w * (0.55 + tier * 0.25);
            tree.moveTo(t.x, top);
            tree.lineTo(t.x + half, bottom);
            tree.lineTo(t.x - half, bottom);
            tree.closeSubpath();
        }
        tree.addRect(QRectF(t.x - 1, t.base - t.height * 0.1, 2, t.height * 0.12));
        p.drawPath(tree.simplified());
    }
}

// The first family in the list that this machine has, else the last one.
QString firstfamily(const QStringList& families)
{
    // Needs a running QGuiApplication and a list that is not empty. Names are tried in order of
    // preference and must match exactly, including case.
    const QStringList installed = QFontDatabase::families();
    for (const QString& f : families)
        if (installed.contains(f))
            return f;
    return families.back();
}

void drawtitle(QPainter& p)
{
    QFont serif(firstfamily({"P052", "C059", "URW Bookman", "DejaVu Serif", "Serif"}));
    serif.setPixelSize(47);
    serif.setWeight(QFont::Bold);
    serif.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    const QString title = QStringLiteral("The Brimwold");
    QPainterPath text;
    text.addText(0, 0, serif, title);
    // The letters are laid out at the origin, measured, then moved so that their painted width is
    // centred on x 249 with the baseline at y 80. Measuring keeps the title centred whichever font
    // was found.
    QRectF box = text.boundingRect();
    text.translate(kWidth / 2.0 - box.center().x(), 80);

    // Glow, shadow, dark outline, then the gold face.
    for (int w = 14; w >= 4; w -= 5) {
        // The widths are 14, 9 and 4. The faint strokes add up where they overlap, so the glow is
        // strongest close to the letters.
        p.setPen(QPen(QColor(255, 200, 120, 22), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(text);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 6, 20, 160));
    p.drawPath(text.translated(2, 3));
    p.setPen(QPen(QColor("#2a160c"), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The gold face painted afterwards covers the inner half of this stroke, leaving about 1.5 of
    // dark outline around each letter.
    p.drawPath(text);
    QLinearGradient gold(0, 80 - 36, 0, 82);
    gold.setColorAt(0.0, QColor("#fff6d2"));
    // The two middle stops are close together, about y 61 and 65, which gives a quick change of
    // tone across the letters like a sheen on metal.
    gold.setColorAt(0.45, QColor("#f2cb72"));
    gold.setColorAt(0.55, QColor("#d69c40"));
    gold.setColorAt(1.0, QColor("#f5d688"));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(text);

    // A thin rule with a diamond between the two lines.
    const double ruley = 104;
    QLinearGradient rule(120, 0, 378, 0);
    rule.setColorAt(0, QColor(242, 203, 114, 0));
    rule.setColorAt(0.5, QColor(242, 203, 114, 220));
    rule.setColorAt(1, QColor(242, 203, 114, 0));
    p.setPen(QPen(QBrush(rule), 1.2));
    p.drawLine(QPointF(120, ruley), QPointF(378, ruley));
    QPainterPath diamond(QPointF(kWidth / 2.0, ruley - 5));
    diamond.lineTo(kWidth / 2.0 + 5, ruley);
    diamond.lineTo(kWidth / 2.0, ruley + 5);
    diamond.lineTo(kWidth / 2.0 - 5, ruley);
    diamond.closeSubpath();
    p.setPen(QPen(QColor("#2a160c"), 1));
    p.setBrush(QColor("#f2cb72"));
    p.drawPath(diamond);

    QFont hangul(firstfamily({"NanumMyeongjo", "NanumGothic", "NanumBarunGothic", "Droid Sans Fallback", "Sans"}));
    hangul.setPixelSize(21);
    hangul.setWeight(QFont::Bold);
    hangul.setLetterSpacing(QFont::AbsoluteSpacing, 5);
    const QString subtitle = QString::fromUtf8("모험가 길드 연대기");
    QPainterPath sub;
    sub.addText(0, 0, hangul, subtitle);
    QRectF subbox = sub.boundingRect();
    // Centred by its own measured box, since its font, and so its width, can differ between
    // machines.
    sub.translate(kWidth / 2.0 - subbox.center().x(), 134);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 6, 20, 170));
    p.drawPath(sub.translated(1.5, 2));
    p.setBrush(QColor("#f6ead0"));
    p.drawPath(sub);
}

void drawvignette(QPainter& p)
{
    // The shade begins at 0.72 of the radius, about 280 from the centre at (249, 216). The sides
    // are 249 away and the bottom edge 264 at its middle, so only the areas toward the corners
    // darken.
    QRadialGradient shade(QPointF(kWidth / 2.0, kHeight * 0.45), kWidth * 0.78);
    shade.setColorAt(0.0, QColor(0, 0, 0, 0));
    shade.setColorAt(0.72, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(4, 2, 12, 130));
    p.fillRect(0, 0, kWidth, kHeight, shade);
}

// The calls run from the farthest layer to the nearest, and several cover edges left by earlier
// ones, so their order matters. The generator is seeded anew on each call, which puts the same
// stars in all three sizes.
QImage drawpicture(int times)
{
    QImage image(kWidth * times, kHeight * times, QImage::Format_RGB32);
    QPainter p(&image);
    // Shapes and text outlines are scaled before they are turned into pixels, so the larger images
    // gain real detail.
    p.scale(times, times);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator rng(498480); // the same sky on every build
    drawsky(p);
    drawstars(p, rng);
    drawmoon(p);
    drawmountains(p);
    drawbirds(p);
    drawhills(p);
    drawtrees(p);
    drawvignette(p);
    drawtitle(p);
    // The painter must let go of the image before it is returned.
    p.end();
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.jpg>\n", argv[0]);
        return 2;
    }
    // Must happen before QGuiApplication is created, since it picks its platform then. The
    // offscreen one needs no display, and a value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The picture itself, then its sharper versions beside it.
    const std::string output = argv[1];
    for (int times = 1; times <= 3; ++times) {
        const std::string name = scaledname(output, times);
        // The format is always JPEG, whatever the name ends in. The first failure stops the run
        // with status 1, and sizes already written stay on disk; wrong usage returns 2 instead.
        if (!drawpicture(times).save(QString::fromLocal8Bit(name.c_str()), "JPG", 90)) {
            std::fprintf(stderr, "make_title_picture: cannot write '%s'\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
