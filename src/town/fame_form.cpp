/*
 * Shows the three fames as coloured bars with a percentage on each, in a small fixed-size tool
 * window. The constructor builds the widgets with empty gauges; the figures arrive when the
 * program shows the window, as showEvent calls FormShow, which takes one set of values from
 * famegauges and passes each to setgauge. Nothing here refreshes the bars while the window stays
 * open.
 */
#include "town/fame_form.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>

#include "platform/qt/controls.h"
#include "platform/qt/translation.h"
#include "town/fame.h"

namespace {
QLabel* famelabel(QWidget* parent, const char* name, const QString& text, int y)
{
    QLabel* label = makelabel(parent, name, text, QRect(8, y, 40, 19));
    QFont font = label->font();
    font.setPixelSize(16);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    label->setPalette(palette);
    return label;
}

QProgressBar* gauge(QWidget* parent, const char* name, int y, const QColor& bar)
{
    auto* g = new QProgressBar(parent);
    g->setObjectName(name);
    g->setGeometry(52, y, 277, 37);
    g->setOrientation(Qt::Horizontal);
    // The range must be in place before real values come, since Qt's default maximum is 100.
    g->setRange(0, famegaugemax);
    g->setValue(0);
    g->setTextVisible(true);
    g->setAlignment(Qt::AlignCenter);
    QPalette palette = g->palette();
    palette.setColor(QPalette::Highlight, bar);
    g->setPalette(palette);
    return g;
}

// The bar holds the value within its range; the text is the whole percent.
void setgauge(QProgressBar* g, int value)
{
    // QProgressBar ignores a value outside its range and would keep the old bar, so this relies on
    // famegauges holding values within 0..5000.
    g->setValue(value);
    // The finished text replaces Qt's own percent placeholder, so 4999 of 5000 reads 99%, not
    // 100%.
    g->setFormat(QString::number(gaugepercent(value)) + QLatin1Char('%'));
}
} // namespace

Tfamform::Tfamform(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("famform");
    setWindowTitle(trq("명성 창"));
    setFixedSize(332, 158);

    // All three percentages are drawn in the window's font, so each can be read.
    Label1 = famelabel(this, "Label1", trq("모험"), 16);
    advguage = gauge(this, "advguage", 4, QColor(0x00, 0x00, 0x80));
    advguage->setAccessibleName(trq("모험 명성"));
    Label2 = famelabel(this, "Label2", trq("정치"), 56);
    jungguage = gauge(this, "jungguage", 48, QColor(0x00, 0x80, 0x00));
    jungguage->setAccessibleName(trq("정치 명성"));
    Label3 = famelabel(this, "Label3", trq("암행"), 100);
    backguage = gauge(this, "backguage", 92, QColor(0x80, 0x00, 0x00));
    backguage->setAccessibleName(trq("암행 명성"));
    Button1 = makebutton(this, "Button1", trq("확인"), QRect(0, 132, 329, 25));

    connect(Button1, &QPushButton::clicked, this, &Tfamform::Button1Click);
}

void Tfamform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as restoring a minimized window,
    // and leave the figures as they were.
    if (!e->spontaneous())
        FormShow();
}

void Tfamform::FormShow()
{
    const auto values = famegauges();
    setgauge(advguage, values[0]);
    setgauge(jungguage, values[1]);
    setgauge(backguage, values[2]);
}

void Tfamform::Button1Click() { close(); }
