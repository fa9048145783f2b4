// Draws the main map picture: an old parchment map of the kingdom with the sea
// to the north and east, mountains, forests, the river, the southern marsh and
// farmland, the roads between the cities and the red border of the empire.
// Each city is a small plaque that fills its rectangle from citylocs.txt, so
// a click on the drawn city always lands inside the rectangle the game tests.
// Usage: make_map_picture <data-folder> <output.jpg> [<catalog.po>...]
// (402 x 388 JPEG). With catalogs (gettext .po files of a language) every name
// on the map, the cities' and the regions', is drawn in their language.
// Beside it, the same drawing at two and three times the size for scaled and
// high-density screens: <output>@2x.jpg and <output>@3x.jpg.
// It reads city.txt, citylocs.txt and, when present, common/citynat.txt from
// the staged data folder: CP949 text with CR LF line ends.
#include <QFont>
#include <QHash>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iconv.h>
#include <iterator>
#include <string>
#include <vector>

#include "scaledname.h"

#include "platform/catalog.h"

namespace {

// The coast, rivers, labels and terrain patches below are literal pixel positions in a picture of
// this size, with y growing downward. City rectangles are drawn in the same pixels without
// scaling, so a new size means placing everything again by hand.
constexpr int kWidth = 402;
constexpr int kHeight = 388;
constexpr double kPi = 3.14159265358979323846;

// Where no terrain is scattered: the names on the map and the title scroll.
QPainterPath keepout;

// Marks a text of the map for the interface catalog; the map looks it up in
// the catalogs it was given.
#define N_(text) text

// The translations of the catalogs given (Korean original to translation).
QHash<QString, QString> translations;

QString shown(const QString& korean) { return translations.value(korean, korean); }

// Reads a catalog's translated, not fuzzy entries into translations.
bool loadcatalog(const std::string& path)
{
    try {
        for (const PoEntry& entry : readpofile(path))
            if (!entry.text.empty() && !entry.fuzzy && !entry.obsolete && entry.context.empty())
                translations.insert(QString::fromStdString(entry.id), QString::fromStdString(entry.text));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Cities are stored in number order, so city n sits at index n - 1. The road table and the
// comparison with city 1's nation both rely on that.
struct City {
    QString name;
    QRectF rect; // left, top, right, bottom as the game reads them
    int number = 0;
    int nation = 1;
};

// Converts text piecewise: iconv stops at a byte it rejects, with the input pointer resting on it,
// and the loop steps over that one byte and resumes. When the converter cannot be opened the bytes
// are read as Latin-1, which still gets plain ASCII names right.
QString cp949toqstring(const std::string& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes.c_str());
    // Three output bytes per input byte is enough, since a two-byte Hangul syllable becomes three
    // bytes of UTF-8 and an ASCII byte stays one.
    std::string out(bytes.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inleft = bytes.size();
    char* dst = out.data();
    size_t outleft = out.size();
    while (inleft > 0) {
        if (iconv(cd, &in, &inleft, &dst, &outleft) != size_t(-1))
            break;
        // EILSEQ is an invalid sequence and EINVAL one cut off at the end of the text. Both are
        // passed over a byte at a time; another error ends the conversion and keeps what was
        // written so far.
        if (errno != EILSEQ && errno != EINVAL)
            break;
        ++in; // skip a byte that is not CP949
        --inleft;
    }
    iconv_close(cd);
    // After the conversion outleft counts the unused tail, so this trims the buffer to the bytes
    // really written.
    out.resize(out.size() - outleft);
    return QString::fromUtf8(out.c_str());
}

// The lines of a text file, without their CR LF (or LF) ends.
bool readlines(const std::string& path, std::vector<std::string>& lines)
{
    // Binary mode keeps the bytes as they are on every platform, so the carriage return is removed
    // by hand below.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t start = 0;
    // Empty lines in the middle are kept, because callers match lines to cities by position. A
    // newline at the very end adds no extra empty line: "a\r\nb\r\n" gives just "a" and "b". An
    // empty file succeeds with no lines.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

bool loadcities(const std::string& folder, std::vector<City>& cities)
{
    std::vector<std::string> names;
    std::vector<std::string> locs;
    if (!readlines(folder + "/city.txt", names) || !readlines(folder + "/citylocs.txt", locs)) {
        std::fprintf(stderr, "make_map_picture: cannot read city.txt or citylocs.txt in %s\n", folder.c_str());
        return false;
    }
    int count = names.empty() ? 0 : std::atoi(names[0].c_str());
    for (int k = 1; k <= count && k < int(names.size()) && k <= int(locs.size()); ++k) {
        int left = 0, right = 0, top = 0, bottom = 0;
        if (std::sscanf(locs[k - 1].c_str(), "%d %d %d %d", &left, &right, &top, &bottom) != 4) {
            std::fprintf(stderr, "make_map_picture: citylocs.txt line %d is not four numbers\n", k);
            return false;
        }
        City city;
        city.name = shown(cp949toqstring(names[k]));
        city.rect = QRectF(QPointF(left, top), QPointF(right, bottom));
        city.number = k;
        cities.push_back(city);
    }
    // The nations colour the plaques; without the file every city is ours.
    std::vector<std::string> nations;
    if (readlines(folder + "/common/citynat.txt", nations))
        for (size_t k = 0; k < cities.size() && k < nations.size(); ++k)
            cities[k].nation = std::atoi(nations[k].c_str());
    return !cities.empty();
}

// A smooth closed or open curve through the points (midpoint quadratics).
QPainterPath smooth(const std::vector<QPointF>& pts, bool closed)
{
    QPainterPath path(pts.front());
    if (pts.size() < 3) {
        for (size_t i = 1; i < pts.size(); ++i)
            path.lineTo(pts[i]);
        return path;
    }
    path.lineTo((pts[0] + pts[1]) / 2);
    for (size_t i = 1; i + 1 < pts.size(); ++i)
        path.quadTo(pts[i], (pts[i] + pts[i + 1]) / 2);
    path.lineTo(pts.back());
    if (closed)
        path.closeSubpath();
    return path;
}

// The coast runs along the top edge, bends into the bay between the northern
// port and the lighthouse town, and then follows the eastern edge south.
std::vector<QPointF> coastpoints()
{
    // Both ends lie outside the picture, at x -10 and at (404, 400), so the ink line runs off the
    // edge and shows no loose end.
    return {{-10, 16}, {20, 20}, {48, 14}, {92, 12}, {128, 24}, {168, 28}, {208, 24}, {250, 34}, {286, 28}, {308, 40},
        {326, 44}, {350, 42}, {366, 60}, {362, 84}, {344, 96}, {320, 100}, {308, 116}, {312, 140}, {322, 158},
        {346, 164}, {372, 152}, {386, 172}, {392, 206}, {388, 246}, {394, 278}, {388, 312}, {394, 344}, {398, 372},
        {404, 400}};
}

QPainterPath seashape()
{
    // The coast is closed around the top right through corners beyond the picture, which makes
    // everything above and to the right of it sea. Those closing edges stay off the image and so
    // are never seen when the shape is filled.
    std::vector<QPointF> pts = coastpoints();
    QPainterPath coast = smooth(pts, false);
    coast.lineTo(420, 400);
    coast.lineTo(420, -20);
    coast.lineTo(-20, -20);
    coast.closeSubpath();
    return coast;
}

QPainterPath coastline() { return smooth(coastpoints(), false); }

QPainterPath rivermain()
{
    // The mouth at (318, 150) almost touches the coast, which passes through (317, 149), the
    // midpoint of its points (312, 140) and (322, 158). Moving one of them means moving the other,
    // or the river stops short or runs out over the water.
    return smooth({{34, 96}, {62, 118}, {92, 128}, {116, 152}, {142, 164}, {170, 172}, {196, 192}, {226, 182},
                      {254, 168}, {280, 158}, {300, 150}, {318, 150}},
        false);
}

QPainterPath riverforest()
{
    return smooth({{118, 162}, {108, 196}, {122, 222}, {104, 262}, {86, 290}, {74, 316}, {62, 330}}, false);
}

// The border between the kingdom and the empire, from the bay to the south.
std::vector<QPointF> borderpoints()
{
    return {{338, 164}, {330, 186}, {331, 214}, {323, 244}, {330, 272}, {319, 300}, {312, 330}, {306, 358}, {311, 392}};
}

bool nearcity(const std::vector<City>& cities, QPointF p, double margin)
{
    // Each rectangle is grown by the margin on its four sides, so the test is a box and not a true
    // distance: a point near a corner can be farther away than the margin and still count as near.
    for (const City& c : cities)
        if (c.rect.adjusted(-margin, -margin, margin, margin).contains(p))
            return true;
    return false;
}

// Widens the path into a band reaching the margin to either side and asks whether the point is
// inside. The band is built again on every call, which makes this much dearer than the rectangle
// tests. The stroker's default flat caps mean that points beyond an open end do not count.
bool nearpath(const QPainterPath& path, QPointF p, double margin)
{
    QPainterPathStroker stroker;
    stroker.setWidth(margin * 2);
    return stroker.createStroke(path).contains(p);
}

// Lays the opaque base coat. It must come first, because a new QImage holds undefined pixels and
// this fill is what covers all of them.
void drawparchment(QPainter& p, QRandomGenerator& rng)
{
    // The corners are about 279 pixels from the centre, so a radius of 290 lets the darkest tone
    // almost arrive exactly there.
    QRadialGradient paper(QPointF(kWidth / 2.0, kHeight / 2.0), 290);
    paper.setColorAt(0.0, QColor("#f1e4c0"));
    paper.setColorAt(0.6, QColor("#e6d2a4"));
    paper.setColorAt(1.0, QColor("#b89866"));
    p.fillRect(0, 0, kWidth, kHeight, paper);

    // Stains and fibres of old paper.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        QPointF c(rng.bounded(double(kWidth)), rng.bounded(double(kHeight)));
        double r = 8 + rng.bounded(40.0);
        QRadialGradient stain(c, r);
        int a = 8 + rng.bounded(14);
        stain.setColorAt(0.0, QColor(150, 110, 60, a));
        // Fading to zero alpha of the same colour leaves the stain without a rim, which is also
        // why no pen may be set here.
        stain.setColorAt(1.0, QColor(150, 110, 60, 0));
        p.setBrush(stain);
        p.drawEllipse(c, r, r);
    }
    for (int i = 0; i < 2500; ++i) {
        p.setPen(QColor(110, 80, 40, 10 + rng.bounded(18)));
        p.drawPoint(QPointF(rng.bounded(double(kWidth)), rng.bounded(double(kHeight))));
    }
}

// Paints a translucent wash so the parchment grain shows through the water, then the lines in the
// sea, then the shore. Only the ink line at the end is unclipped, so it covers the seam where the
// clipped strokes meet.
void drawsea(QPainter& p)
{
    QPainterPath sea = seashape();
    QLinearGradient water(0, 0, kWidth, kHeight);
    water.setColorAt(0.0, QColor(120, 160, 170, 150));
    water.setColorAt(1.0, QColor(90, 130, 150, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(water);
    p.drawPath(sea);

    // Water lines that follow the coast outward, fading with distance.
    p.save();
    p.setClipPath(sea);
    p.setBrush(Qt::NoBrush);
    QPainterPath coast = coastline();
    for (int i = 1; i <= 4; ++i) {
        QPen pen(QColor(50, 80, 100, 120 - i * 24), 0.8);
        p.setPen(pen);
        p.save();
        // Every step moves the same coast right and up, toward the open sea, by exactly 4 pixels,
        // since 3.2 and 2.4 are the sides of a 3-4-5 triangle. The alpha falls along with it
        // through 96, 72, 48 and 24.
        p.translate(i * 3.2, -i * 2.4);
        p.drawPath(coast);
        p.restore();
    }
    p.restore();

    // Coast: a pale sandy rim on the land side under a dark ink line.
    QPainterPath land;
    land.addRect(0, 0, kWidth, kHeight);
    p.save();
    // The clip to the land keeps just the inner half of the 5 pixel stroke, so the sand is 2.5
    // pixels wide and does not spill onto the water.
    p.setClipPath(land.subtracted(sea));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(236, 218, 170), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(coastline());
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 45, 30), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(coastline());
}

// Picks random places and keeps those with water under the whole wave, which reaches 6 pixels to
// each side. The limit on tries guarantees an end when free water runs out, so there may be fewer
// than 26 waves.
void drawwaves(QPainter& p, QRandomGenerator& rng)
{
    QPainterPath sea = seashape();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 70, 95, 150), 0.9, Qt::SolidLine, Qt::RoundCap));
    int placed = 0;
    for (int tries = 0; tries < 4000 && placed < 26; ++tries) {
        QPointF c(rng.bounded(double(kWidth)), rng.bounded(double(kHeight)));
        // The last two tests keep circles clear around the ship and the compass. Their centres
        // repeat the positions given in drawmap, so whoever moves either drawing must change the
        // numbers here too.
        if (!sea.contains(c) || !sea.contains(c + QPointF(-9, 0)) || !sea.contains(c + QPointF(9, 0))
            || nearpath(coastline(), c, 7) || std::hypot(c.x() - 378, c.y() - 34) < 18
            || std::hypot(c.x() - 378, c.y() - 112) < 22)
            continue;
        QPainterPath w(c + QPointF(-6, 0));
        w.quadTo(c + QPointF(-3, -3), c);
        w.quadTo(c + QPointF(3, -3), c + QPointF(6, 0));
        p.drawPath(w);
        ++placed;
    }
}

// A small sailing ship, hull and two sails, heading west.
void drawship(QPainter& p, QPointF at)
{
    p.save();
    p.translate(at);
    QPainterPath hull;
    hull.moveTo(-9, 0);
    hull.lineTo(9, 0);
    hull.quadTo(7, 4, 4, 4.5);
    hull.lineTo(-5, 4.5);
    hull.quadTo(-8, 3, -9, 0);
    p.setPen(QPen(QColor(60, 40, 25), 0.8));
    p.setBrush(QColor(125, 85, 50));
    p.drawPath(hull);
    p.drawLine(QPointF(-2, 0), QPointF(-2, -13));
    p.drawLine(QPointF(4, 0), QPointF(4, -10));
    QPainterPath sail1;
    sail1.moveTo(-2, -12);
    sail1.quadTo(-8, -7, -2, -2);
    sail1.closeSubpath();
    QPainterPath sail2;
    sail2.moveTo(4, -9);
    sail2.quadTo(-1, -5.5, 4, -2);
    sail2.closeSubpath();
    p.setBrush(QColor(245, 238, 220));
    p.drawPath(sail1);
    p.drawPath(sail2);
    p.setPen(QPen(QColor(40, 70, 95, 150), 0.8));
    p.drawLine(QPointF(-12, 6), QPointF(-4, 6));
    p.drawLine(QPointF(6, 6.5), QPointF(12, 6.5));
    p.restore();
}

// The old lighthouse on the point east of the lighthouse town, with its beam.
void drawlighthouse(QPainter& p, QPointF base)
{
    p.save();
    p.translate(base);
    QRadialGradient glow(QPointF(0, -11), 9);
    glow.setColorAt(0.0, QColor(255, 230, 140, 200));
    glow.setColorAt(1.0, QColor(255, 230, 140, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, -11), 9, 9);
    QPainterPath tower;
    tower.moveTo(-2.6, 0);
    tower.lineTo(-1.6, -9);
    tower.lineTo(1.6, -9);
    tower.lineTo(2.6, 0);
    tower.closeSubpath();
    p.setPen(QPen(QColor(60, 40, 25), 0.7));
    p.setBrush(QColor(245, 240, 228));
    p.drawPath(tower);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 40, 35));
    p.drawRect(QRectF(-2.2, -3.6, 4.4, 1.6));
    p.drawRect(QRectF(-1.9, -7.0, 3.8, 1.4));
    p.setBrush(QColor(255, 215, 90));
    p.setPen(QPen(QColor(60, 40, 25), 0.6));
    p.drawRect(QRectF(-1.4, -11.5, 2.8, 2.5));
    p.restore();
}

// A translucent stroke 2 pixels wider goes underneath, leaving a soft bank one pixel wide on each
// side of the water.
void drawriver(QPainter& p, const QPainterPath& river, double width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 110, 130, 90), width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(river);
    p.setPen(QPen(QColor(80, 125, 150), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(river);
}

// The base point is the middle of the foot and the peak stands h above it. A lit and a shaded face
// meet along a ridge whose foot is shifted right by 8 percent of the width, which turns the flat
// triangle into a solid.
void drawmountain(QPainter& p, QPointF base, double w, double h)
{
    QPointF peak(base.x(), base.y() - h);
    QPointF left(base.x() - w / 2, base.y());
    QPointF right(base.x() + w / 2, base.y());
    QPainterPath lit;
    lit.moveTo(left);
    lit.lineTo(peak);
    lit.lineTo(QPointF(base.x() + w * 0.08, base.y()));
    lit.closeSubpath();
    QPainterPath shade;
    shade.moveTo(peak);
    shade.lineTo(right);
    shade.lineTo(QPointF(base.x() + w * 0.08, base.y()));
    shade.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(222, 200, 150));
    p.drawPath(lit);
    p.setBrush(QColor(150, 115, 75));
    p.drawPath(shade);
    // Snow on the tall ones.
    if (h > 13) {
        QPainterPath snow;
        snow.moveTo(peak);
        snow.lineTo(peak + QPointF(-w * 0.16, h * 0.3));
        snow.lineTo(peak + QPointF(0, h * 0.22));
        snow.lineTo(peak + QPointF(w * 0.14, h * 0.3));
        snow.closeSubpath();
        p.setBrush(QColor(250, 248, 240));
        p.drawPath(snow);
    }
    // The outline is left open at the foot so that the mountain grows out of the land. It is drawn
    // last to cover the edges of the faces and the snow, and without a brush, because a filled
    // path would be closed and painted over them.
    QPainterPath outline;
    outline.moveTo(left);
    outline.lineTo(peak);
    outline.lineTo(right);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 50, 30), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(outline);
}

// The base point is the foot of the trunk. The trunk is drawn first and is slightly taller than
// the lower edge of either crown, so the crown hides the join. A pine reaches 1.25 times the size
// above the base.
void drawtree(QPainter& p, QPointF base, double size, bool pine)
{
    p.setPen(QPen(QColor(60, 45, 25), 0.8));
    p.drawLine(base, base + QPointF(0, -size * 0.35));
    if (pine) {
        QPainterPath t;
        t.moveTo(base + QPointF(0, -size * 1.25));
        t.lineTo(base + QPointF(size * 0.45, -size * 0.25));
        t.lineTo(base + QPointF(-size * 0.45, -size * 0.25));
        t.closeSubpath();
        p.setBrush(QColor(70, 105, 60));
        p.setPen(QPen(QColor(35, 60, 30), 0.7));
        p.drawPath(t);
    } else {
        p.setBrush(QColor(95, 125, 65));
        p.setPen(QPen(QColor(40, 65, 30), 0.7));
        p.drawEllipse(base + QPointF(0, -size * 0.7), size * 0.45, size * 0.42);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 175, 100, 160));
        p.drawEllipse(base + QPointF(-size * 0.12, -size * 0.82), size * 0.16, size * 0.13);
    }
}

// Scatters shapes in an ellipse, keeping clear of the cities, the sea, the
// rivers and the border so that nothing is drawn under a city's plaque.
template <typename Draw>
void scatter(const std::vector<City>& cities, QRandomGenerator& rng, QPointF centre, double rx, double ry, int count,
    double clearance, Draw draw)
{
    QPainterPath sea = seashape();
    QPainterPath border = smooth(borderpoints(), false);
    std::vector<QPointF> spots;
    // Sixty tries are allowed per wanted shape, so 26 mountains get at most 1560. A patch that is
    // mostly blocked ends up thinner instead of looping forever.
    for (int tries = 0; tries < count * 60 && int(spots.size()) < count; ++tries) {
        double a = rng.bounded(2 * kPi);
        // The square root spreads the points evenly over the area. A draw of 0.25 gives r 0.5, so
        // a quarter of the points fall within half the radius, which is a quarter of the ellipse.
        // Without it they would crowd at the centre.
        double r = std::sqrt(rng.bounded(1.0));
        QPointF s(centre.x() + std::cos(a) * rx * r, centre.y() + std::sin(a) * ry * r);
        // More room is kept at the top than at the bottom because a spot is the foot of a shape
        // that rises from it.
        if (s.x() < 8 || s.x() > kWidth - 8 || s.y() < 20 || s.y() > kHeight - 6)
            continue;
        // Names and cities are tested twice, at the foot and one clearance above it, since a shape
        // standing just below a plaque would reach up into it. The cheaper tests come early, so
        // the costly path bands are built only for spots that pass them.
        if (keepout.contains(s) || keepout.contains(s + QPointF(0, -clearance)) || sea.contains(s)
            || nearpath(coastline(), s, 6) || nearcity(cities, s, clearance)
            || nearcity(cities, s + QPointF(0, -clearance), clearance) || nearpath(rivermain(), s, 4)
            || nearpath(riverforest(), s, 4) || nearpath(border, s, 5))
            continue;
        bool crowded = false;
        for (QPointF o : spots)
            if (std::hypot(o.x() - s.x(), o.y() - s.y()) < clearance * 0.9)
                crowded = true;
        if (!crowded)
            spots.push_back(s);
    }
    // Back to front, so lower shapes overlap the ones behind them.
    std::sort(spots.begin(), spots.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    for (QPointF s : spots)
        draw(s);
}

void drawterrain(QPainter& p, const std::vector<City>& cities, QRandomGenerator& rng)
{
    // Returns the drawing function for one patch. The two minimum sizes are captured by value
    // because they are parameters that are gone once the outer lambda returns; the painter and the
    // generator outlive it and are captured by reference. A call with 13 and 11 gives mountains 13
    // to 19 wide and 11 to 18 high.
    auto mountain = [&](double wmin, double hmin) {
        return [&, wmin, hmin](QPointF s) { drawmountain(p, s, wmin + rng.bounded(6.0), hmin + rng.bounded(7.0)); };
    };
    // The north-western range around the monastery, and its foothills.
    scatter(cities, rng, {70, 100}, 60, 28, 26, 7, mountain(13, 11));
    scatter(cities, rng, {24, 200}, 18, 60, 8, 7, mountain(12, 9));
    scatter(cities, rng, {110, 40}, 40, 14, 7, 7, mountain(12, 10));
    // The mining hills and the range along the border.
    scatter(cities, rng, {300, 275}, 34, 26, 14, 7, mountain(12, 9));
    scatter(cities, rng, {258, 214}, 16, 16, 5, 7, mountain(11, 8));
    scatter(cities, rng, {352, 240}, 22, 36, 8, 7, mountain(12, 10));
    scatter(cities, rng, {218, 100}, 26, 16, 6, 7, mountain(11, 8));

    // The great forest of the spirits, and the woods by the river town.
    auto tree = [&](bool pinechance) {
        // With the chance enabled about one tree in three is a pine. When it is off the random
        // draw is skipped altogether, so switching it changes everything placed afterwards.
        return [&, pinechance](QPointF s) { drawtree(p, s, 6 + rng.bounded(3.0), pinechance && rng.bounded(3) == 0); };
    };
    scatter(cities, rng, {110, 250}, 56, 46, 110, 4.2, tree(true));
    scatter(cities, rng, {150, 120}, 26, 16, 16, 4.5, tree(false));
    scatter(cities, rng, {250, 70}, 30, 20, 18, 4.5, tree(true));
    scatter(cities, rng, {372, 334}, 16, 26, 8, 4.5, tree(false));
}

void drawswamp(QPainter& p, const std::vector<City>& cities, QRandomGenerator& rng)
{
    // Pools of still water.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        QPointF c(24 + rng.bounded(110.0), 300 + rng.bounded(78.0));
        // Only the pool's centre is tested, with 6 pixels to spare. A wide pool may still reach
        // under a plaque, which is drawn later and covers it.
        if (nearcity(cities, c, 6))
            continue;
        p.setBrush(QColor(90, 125, 115, 80));
        p.drawEllipse(c, 5 + rng.bounded(6.0), 2 + rng.bounded(2.5));
    }
    // Reed tufts.
    scatter(cities, rng, {80, 340}, 64, 38, 48, 5, [&](QPointF s) {
        p.setPen(QPen(QColor(70, 85, 45), 0.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(s, s + QPointF(-2.5, -5));
        p.drawLine(s, s + QPointF(0, -6.5));
        p.drawLine(s, s + QPointF(2.5, -5));
        p.setPen(QPen(QColor(70, 100, 110, 170), 0.8));
        p.drawLine(s + QPointF(-4, 1), s + QPointF(4, 1));
    });
}

void drawfields(QPainter& p, const std::vector<City>& cities, QRandomGenerator& rng)
{
    QColor tints[] = {QColor(215, 190, 100, 120), QColor(175, 180, 90, 110), QColor(200, 160, 95, 110)};
    // The spacing of 7.2 pixels is less than a field's 12 pixel width, so neighbouring fields
    // overlap into a patchwork, and the translucent tints let it show. Each field is turned by up
    // to 12 degrees either way about its own middle.
    scatter(cities, rng, {196, 306}, 54, 34, 26, 8, [&](QPointF s) {
        p.save();
        p.translate(s + QPointF(0, -4));
        p.rotate(-12 + rng.bounded(24.0));
        QRectF field(-6, -4, 12, 8);
        p.setPen(QPen(QColor(120, 95, 50, 150), 0.6));
        p.setBrush(tints[rng.bounded(3)]);
        p.drawRect(field);
        p.setPen(QPen(QColor(120, 95, 50, 110), 0.5));
        // Gives four furrows, at x -4, -1.5, 1 and 3.5. They stop half a pixel short of the
        // field's upper and lower edges.
        for (double x = -4; x < 6; x += 2.5)
            p.drawLine(QPointF(x, -3.5), QPointF(x, 3.5));
        p.restore();
    });
}

QPointF centre(const City& c) { return c.rect.center(); }

// Roads between neighbouring cities, with a slight bend so they look walked.
void drawroads(QPainter& p, const std::vector<City>& cities)
{
    // The pairs are city numbers counted from 1. A pair naming a city that was not loaded is
    // skipped, so a shorter city list still draws.
    static const int pairs[][2]
        = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 7}, {1, 9}, {2, 5}, {2, 9}, {2, 11}, {3, 6}, {3, 4}, {3, 9}, {4, 7},
            {4, 10}, {4, 12}, {5, 7}, {5, 8}, {6, 9}, {7, 8}, {7, 10}, {9, 11}, {10, 13}, {10, 14}, {12, 13}, {13, 14}};
    int n = 0;
    for (const auto& pr : pairs) {
        if (pr[0] > int(cities.size()) || pr[1] > int(cities.size()))
            continue;
        QPointF a = centre(cities[pr[0] - 1]);
        QPointF b = centre(cities[pr[1] - 1]);
        QPointF mid = (a + b) / 2;
        QPointF d = b - a;
        double len = std::hypot(d.x(), d.y());
        QPointF normal(-d.y() / len, d.x() / len);
        // The sign alternates from one drawn road to the next. The control point is moved aside by
        // 7 percent of the length and the curve follows half of that, so a road of 100 pixels bows
        // 3.5 pixels at its middle.
        double bend = ((n++ % 2) ? 1 : -1) * len * 0.07;
        QPainterPath road(a);
        road.quadTo(mid + normal * bend, b);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(240, 225, 190, 170), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(road);
        QPen ink(QColor(120, 80, 45), 1.3, Qt::CustomDashLine, Qt::RoundCap);
        // Dash lengths are counted in pen widths: at 1.3 wide these are dashes of 3.9 pixels and
        // gaps of about 2.9, before the round caps lengthen each dash.
        ink.setDashPattern({3.0, 2.2});
        p.setPen(ink);
        p.drawPath(road);
    }
}

// A broad, faint red stroke is laid under the dashes so that the line also reads as continuous
// across the gaps. At a width of 1.8 the dashes are 7.2 pixels long with 4.5 between them.
void drawborder(QPainter& p)
{
    QPainterPath border = smooth(borderpoints(), false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 60, 50, 60), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(border);
    QPen dash(QColor(175, 25, 25), 1.8, Qt::CustomDashLine, Qt::FlatCap);
    dash.setDashPattern({4.0, 2.5});
    p.setPen(dash);
    p.drawPath(border);
}

// The list is in order of preference and must not be empty. Its last entry is returned without
// checking that it is installed, so it should be a generic name that the font system can
// substitute.
QString firstfamily(const QStringList& wanted)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& f : wanted)
        if (installed.contains(f))
            return f;
    return wanted.last();
}

// A name written on the land or the sea, centred on its point and turned by
// its angle. Terrain keeps clear of the box it covers.
struct Label {
    QString text;
    QPointF at;
    QFont font;
    QColor colour;
    double angle = 0;

    QPainterPath glyphs() const
    {
        QFontMetricsF fm(font);
        double w = fm.horizontalAdvance(text);
        QPainterPath path;
        path.addText(-w / 2, fm.ascent() / 2 - 1, font, text);
        return place(path);
    }
    QPainterPath box() const
    {
        QFontMetricsF fm(font);
        double w = fm.horizontalAdvance(text);
        QPainterPath path;
        path.addRect(-w / 2 - 3, -fm.ascent() / 2 - 3, w + 6, fm.ascent() + 6);
        return place(path);
    }
    QPainterPath place(const QPainterPath& path) const
    {
        // Qt applies the operation added last to the points first, so the text is turned about its
        // own middle and then moved to its place. In the other order it would swing around the
        // picture's corner. Angles are in degrees, clockwise on the screen, so 90 makes a name
        // read downward.
        QTransform t;
        t.translate(at.x(), at.y());
        t.rotate(angle);
        return t.map(path);
    }
};

std::vector<Label> regionlabels(const QString& family)
{
    QFont empire(family);
    empire.setPixelSize(10);
    empire.setWeight(QFont::Bold);
    empire.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    QFont sea(family);
    sea.setPixelSize(10);
    sea.setItalic(true);
    sea.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    QFont small(family);
    small.setPixelSize(9);
    small.setWeight(QFont::Bold);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    std::vector<Label> labels = {
        {QString::fromUtf8(N_("카르덴 제국")), {379, 246}, empire, QColor(140, 30, 30, 210), 90},
        {QString::fromUtf8(N_("잿빛 바다")), {222, 12}, sea, QColor(30, 60, 85, 200)},
        {QString::fromUtf8(N_("은빛 만")), {340, 130}, sea, QColor(30, 60, 85, 200)},
        {QString::fromUtf8(N_("회색 산맥")), {100, 84}, small, QColor(85, 60, 35, 220), -6},
        {QString::fromUtf8(N_("정령의 숲")), {146, 228}, small, QColor(35, 70, 30, 230)},
        {QString::fromUtf8(N_("안개 늪")), {130, 345}, small, QColor(45, 70, 60, 230)},
        {QString::fromUtf8(N_("쇠망치 언덕")), {262, 296}, small, QColor(85, 60, 35, 220), -4},
    };
    // Each name in the map's language, in no more room than the Korean name
    // takes: a longer one is set closer, then narrower.
    for (Label& label : labels) {
        const double room = QFontMetricsF(label.font).horizontalAdvance(label.text);
        label.text = shown(label.text);
        if (QFontMetricsF(label.font).horizontalAdvance(label.text) > room)
            label.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        const double wide = QFontMetricsF(label.font).horizontalAdvance(label.text);
        if (wide > room)
            label.font.setStretch(std::max(50, int(std::floor(100.0 * room / wide))));
    }
    return labels;
}

// The title scroll in the south-western corner.
QRectF cartouche() { return {10, 358, 104, 23}; }

void drawlabel(QPainter& p, const Label& label)
{
    QPainterPath path = label.glyphs();
    p.setPen(QPen(QColor(245, 235, 210, 200), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(label.colour);
    p.drawPath(path);
}

void drawcartouche(QPainter& p, const QString& family)
{
    QRectF r = cartouche();
    // Rolled ends of the scroll.
    p.setPen(QPen(QColor(90, 60, 30), 0.9));
    p.setBrush(QColor(215, 190, 140));
    p.drawEllipse(QRectF(r.left() - 3, r.top() + 1, 7, r.height() - 2));
    p.drawEllipse(QRectF(r.right() - 4, r.top() + 1, 7, r.height() - 2));
    QLinearGradient paper(r.topLeft(), r.bottomLeft());
    paper.setColorAt(0.0, QColor(252, 244, 222));
    paper.setColorAt(1.0, QColor(228, 208, 165));
    p.setBrush(paper);
    p.drawRect(r.adjusted(1, 0, -1, 0));
    p.setPen(QPen(QColor(150, 110, 60), 0.6));
    p.drawRect(r.adjusted(3, 2.5, -3, -2.5));
    QFont font(family);
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(font);
    p.setPen(QColor(70, 40, 20));
    const QString title = shown(QString::fromUtf8(N_("브림 왕국")));
    // A longer name than the Korean one is set closer and narrower to fit.
    if (QFontMetricsF(font).horizontalAdvance(title) > r.width() - 10) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        double w = QFontMetricsF(font).horizontalAdvance(title);
        if (w > r.width() - 10)
            font.setStretch(std::max(50, int(std::floor(100.0 * (r.width() - 10) / w))));
        p.setFont(font);
    }
    p.drawText(r, Qt::AlignCenter, title);
}

void drawcompass(QPainter& p, QPointF c, double r, const QString& family)
{
    p.save();
    p.translate(c);
    p.setPen(QPen(QColor(60, 45, 30), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), r * 0.62, r * 0.62);
    // Eight points are laid out clockwise from north, long ones at even steps and short ones
    // between. Step 2 has an angle of 90 degrees, and sine and negated cosine put its tip at (r,
    // 0), due east. Each point is split along its axis into a dark and a pale half.
    for (int i = 0; i < 8; ++i) {
        double len = (i % 2) ? r * 0.55 : r;
        double a = i * kPi / 4;
        QPointF tip(std::sin(a) * len, -std::cos(a) * len);
        QPointF side1(std::sin(a + kPi / 2) * r * 0.16, -std::cos(a + kPi / 2) * r * 0.16);
        QPainterPath half1, half2;
        half1.moveTo(0, 0);
        half1.lineTo(tip);
        half1.lineTo(side1);
        half1.closeSubpath();
        half2.moveTo(0, 0);
        half2.lineTo(tip);
        half2.lineTo(-side1);
        half2.closeSubpath();
        p.setBrush(i == 0 ? QColor(170, 35, 30) : QColor(70, 50, 30));
        p.drawPath(half1);
        p.setBrush(QColor(240, 228, 200));
        p.drawPath(half2);
    }
    QFont f(family);
    f.setPixelSize(8);
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(QColor(60, 40, 25));
    p.drawText(QRectF(-6, -r - 10, 12, 9), Qt::AlignCenter, QStringLiteral("N"));
    p.restore();
}

// The plaque fills the city's rectangle exactly: a band in the nation's
// colour along the top and the name below it, squeezed to fit when it is
// long. The capital (city 1) has a golden band and a double rim. A city of
// another nation has a broken band and square corners as well as its colour,
// so the nations can be told apart without seeing red from blue.
void drawcity(QPainter& p, const City& c, bool enemy, const QString& family)
{
    QRectF r = c.rect;
    bool capital = c.number == 1;
    QColor ink = enemy ? QColor(130, 25, 25) : QColor(35, 45, 95);
    QColor band = enemy ? QColor(175, 50, 45) : capital ? QColor(205, 160, 40) : QColor(55, 75, 140);

    // Shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 20, 70));
    p.drawRoundedRect(r.translated(1.2, 1.4), 3, 3);

    QLinearGradient paper(r.topLeft(), r.bottomLeft());
    paper.setColorAt(0.0, QColor(255, 250, 235));
    paper.setColorAt(1.0, QColor(236, 222, 190));
    p.setBrush(paper);
    p.setPen(QPen(ink, 1.0));
    if (enemy)
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    else
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);

    // A coloured band along the top tells the nation at a glance.
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    QRectF top(r.left() + 1, r.top() + 1, r.width() - 2, 3.2);
    if (enemy) {
        for (double x = top.left(); x < top.right(); x += 6.0)
            p.drawRect(QRectF(x, top.top(), std::min(3.6, top.right() - x), top.height()));
    } else {
        p.drawRoundedRect(top, 1.5, 1.5);
    }
    if (capital) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(205, 160, 40), 0.8));
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 2, 2);
    }

    QFont font(family);
    font.setPixelSize(11);
    font.setWeight(QFont::Bold);
    QRectF textbox(r.left() + 2, r.top() + 4.5, r.width() - 4, r.height() - 5.5);
    QFontMetricsF fm(font);
    double w = fm.horizontalAdvance(c.name);
    if (w > textbox.width()) {
        int stretch = std::max(50, int(std::floor(100.0 * textbox.width() / w)));
        font.setStretch(stretch);
    }
    p.setFont(font);
    p.setPen(QColor(40, 28, 18));
    p.drawText(textbox, Qt::AlignCenter, c.name);
}

void drawframe(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(80, 55, 30), 2.0));
    // A 2 pixel pen centred one pixel inside the border puts its outer edge exactly on the edge of
    // the image.
    p.drawRect(QRectF(1, 1, kWidth - 2, kHeight - 2));
    p.setPen(QPen(QColor(80, 55, 30, 160), 0.8));
    p.drawRect(QRectF(4.5, 4.5, kWidth - 9, kHeight - 9));
}

QImage drawmap(const std::vector<City>& cities, int times)
{
    QImage image(kWidth * times, kHeight * times, QImage::Format_RGB32);
    QPainter p(&image);
    p.scale(times, times);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QRandomGenerator rng(20090417);
    QString family = firstfamily({"NanumGothic", "NanumBarunGothic", "NanumSquare", "Sans"});

    std::vector<Label> labels = regionlabels(family);
    keepout = QPainterPath();
    keepout.addRect(cartouche().adjusted(-6, -4, 6, 4));
    for (const Label& l : labels)
        keepout.addPath(l.box());
    keepout.setFillRule(Qt::WindingFill);

    drawparchment(p, rng);
    drawsea(p);
    drawwaves(p, rng);
    drawship(p, {378, 36});
    drawfields(p, cities, rng);
    drawswamp(p, cities, rng);
    drawriver(p, rivermain(), 2.2);
    drawriver(p, riverforest(), 1.4);
    drawterrain(p, cities, rng);
    drawroads(p, cities);
    drawlighthouse(p, {307, 117});
    drawborder(p);
    for (const Label& l : labels)
        drawlabel(p, l);
    drawcartouche(p, family);
    drawcompass(p, {378, 112}, 13, family);
    for (const City& c : cities)
        drawcity(p, c, c.nation != cities.front().nation, family);
    drawframe(p);
    p.end();
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_map_picture <data-folder> <output.jpg> [<catalog.po>...]\n");
        return 2;
    }
    for (int k = 3; k < argc; ++k)
        if (!loadcatalog(argv[k])) {
            std::fprintf(stderr, "make_map_picture: cannot read the catalog %s\n", argv[k]);
            return 1;
        }
    std::vector<City> cities;
    if (!loadcities(argv[1], cities))
        return 1;
    // The picture itself, then its sharper versions beside it.
    const std::string output = argv[2];
    for (int times = 1; times <= 3; ++times) {
        const std::string name = scaledname(output, times);
        if (!drawmap(cities, times).save(QString::fromLocal8Bit(name.c_str()), "JPG", 90)) {
            std::fprintf(stderr, "make_map_picture: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
